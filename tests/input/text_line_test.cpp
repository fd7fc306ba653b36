// The line rules every mode shares: trimming, the carriage return, which
// lines are blank or comments, and splitting at commas.
#include "input/text_line.h"

#include <gtest/gtest.h>


namespace brokval::input {
namespace {

TEST(TextLineTest, TrimTakesSpacesAndTabsAtBothEndsOnly) {
    const struct {
        std::string_view text;
        std::string_view trimmed;
    } cases[] = {
        {"", ""}, {" \t ", ""}, {" 40 ", "40"}, {"\t30\t", "30"}, {"4 0", "4 0"}, {"\r5\r", "\r5\r"}, {"\v6", "\v6"},
    };
    for (const auto& c : cases) EXPECT_EQ(Trim(c.text), c.trimmed) << '"' << c.text << '"';
}

TEST(TextLineTest, BlankAndCommentLinesByWhereTheCommentMayStart) {
    const struct {
        std::string_view line;
        bool firstByte;      // a table line's rule
        bool firstNonBlank;  // a planning line's rule
    } cases[] = {
        {"", true, true},
        {"  \t ", true, true},
        {"# a comment,,,,,", true, true},
        {" # indented", false, true},
        {"\t#", false, true},
        {"1,2,3,4,5,6", false, false},
        {"1#", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsBlankOrComment(c.line, CommentStart::FirstByte), c.firstByte) << c.line;
        EXPECT_EQ(IsBlankOrComment(c.line, CommentStart::FirstNonBlank), c.firstNonBlank) << c.line;
    }
}

TEST(TextLineTest, OnlyOneCarriageReturnIsDropped) {
    EXPECT_EQ(WithoutCarriageReturn("1,2\r"), "1,2");
    EXPECT_EQ(WithoutCarriageReturn("1,2\r\r"), "1,2\r");
    EXPECT_EQ(WithoutCarriageReturn("\r"), "");
    EXPECT_EQ(WithoutCarriageReturn("1,\r2"), "1,\r2");
}

}  // namespace
}  // namespace brokval::input
