// A --columns row for every line, read as a statistician types a table: the
// counts as read or derived (NA where there is none), the statistics, or NA
// throughout with the reason the table has none.
#include <gtest/gtest.h>

#include "report/columns_row.h"

namespace brokval {
namespace {

struct RowCase {
    CountFieldTexts fields;
    const char* row;      // the counts, then p1 and p2
    const char* problem;  // empty: the table has statistics
};

const RowCase kRowCases[] = {
    // x = n and x = 0 typed as count and total: the derived 0 is a count.
    {{"22", "0", "", "", "22", "102"}, "22\t0\t0\t102\t22\t102\t1\t0\n", ""},
    // Blanks at both ends are not part of a field; only an empty field is missing.
    {{" 40 ", "\t30", "60\t", "", "  ", "100 "}, "40\t30\t60\t70\t100\t100\t0.4\t0.3\n", ""},
    {{"+4", "3", "", "", "10", "10"}, "4\t3\t6\t7\t10\t10\t0.4\t0.3\n", ""},
    {{"0", "0", "0", "2147483647", "", ""}, "0\t0\t0\t2147483647\t0\t2147483647\tNA\t0\n", ""},
    // A field that is not a count: NA in its place, the other group completed.
    {{"abc", "3", "6", "", "", "10"}, "NA\t3\t6\t7\tNA\t10\tNA\tNA\n", "X11 is not a count: 'abc'"},
    {{"40", "-1", "60", "", "", "100"}, "40\tNA\t60\tNA\t100\t100\tNA\tNA\n", "X12 is not a count: '-1'"},
    {{"40", "30", "60.5", "", "", "100"}, "40\t30\tNA\t70\tNA\t100\tNA\tNA\n", "X21 is not a count: '60.5'"},
    {{"40", "30", "60", "", "2147483648", ""}, "40\t30\t60\tNA\tNA\tNA\tNA\tNA\n",
     "Xp1 is not a count: '2147483648'"},
    {{"4 0", "30", "60", "", "", "0x10"}, "NA\t30\t60\tNA\tNA\tNA\tNA\tNA\n", "X11 is not a count: '4 0'"},
    // A table that fails: the group and its sum named.
    {{"40", "30", "", "", "30", "100"}, "40\t30\tNA\t70\t30\t100\tNA\tNA\n",
     "group 1: X21 = Xp1 - X11 = -10 is below 0"},
    {{"40", "30", "60", "70", "101", "100"}, "40\t30\t60\t70\t101\t100\tNA\tNA\n",
     "group 1: X11 + X21 = 100 is not Xp1 = 101"},
    {{"40", "30", "60", "", "", ""}, "40\t30\t60\tNA\t100\tNA\tNA\tNA\n", "group 2: needs two of X12, X22 and Xp2"},
    {{"2147483647", "1", "1", "1", "", ""}, "2147483647\t1\t1\t1\tNA\t2\tNA\tNA\n",
     "group 1: X11 + X21 = 2147483648 is above 2147483647"},
    {{"5", "50", "", "60", "", "40"}, "5\t50\tNA\t60\tNA\t40\tNA\tNA\n", "group 1: needs two of X11, X21 and Xp1"},
};

TEST(ColumnsTableTest, EveryLineGetsItsRowAndAFailedTableItsReason) {
    ColumnRowFormat format;
    for (std::string_view name : {"p1", "p2"}) format.selection.Add(*stats::FindColumn(name));
    for (const RowCase& c : kRowCases) {
        std::string row;
        const input::ColumnsTable table = input::ReadColumnsTable(c.fields);
        AppendColumnsRow(row, table, format);
        const std::string& problem = table.problem;
        EXPECT_EQ(row, c.row) << c.fields[0] << ',' << c.fields[1] << ',' << c.fields[2] << ',' << c.fields[3] << ','
                              << c.fields[4] << ',' << c.fields[5];
        EXPECT_EQ(problem, c.problem) << c.row;
    }
}

}  // namespace
}  // namespace brokval
