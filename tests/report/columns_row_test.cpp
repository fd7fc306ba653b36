#include "report/columns_row.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "report/listing.h"
#include "report/number_text.h"

namespace brokval {
namespace {

TEST(NumberTextTest, ShortestTextThatReadsBackToTheSameDouble) {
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
    ColumnRowFormat format;
    for (std::string_view name : {"p1", "p2", "diff"}) format.selection.Add(*stats::FindColumn(name));
    std::string out;
    AppendColumnsRow(out, input::ReadColumnsTable({"1", "3", "", "", "4", "12"}), format);
    EXPECT_EQ(out, "1\t3\t3\t9\t4\t12\t0.25\t0.25\t0\n");
    out.clear();
    AppendColumnsRow(out, input::ReadColumnsTable({"1", "9", "3", "3", "", ""}), format);
    EXPECT_EQ(out, "1\t9\t3\t3\t4\t12\t0.25\t0.75\t-0.5\n");
}

TEST(ColumnsRowTest, HeaderNamesTheColumnsInTheOrderAsked) {
    ColumnRowFormat format;
    for (std::string_view name : {"or_hi", "p1"}) format.selection.Add(*stats::FindColumn(name));
    EXPECT_EQ(ColumnsHeader(format), "X11\tX12\tX21\tX22\tXp1\tXp2\tor_hi\tp1\n");
}

// A name or a what wider than its column still leaves two blanks before the
// next one.
TEST(ListingTest, WideTextsKeepTheirColumnsApart) {
    std::string out;
    AppendListingLine(out, "p1", "what", "ref");
    AppendListingLine(out, "a_name_of_13c", std::string(58, 'w'), "ref");
    EXPECT_EQ(out, "p1" + std::string(11, ' ') + "what" + std::string(54, ' ') + "ref\n" + "a_name_of_13c  " +
                       std::string(58, 'w') + "  ref\n");
}

}  // namespace
}  // namespace brokval
