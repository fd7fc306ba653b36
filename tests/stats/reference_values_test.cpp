// Every catalogue column against the committed reference tables (tools/):
// 50-digit closed forms, Fisher's test and exact bounds, and the peers R and
// statsmodels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "stats/columns.h"

namespace brokval::stats {
namespace {

struct ReferenceRow {
    std::string level;
    TwoGroups groups;
    std::map<std::string, std::string> values;  // by column name
};

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, '\t')) fields.push_back(field);
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    return fields;
}

std::vector<ReferenceRow> ReadReference(const std::string& file) {
    std::ifstream in(std::string(BROKVAL_STATS_DATA) + "/" + file);
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> header = SplitTabs(line);
    std::vector<ReferenceRow> rows;
    while (std::getline(in, line)) {
        const std::vector<std::string> fields = SplitTabs(line);
        ReferenceRow row;
        row.level = fields.at(0);
        row.groups = {std::stoll(fields.at(1)), std::stoll(fields.at(2)), std::stoll(fields.at(3)),
                      std::stoll(fields.at(4))};
        for (std::size_t i = 5; i < header.size(); ++i) row.values[header[i]] = fields.at(i);
        rows.push_back(row);
    }
    return rows;
}

using Tolerance = Accuracy;

// What the method table promises for the column.
Tolerance ToleranceOf(std::size_t column) { return kColumns[column].accuracy(); }

// The reference text against the computed double: NA, Inf and -Inf exactly;
// a reference 0 (a p below every double) within the smallest normal double.
::testing::AssertionResult Agrees(const std::string& reference, double value, Tolerance tolerance) {
    if (reference == "NA")
        return std::isnan(value) ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "not NA";
    if (reference == "Inf" || reference == "-Inf") {
        const bool same = std::isinf(value) && (value > 0) == (reference == "Inf");
        return same ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "not " << reference;
    }
    // strtod, unlike stod, reads a value in the subnormal range.
    const double expected = std::strtod(reference.c_str(), nullptr);
    const double allowed = std::max({tolerance.relative * std::fabs(expected), tolerance.absolute, 2.3e-308});
    if (std::fabs(value - expected) <= allowed) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << reference << ", off by "
                                         << std::fabs(value - expected) / std::fabs(expected) << " relative";
}

// R forms p1 - p2 and the cells' deviations from expectation in double, so
// near totals of 2^31 its z, p values and h keep only about 8 digits; there
// the 50-digit values hold the output to 1e-9.
// R's binom.test and fisher.test stop their root searches and sums at about
// 1e-7 (the 50-digit tables hold the output to the table's accuracy).
Tolerance PeerToleranceOfR(std::size_t column) {
    for (std::string_view name : {"z", "p_z", "p_yates", "h", "p_fisher", "exact1_lo", "exact1_hi", "exact2_lo",
                                  "exact2_hi"})
        if (kColumns[column].name() == name) return {1e-7, 1e-13};
    return ToleranceOf(column);
}

void CheckAgainst(const std::string& file, Tolerance (*toleranceOf)(std::size_t) = ToleranceOf) {
    const ColumnSelection all = ColumnSelection::All();
    std::size_t compared = 0;
    for (const ReferenceRow& row : ReadReference(file)) {
        ColumnValues values{};
        ComputeColumns(row.groups, MakeConfidenceLevel(std::stold(row.level)), all, values);
        for (const auto& [name, reference] : row.values) {
            if (reference.empty()) continue;  // the peer cannot take this table
            const std::optional<std::size_t> column = FindColumn(name);
            ASSERT_TRUE(column) << name;
            EXPECT_TRUE(Agrees(reference, values[*column], toleranceOf(*column)))
                << name << " of " << row.groups.x1 << '/' << row.groups.n1 << " vs " << row.groups.x2 << '/'
                << row.groups.n2 << " at " << row.level << " (" << file << ")";
            ++compared;
        }
    }
    EXPECT_GT(compared, 0u) << file << " was not read";
}

TEST(ReferenceValuesTest, ClosedFormsAgreeWithFiftyDigitArithmetic) { CheckAgainst("reference_closed_forms.tsv"); }

TEST(ReferenceValuesTest, FisherAgreesWithFiftyDigitTails) {
    CheckAgainst("reference_fisher.tsv");
}

TEST(ReferenceValuesTest, ExactBoundsAgreeWithFiftyDigitQuantiles) {
    CheckAgainst("reference_exact_bounds.tsv");
}

TEST(ReferenceValuesTest, EveryColumnAgreesWithR) { CheckAgainst("reference_r.tsv", PeerToleranceOfR); }

TEST(ReferenceValuesTest, DifferenceIntervalsAgreeWithStatsmodels) { CheckAgainst("reference_statsmodels.tsv"); }

}  // namespace
}  // namespace brokval::stats
