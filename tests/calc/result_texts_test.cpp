#include "calc/result_texts.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace brokval {
namespace {

using L = ResultLabel;

std::array<std::string, 10> TextsOf(const CountTable& table) {
    return FormatResultTexts(ComputeIntervalStatistics(table, nullptr)).text;
}

// In label-name order: Label7, Label9, Label10, Label12, Label14, Label15,
// Label17, Label19, Label20, Label22.
struct TextsCase {
    const char* name;
    CountTable table;  // X11, X12, X21, X22, Xp1, Xp2
    std::array<std::string, 10> texts;
};

class ResultTextsTest : public ::testing::TestWithParam<TextsCase> {};

TEST_P(ResultTextsTest, GivesEveryLabelsText) { EXPECT_EQ(TextsOf(GetParam().table), GetParam().texts); }

INSTANTIATE_TEST_SUITE_P(
    Tables, ResultTextsTest,
    ::testing::Values(
        TextsCase{"TypicalUse",
                  {40, 30, 60, 70, 100, 100},
                  {"0.400000 +- 0.096020", "[ 0.303980,", "0.496020]", "0.300000 +- 0.089818", "[ 0.210182,",
                   "0.389818]", "0.100000 +- 0.132209", "[ -0.032209,", "0.232209]", " 0.211"}},
        TextsCase{"CategoryOneZeroAndCategoryTwoZero",
                  {0, 8, 20, 0, 20, 8},
                  {"0.000000 +- 0.000000", "[ 0.000000,", "0.000000]", "1.000000 +- 0.000000", "[ 1.000000,",
                   "1.000000]", "-1.000000 +- 0.370405", "[ -1.370405,", "-0.629595]", "  -INF"}},
        TextsCase{"CohensDPositiveInfinity",
                  {10, 0, 0, 5, 10, 5},
                  {"1.000000 +- 0.000000", "[ 1.000000,", "1.000000]", "0.000000 +- 0.000000", "[ 0.000000,",
                   "0.000000]", "1.000000 +- 0.506070", "[ 0.493930,", "1.506070]", "  +INF"}},
        TextsCase{"CohensDNaNWhenProportionsAreEqual",
                  {10, 5, 0, 0, 10, 5},
                  {"1.000000 +- 0.000000", "[ 1.000000,", "1.000000]", "1.000000 +- 0.000000", "[ 1.000000,",
                   "1.000000]", "0.000000 +- 0.000000", "[ 0.000000,", "0.000000]", "  -NAN"}},
        TextsCase{"GroupTotalOfZero",
                  {0, 3, 0, 7, 0, 10},
                  {"    -NAN +-     +NAN", "[     +NAN,", "    +NAN]", "0.300000 +- 0.284031", "[ 0.015969,",
                   "0.584031]", "    -NAN +-     +INF", "[     -NAN,", "    -NAN]", "  +NAN"}},
        TextsCase{"LargeCohensDWidensItsText",
                  {1000000, 1, 1, 1000000, 1000001, 1000001},
                  {"0.999999 +- 0.000002", "[ 0.999997,", "1.000001]", "0.000001 +- 0.000002", "[ -0.000001,",
                   "0.000003]", "0.999998 +- 0.001386", "[ 0.998612,", "1.001384]", "999.999"}}),
    [](const ::testing::TestParamInfo<TextsCase>& info) { return std::string(info.param.name); });

TEST(ResultTextsTest, IntervalTextsSeparateTheirParts) {
    const IntervalTexts texts = FormatIntervalTexts(-0.25, DisplayedInterval{0.125, -0.375, -0.125});
    EXPECT_EQ(texts.centre, "-0.250000 +- 0.125000");
    EXPECT_EQ(texts.lower, "[ -0.375000,");
    EXPECT_EQ(texts.upper, "-0.125000]");
}

}  // namespace
}  // namespace brokval
