#include "cli/columns_row.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "cli/column_options.h"

namespace brokval {
namespace {

TEST(ColumnsRowTest, ShortestTextThatReadsBackToTheSameDouble) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-300, "1e-300"},
        {0.1, "0.1"},
        {0.0, "0"},
        {1.0, "1"},
        {-0.5, "-0.5"},
        {4.9406564584124654e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {std::numeric_limits<double>::quiet_NaN(), "NA"},
        {std::numeric_limits<double>::infinity(), "Inf"},
        {-std::numeric_limits<double>::infinity(), "-Inf"},
    };
    for (const auto& c : cases) {
        std::string out;
        AppendShortestNumber(out, c.value);
        EXPECT_EQ(out, c.text);
        if (std::isfinite(c.value)) {
            double back = 0;
            std::from_chars(out.data(), out.data() + out.size(), back);
            EXPECT_EQ(back, c.value) << out;
        }
    }
}

// The counts are mapped as x1 = X11, n1 = Xp1, x2 = X12, n2 = Xp2: a table
// whose groups differ in every count shows a swap.
TEST(ColumnsRowTest, GroupsComeFromTheCategoryOneCountsAndTheTotals) {
    ColumnRowFormat format{ParseColumnList("p1,p2,diff").selection.value()};
    std::string out;
    AppendColumnsRow(out, {"1", "3", "", "", "4", "12"}, format);
    EXPECT_EQ(out, "1\t3\t3\t9\t4\t12\t0.25\t0.25\t0\n");
    out.clear();
    AppendColumnsRow(out, {"1", "9", "3", "3", "", ""}, format);
    EXPECT_EQ(out, "1\t9\t3\t3\t4\t12\t0.25\t0.75\t-0.5\n");
}

TEST(ColumnsRowTest, ColumnListsThatNameNothing) {
    for (const char* list : {"", ",", "p1,", ",p1", "p1,,p2", "P1", "p1 ", "all,p1", "p1,all", "p1,p2,p1", "odds_ratio"})
        EXPECT_FALSE(ParseColumnList(list).selection) << list;
    const ColumnListParse all = ParseColumnList("all");
    ASSERT_TRUE(all.selection);
    EXPECT_EQ(all.selection->columns().size(), stats::kColumnCount);
    const ColumnListParse some = ParseColumnList("or_hi,p1");
    ASSERT_TRUE(some.selection);
    EXPECT_EQ(ColumnsHeader({*some.selection}), "X11\tX12\tX21\tX22\tXp1\tXp2\tor_hi\tp1\n");
}

}  // namespace
}  // namespace brokval
