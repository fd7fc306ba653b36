// Thousands of tables against an exact-rational model of the extended-format
// arithmetic (tools/reference_model.py), which shares no code with the core:
// every double to the last bit and every text to the last digit.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calc/fixed_point.h"
#include "calc/interval_statistics.h"

namespace brokval {
namespace {

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    for (std::string field; std::getline(stream, field, '\t');) fields.push_back(field);
    return fields;
}

std::string Hex(double value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
    return text;
}

TEST(ReferenceTablesTest, EveryDoubleAndEveryTextAgrees) {
    std::ifstream file(BROKVAL_REFERENCE_TABLES);
    ASSERT_TRUE(file) << BROKVAL_REFERENCE_TABLES;
    int tables = 0;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> f = SplitTabs(line);
        ASSERT_EQ(f.size(), 6u + 18u + 13u) << line;
        const CountTable table{std::stoi(f[0]), std::stoi(f[1]), std::stoi(f[2]),
                               std::stoi(f[3]), std::stoi(f[4]), std::stoi(f[5])};
        const IntervalStatistics s = ComputeIntervalStatistics(table, nullptr);
        const DisplayedInterval g1 = Group1Interval(s), g2 = Group2Interval(s), dif = DifferenceInterval(s);

        const double values[18] = {s.p1,         s.p2,     s.se1,        s.se2,     s.diff,    s.sd,
                                   s.d,          s.pPooled, s.seDiff,    g1.halfWidth, g1.lower, g1.upper,
                                   g2.halfWidth, g2.lower, g2.upper,     dif.halfWidth, dif.lower, dif.upper};
        std::vector<std::string> got;
        for (double v : values) got.push_back(Hex(v));
        for (double v : {s.p1, g1.halfWidth, g1.lower, g1.upper, s.p2, g2.halfWidth, g2.lower, g2.upper, s.diff,
                         dif.halfWidth, dif.lower, dif.upper})
            got.push_back(FormatFixed(v, 0, 6));
        got.push_back(FormatFixed(s.d, 0, 3));

        ASSERT_EQ(got, std::vector<std::string>(f.begin() + 6, f.end())) << "table " << line.substr(0, 60);
        ++tables;
    }
    EXPECT_GE(tables, 3000);
}

}  // namespace
}  // namespace brokval
