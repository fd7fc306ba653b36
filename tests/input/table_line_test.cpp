#include "cli/table_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace brokval {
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
}  // namespace brokval
