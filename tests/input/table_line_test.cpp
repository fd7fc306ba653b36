#include "input/table_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace brokval::input {
namespace {

std::vector<std::string> Fields(const TableLine& line) {
    return std::vector<std::string>(line.fields.begin(), line.fields.begin() + std::min<std::size_t>(line.fieldCount, 6));
}

TEST(SplitTableLineTest, TakesEachFieldAsItStands) {
    const TableLine line = SplitTableLine(" 40,30 ,$3C,,  ,100\r");
    EXPECT_EQ(line.kind, LineKind::Table);
    EXPECT_EQ(Fields(line), (std::vector<std::string>{" 40", "30 ", "$3C", "", "  ", "100"}));
}

TEST(SplitTableLineTest, SixEmptyFieldsAreATable) {
    const TableLine line = SplitTableLine(",,,,,");
    EXPECT_EQ(line.kind, LineKind::Table);
    EXPECT_EQ(Fields(line), std::vector<std::string>(6));
}

TEST(SplitTableLineTest, OnlyTheLastCarriageReturnIsDropped) {
    EXPECT_EQ(Fields(SplitTableLine("1,2,3,4,5,6\r\r")).back(), "6\r");
    EXPECT_EQ(Fields(SplitTableLine("1,2,3,4,5,6")).back(), "6");
}

struct KindCase {
    const char* line;
    LineKind kind;
    std::size_t fieldCount;
};

class LineKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(LineKindTest, ClassifiesTheLine) {
    const TableLine line = SplitTableLine(GetParam().line);
    EXPECT_EQ(line.kind, GetParam().kind) << GetParam().line;
    if (line.kind != LineKind::Skipped) {
        EXPECT_EQ(line.fieldCount, GetParam().fieldCount);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, LineKindTest,
                         ::testing::Values(KindCase{"", LineKind::Skipped, 0}, KindCase{"\r", LineKind::Skipped, 0},
                                           KindCase{"  \t ", LineKind::Skipped, 0},
                                           KindCase{"# a comment,,,,,", LineKind::Skipped, 0},
                                           KindCase{" # not a comment", LineKind::WrongFieldCount, 1},
                                           KindCase{"1,2,3,4,5", LineKind::WrongFieldCount, 5},
                                           KindCase{"1,2,3,4,5,6,", LineKind::WrongFieldCount, 7},
                                           KindCase{"1,2,3,4,5,6,7,8,9", LineKind::WrongFieldCount, 9}));

}  // namespace
}  // namespace brokval::input

namespace brokval::input {
namespace {

// A label is UTF-8 of at most 64 characters with no control character: a
// tab would shift the row's columns, an ESC or C1 control steer the
// terminal, a bidirectional control reorder the row on the screen.
TEST(LabelRuleTest, LabelsAreCharactersNotBytes) {
    const std::string ae = "\xc3\xa6";  // æ, two bytes
    const struct {
        std::string label;
        LineKind kind;
    } cases[] = {
        {"centre 1", LineKind::Table},
        {"", LineKind::Table},
        {std::string(64, 'x'), LineKind::Table},
        {std::string(65, 'x'), LineKind::LabelTooLong},
        {[&] { std::string s; for (int i = 0; i < 64; ++i) s += ae; return s; }(), LineKind::Table},
        {[&] { std::string s; for (int i = 0; i < 65; ++i) s += ae; return s; }(), LineKind::LabelTooLong},
        {"\xf0\x9f\x98\x80 \xe2\x82\xac", LineKind::Table},
        {"a\tb", LineKind::LabelWithControlCharacter},
        {"\x1b[31mred", LineKind::LabelWithControlCharacter},
        {"a\x7f", LineKind::LabelWithControlCharacter},  // DEL
        {"a\xc2\x80", LineKind::LabelWithControlCharacter},
        {"a\xc2\x85", LineKind::LabelWithControlCharacter},  // NEL
        {"a\xc2\x9f", LineKind::LabelWithControlCharacter},
        {"a\xc2\xa0", LineKind::Table},  // no-break space, just past the C1 controls
        {"\xe2\x80\xa9", LineKind::Table},
        {"\xe2\x80\xaa", LineKind::LabelWithControlCharacter},  // U+202A
        {"cba\xe2\x80\xae", LineKind::LabelWithControlCharacter},  // U+202E, right-to-left override
        {"\xe2\x80\xaf", LineKind::Table},
        {"\xe2\x81\xa5", LineKind::Table},
        {"\xe2\x81\xa6", LineKind::LabelWithControlCharacter},  // U+2066
        {"\xe2\x81\xa9", LineKind::LabelWithControlCharacter},  // U+2069
        {"\xe2\x81\xaa", LineKind::Table},
        {"\xff", LineKind::LabelNotUtf8},
        {"a\x80", LineKind::LabelNotUtf8},
        {"\xc3", LineKind::LabelNotUtf8},
        {"\xc3" "a", LineKind::LabelNotUtf8},  // a lead byte without its continuation
        {"\xdf\xbf", LineKind::Table},          // U+07FF, the last of two bytes
        {"\xc0\xaf", LineKind::LabelNotUtf8},      // overlong '/'
        {"\xed\xa0\x80", LineKind::LabelNotUtf8},  // a surrogate
        {"\xf4\x90\x80\x80", LineKind::LabelNotUtf8},
        // Bytes that are not UTF-8 count one each: 70 continuation bytes are
        // not a label of no characters.
        {std::string(70, '\x80'), LineKind::LabelTooLong},
        // The first broken rule is told: length, then control, then UTF-8.
        {std::string(65, 'x') + "\tx", LineKind::LabelTooLong},
        {"a\t\xff", LineKind::LabelWithControlCharacter},
    };
    for (const auto& c : cases) {
        const std::string text = " " + c.label + " ,1,2,3,4,5,6";
        const TableLine line = SplitTableLine(text, true);
        EXPECT_EQ(line.kind, c.kind) << c.label;
        EXPECT_EQ(line.label, c.label) << c.label;
        // Without labels the same text is a field, not a label.
        EXPECT_EQ(SplitTableLine(c.label + ",1,2,3,4,5").kind,
                  c.label.find(',') == std::string::npos ? LineKind::Table : LineKind::WrongFieldCount);
    }
}

TEST(LabelRuleTest, EachProblemHasItsMessage) {
    const struct {
        std::string line;
        bool labelled;
        std::string problem;
    } cases[] = {
        {"1,2,3", false, "expected 6 comma-separated fields, found 3"},
        {"a,1,2,3", true, "expected a label and 6 comma-separated fields after it, found 3"},
        {"a", true, "expected a label and 6 comma-separated fields after it, found 0"},
        {std::string(65, 'x') + ",1,2,3,4,5,6", true, "label longer than 64 characters"},
        {"a\x1b,1,2,3,4,5,6", true, "label holds a tab or another control character"},
        {"a\xe2\x80\xae,1,2,3,4,5,6", true, "label holds a tab or another control character"},
        {"a\xff,1,2,3,4,5,6", true, "label is not valid UTF-8"},
    };
    for (const auto& c : cases) EXPECT_EQ(TableLineProblem(SplitTableLine(c.line, c.labelled), c.labelled), c.problem);
}

}  // namespace
}  // namespace brokval::input
