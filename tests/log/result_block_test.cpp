#include "log/result_block.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <limits>
#include <string>

namespace brokval {
namespace {

// Expected lines are written with "·" for each blank, so the columns can be counted.
std::string Blanks(std::string dotted) {
    const std::string dot = "\u00B7";
    for (std::size_t at = dotted.find(dot); at != std::string::npos; at = dotted.find(dot, at))
        dotted.replace(at, dot.size(), " ");
    return dotted;
}

const ResultBlockLabels kExampleLabels = {
    "0.400000 +- 0.096020", "[ 0.303980,", "0.496020]",  //
    "0.300000 +- 0.089818", "[ 0.210182,", "0.389818]",  //
    "0.100000 +- 0.132209", "[ -0.032209,", "0.232209]",
};

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct BlockCase {
    const char* name;
    CountTable counts;  // X11, X12, X21, X22, Xp1, Xp2
    ResultBlockLabels labels;
    std::array<const char*, 10> lines;
};

void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class ResultBlockTest : public testing::TestWithParam<BlockCase> {};

TEST_P(ResultBlockTest, LinesAsLogged) {
    const BlockCase& c = GetParam();
    const auto block = ResultBlock(c.counts, c.labels);
    for (std::size_t i = 0; i < block.size(); ++i) EXPECT_EQ(block[i], Blanks(c.lines[i])) << "line " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(
    States, ResultBlockTest,
    testing::Values(
        BlockCase{"BeforeAnyCalculation",
                  {0, 0, 0, 0, 0, 0},
                  {},
                  {"·······Gruppe1··Gruppe2······Ialt", "Kat.1········0········0·········0",
                   "Kat.2········0········0·········0", "Ialt·········0········0·········0", "CI·Gruppe1:",
                   "·=·", "CI·Gruppe2:", "·=·", "Forskel···:", "·=·"}},
        BlockCase{"AfterTheExampleCalculation",
                  {40, 30, 60, 70, 100, 100},
                  kExampleLabels,
                  {"·······Gruppe1··Gruppe2······Ialt", "Kat.1·······40·······30········70",
                   "Kat.2·······60·······70·······130", "Ialt·······100······100·······200",
                   "CI·Gruppe1:0.400000·+-·0.096020", "·=·[·0.303980,0.496020]", "CI·Gruppe2:0.300000·+-·0.089818",
                   "·=·[·0.210182,0.389818]", "Forskel···:0.100000·+-·0.132209", "·=·[·-0.032209,0.232209]"}},
        // A failed press stores -1 for the missing counts and leaves the labels
        // of the last successful calculation.
        BlockCase{"AfterAFailedPress",
                  {-1, 30, 60, -1, -1, 100},
                  kExampleLabels,
                  {"·······Gruppe1··Gruppe2······Ialt", "Kat.1·······-1·······30········29",
                   "Kat.2·······60·······-1········59", "Ialt········-1······100········99",
                   "CI·Gruppe1:0.400000·+-·0.096020", "·=·[·0.303980,0.496020]", "CI·Gruppe2:0.300000·+-·0.089818",
                   "·=·[·0.210182,0.389818]", "Forskel···:0.100000·+-·0.132209", "·=·[·-0.032209,0.232209]"}},
        // Eight digits widen their field and shift the rest of the line.
        BlockCase{"WideCounts",
                  {1234567, -123456, 99999999, 1, 12345678, 5},
                  {},
                  {"·······Gruppe1··Gruppe2······Ialt", "Kat.1··1234567··-123456···1111111",
                   "Kat.2··99999999········1···100000000", "Ialt···12345678········5···12345683", "CI·Gruppe1:",
                   "·=·", "CI·Gruppe2:", "·=·", "Forskel···:", "·=·"}},
        // Sums beyond 32 bits are printed as they are, not wrapped.
        BlockCase{"SumsBeyond32Bits",
                  {kMax, kMax, kMin, kMin, kMax, kMin},
                  {},
                  {"·······Gruppe1··Gruppe2······Ialt", "Kat.1··2147483647··2147483647···4294967294",
                   "Kat.2··-2147483648··-2147483648···-4294967296", "Ialt···2147483647··-2147483648········-1",
                   "CI·Gruppe1:", "·=·", "CI·Gruppe2:", "·=·", "Forskel···:", "·=·"}}),
    [](const testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

TEST(ResultBlock, LabelTextsAreCopiedAsTheyStand) {
    // Labels are not parsed: any text, also blanks and non-ASCII, goes through.
    const ResultBlockLabels labels = {"  a ", "b", "", "", "", "c  ", "-NAN +- +NAN", "æ", "ø"};
    const auto block = ResultBlock({}, labels);
    EXPECT_EQ(block[4], "CI Gruppe1:  a ");
    EXPECT_EQ(block[5], " = b");
    EXPECT_EQ(block[7], " = c  ");
    EXPECT_EQ(block[8], "Forskel   :-NAN +- +NAN");
    EXPECT_EQ(block[9], " = æø");
}

TEST(FormatLogCount, SevenColumnsAtLeast) {
    const struct {
        std::int64_t value;
        const char* text;
    } cases[] = {
        {0, "      0"},
        {-1, "     -1"},
        {999999, " 999999"},
        {1234567, "1234567"},
        {-123456, "-123456"},
        {-1234567, "-1234567"},
        {12345678, "12345678"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatLogCount(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace brokval
