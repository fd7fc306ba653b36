// The counts of the named statistics as read: the field that is not a count
// is quoted as every message quotes the user's text.
#include "input/columns_table.h"

#include <gtest/gtest.h>

namespace brokval::input {
namespace {

TEST(ColumnsTableTest, TheFirstFieldThatIsNotACountIsQuotedSafely) {
    const struct {
        CountFieldTexts fields;
        const char* problem;
    } cases[] = {
        {{" yes ", "3", "", "", "10", "10"}, "X11 is not a count: 'yes'"},  // trimmed before quoting
        {{"1", "2", "\x1b[31m", "", "10", "10"}, "X21 is not a count: '\\x1b[31m'"},
        {{"1", "2", "3", "4", std::string_view("5\0", 2), "6"}, "Xp1 is not a count: '5\\0'"},
        {{"1", "2", "3", "4", "5", "\xff"}, "Xp2 is not a count: '\\xff'"},
        {{"1", "x", "3", "y", "", ""}, "X12 is not a count: 'x'"},
    };
    for (const auto& c : cases) {
        const ColumnsTable table = ReadColumnsTable(c.fields);
        EXPECT_EQ(table.problem, c.problem);
        EXPECT_FALSE(table.groups);
    }
}

}  // namespace
}  // namespace brokval::input
