#include "input/data_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brokval::input {
namespace {

using Strings = std::vector<std::string>;

struct SplitCase {
    const char* line;
    char separator;
    Strings fields;
};

class SplitFrameFieldsTest : public ::testing::TestWithParam<SplitCase> {};

// As R's write.csv and pandas' to_csv quote: the separator or a quote inside
// quotes, a quote doubled; blanks around a field dropped, inside kept.
TEST_P(SplitFrameFieldsTest, UnquotesAsTheWritersQuote) {
    std::vector<std::string> fields;
    EXPECT_EQ(SplitFrameFields(GetParam().line, GetParam().separator, fields), std::nullopt);
    EXPECT_EQ(fields, GetParam().fields);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SplitFrameFieldsTest,
    ::testing::Values(SplitCase{"1,2", ',', {"1", "2"}}, SplitCase{"\"A, B\",3", ',', {"A, B", "3"}},
                      SplitCase{"\"say \"\"hi\"\"\",\"\"", ',', {"say \"hi\"", ""}},
                      SplitCase{" \"x\" , y z ,", ',', {"x", "y z", ""}},
                      SplitCase{"a\"b,c", ',', {"a\"b", "c"}},  // a quote inside a field is text
                      SplitCase{"A, B\t\"t\tab\"\t3", '\t', {"A, B", "t\tab", "3"}},
                      SplitCase{"", ',', {""}}));

TEST(SplitFrameFieldsTest, ABrokenQuoteIsNamedByItsField) {
    std::vector<std::string> fields;
    EXPECT_EQ(SplitFrameFields("1,\"open", ',', fields), "field 2: a quote opened and not closed");
    EXPECT_EQ(SplitFrameFields("\"a\"b,1", ',', fields), "field 1: text after its closing quote");
}

// Each set of names puts its columns where the window's six fields are.
TEST(ReadFrameHeaderTest, EachSetOfNamesInAnyOrder) {
    struct Case {
        const char* line;
        std::array<std::optional<std::size_t>, 6> columns;
    };
    const std::optional<std::size_t> none;
    for (const Case& c : {
             Case{"x1,n1,x2,n2", {0, 2, none, none, 1, 3}},
             Case{"n2,x2,n1,x1", {3, 1, none, none, 2, 0}},
             Case{"a,b,c,d", {0, 2, 1, 3, none, none}},
             Case{"Xp2,X22,X21,Xp1,X12,X11", {5, 4, 2, 1, 3, 0}},
         }) {
        const FrameHeader header = ReadFrameHeader(c.line);
        ASSERT_EQ(header.kind, HeaderKind::Header) << c.line;
        EXPECT_EQ(header.layout.countColumns, c.columns) << c.line;
        EXPECT_EQ(header.layout.separator, ',');
    }
}

TEST(ReadFrameHeaderTest, LabelGroupAndCarriedColumns) {
    const FrameHeader header = ReadFrameHeader("\"\",study,x1,n1,label,x2,group,n2,\"a b\"\r");
    ASSERT_EQ(header.kind, HeaderKind::Header);
    EXPECT_EQ(header.layout.labelColumn, 4u);
    EXPECT_EQ(header.layout.groupColumn, 6u);
    EXPECT_EQ(header.layout.carriedNames, (Strings{"", "study", "a b"}));
    EXPECT_EQ(header.layout.carriedColumns, (std::vector<std::size_t>{0, 1, 8}));
    EXPECT_EQ(header.layout.fieldCount, 9u);
    EXPECT_EQ(CarriedHeader(header.layout), "\tstudy\ta b\t");
}

TEST(ReadFrameHeaderTest, TabsWithoutACommaMakeATabSeparatedFile) {
    EXPECT_EQ(ReadFrameHeader("id\tx1\tn1\tx2\tn2").layout.separator, '\t');
    // A comma anywhere keeps the comma: a tab is then a blank.
    const FrameHeader comma = ReadFrameHeader("x1,\tn1,x2,n2");
    EXPECT_EQ(comma.layout.separator, ',');
    EXPECT_EQ(comma.kind, HeaderKind::Header);
}

// A first line that could be a table, or any line of today's input, is not
// a header: a count, a decimal, the window's hex, an empty field after the
// first, a comment.
TEST(ReadFrameHeaderTest, WhatIsNotAHeader) {
    for (const char* line : {"12,16,,,67,141", "x1,n1,x2,", "$3C,1,2,3,4,5", "x1,n1,x2,-1", "x1,.5,x2,n2",
                             "x10,X2,xff,x0,x1,x1", ",x1,x2,x3,x4,x5",
                             "# x1,n1,x2,n2", "", "  ", "x1,n1,\"x2,n2", "Trial results", "events,totals,ids",
                             "\xff"})
        EXPECT_EQ(ReadFrameHeader(line).kind, HeaderKind::NotAHeader) << line;
}

TEST(ReadFrameHeaderTest, AWrongHeaderSaysWhatIsMissing) {
    const struct {
        const char* line;
        const char* problem;
    } cases[] = {
        {"x1,n1,x2,y2", "header: the columns name no complete table: missing 'n2' (the names are x1,n1,x2,n2 or "
                        "a,b,c,d or X11,X12,X21,X22,Xp1,Xp2)"},
        {"x1,x2,y1,y2", "header: the columns name no complete table: missing 'n1' and 'n2' (the names are "
                        "x1,n1,x2,n2 or a,b,c,d or X11,X12,X21,X22,Xp1,Xp2)"},
        {"id,name,events,totals", "header: the columns name no complete table: missing 'x1', 'x2', 'n1' and 'n2' "
                                  "(the names are x1,n1,x2,n2 or a,b,c,d or X11,X12,X21,X22,Xp1,Xp2)"},
        {"label,total", "header: the columns name no complete table: missing 'x1', 'x2', 'n1' and 'n2' (the names "
                        "are x1,n1,x2,n2 or a,b,c,d or X11,X12,X21,X22,Xp1,Xp2)"},
        {"x1,n1", "header: the columns name no complete table: missing 'x2' and 'n2' (the names are x1,n1,x2,n2 or "
                  "a,b,c,d or X11,X12,X21,X22,Xp1,Xp2)"},
        {"x1,n1,x2,n2,x1", "header: column 'x1' is named twice"},
        {"label,x1,n1,x2,n2,label", "header: column 'label' is named twice"},
        {"x1,n1,x2,n2,a,b,c,d", "header: the columns name two sets of counts"},
        {"x1\tn1\tx2\tn2\t\"a\tb\"", "header: column 'a\\tb' holds a tab or another control character"},
    };
    for (const auto& c : cases) {
        const FrameHeader header = ReadFrameHeader(c.line);
        EXPECT_EQ(header.kind, HeaderKind::Wrong) << c.line;
        EXPECT_EQ(header.problem, c.problem) << c.line;
    }
}

TEST(ReadFrameRowTest, PutsTheCountsWhereTheWindowHasThem) {
    const FrameLayout layout = ReadFrameHeader("id,label,n1,x1,n2,x2,group").layout;
    FrameRow row;
    ReadFrameRow("\"7 \"\"a\"\"\",\"Smith, 1999\",67,12,141,16,\"G \"\"1\"\"\"\r", layout, row);
    ASSERT_EQ(row.kind, FrameRowKind::Table) << row.problem;
    EXPECT_EQ(row.counts, (CountFieldTexts{"12", "16", "", "", "67", "141"}));
    EXPECT_EQ(row.label, "Smith, 1999");
    EXPECT_EQ(row.group, "G \"1\"");
    std::string out;
    AppendCarried(out, layout, row);
    // Written back quoted, as R's read.delim and pandas' read_csv read it.
    EXPECT_EQ(out, "\"7 \"\"a\"\"\"\t");

    // The row is reused: a comment line leaves nothing of the last one.
    ReadFrameRow("#7,x,67,12,141,16,g", layout, row);
    EXPECT_EQ(row.kind, FrameRowKind::Skipped);
    EXPECT_EQ(row.label, "");
}

TEST(ReadFrameRowTest, ALineThatCannotBeAFramesRowSaysWhy) {
    const FrameLayout layout = ReadFrameHeader("id,label,x1,n1,x2,n2,group").layout;
    const struct {
        const char* line;
        const char* problem;
    } cases[] = {
        {"1,A,12,67,16", "expected 7 fields as the header names, found 5"},
        {"1,A,12,67,16,141,g,extra", "expected 7 fields as the header names, found 8"},
        {"1,\"A,12,67,16,141,g", "field 2: a quote opened and not closed"},
        {"\"1\t2\",A,12,67,16,141,g", "column 'id' holds a tab or another control character"},
        {"1,\"A\tB\",12,67,16,141,g", "label holds a tab or another control character"},
        {"1,A,12,67,16,141,\"g\th\"", "group holds a tab or another control character"},
        {"1,A,12,67,16,141,\xff", "group is not valid UTF-8"},
    };
    FrameRow row;
    for (const auto& c : cases) {
        ReadFrameRow(c.line, layout, row);
        EXPECT_EQ(row.kind, FrameRowKind::Wrong) << c.line;
        EXPECT_EQ(row.problem, c.problem) << c.line;
    }
}

TEST(LayoutOfNamesTest, FieldsNameTheColumnsOfAnInputWithoutAHeader) {
    const FrameLayoutRead read = LayoutOfNames({"label", "a", "b", "c", "d"}, ',');
    ASSERT_TRUE(read.layout);
    FrameRow row;
    ReadFrameRow("S,1,2,3,4", *read.layout, row);
    EXPECT_EQ(row.counts, (CountFieldTexts{"1", "3", "2", "4", "", ""}));
    EXPECT_EQ(row.label, "S");
}

}  // namespace
}  // namespace brokval::input
