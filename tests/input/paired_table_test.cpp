// A table of pairs by the count-field rule: blanks and '+' allowed, 2^31 - 1
// the largest count, nothing derived, the first bad field named.
#include "input/paired_table.h"

#include <gtest/gtest.h>

#include <string>

namespace brokval::input {
namespace {

TEST(PairedTableTest, FourCountsOrTheFirstFieldThatIsNone) {
    const struct {
        std::array<std::string_view, 4> fields;
        std::string problem;
        std::array<std::optional<std::int32_t>, 4> counts;
    } cases[] = {
        {{"59", " 6", "+16 ", "\t80"}, "", {59, 6, 16, 80}},
        {{"2147483647", "0", "0", "0"}, "", {2147483647, 0, 0, 0}},
        {{"1", "2147483648", "3", "4"}, "n12 is not a count: '2147483648'", {1, std::nullopt, 3, 4}},
        {{"1", "2", " ", "x"}, "n21 is missing", {1, 2, std::nullopt, std::nullopt}},
        {{"-1", "2", "3", "4"}, "n11 is not a count: '-1'", {std::nullopt, 2, 3, 4}},
        {{"1", "2", "3", "4.0"}, "n22 is not a count: '4.0'", {1, 2, 3, std::nullopt}},
        {{"+", "2", "3", "4"}, "n11 is not a count: '+'", {std::nullopt, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        const PairedTableRead read = ReadPairedTable(c.fields);
        EXPECT_EQ(read.problem, c.problem) << c.fields[0] << ',' << c.fields[1] << ',' << c.fields[2] << ','
                                           << c.fields[3];
        EXPECT_EQ(read.counts, c.counts) << c.problem;
        EXPECT_EQ(read.table.has_value(), c.problem.empty()) << c.problem;
    }
}

}  // namespace
}  // namespace brokval::input
