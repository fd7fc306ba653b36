#include "announcement/result_sentence.h"

#include <gtest/gtest.h>

#include <ostream>

namespace brokval {
namespace {

struct SentenceCase {
    const char* name;
    ResultTexts labels;  // in the order of the labels' names, Label7 ... Label22
    const char* sentence;
};

void PrintTo(const SentenceCase& c, std::ostream* os) { *os << c.name; }

class ResultSentenceTest : public testing::TestWithParam<SentenceCase> {};

TEST_P(ResultSentenceTest, SaysEachLabelsNumbersInTheWindowsOrder) {
    EXPECT_EQ(ResultSentence(GetParam().labels), GetParam().sentence);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, ResultSentenceTest,
    testing::Values(
        SentenceCase{"the typical use, 40 30 60 and the total 100",
                     {{"0.400000 +- 0.096020", "[ 0.303980,", "0.496020]", "0.300000 +- 0.089818", "[ 0.210182,",
                       "0.389818]", "0.100000 +- 0.132209", "[ -0.032209,", "0.232209]", " 0.211"}},
                     "Gruppe 1: 0.400000 plus minus 0.096020, fra 0.303980 til 0.496020; "
                     "Gruppe 2: 0.300000 plus minus 0.089818, fra 0.210182 til 0.389818; "
                     "Forskel: 0.100000 plus minus 0.132209, fra -0.032209 til 0.232209; "
                     "Cohen d: 0.211"},
        // Undefined values are padded to the number's width; the padding is
        // drawn, not said, and the signs of NAN and INF are kept.
        SentenceCase{"group 1's total is 0",
                     {{"    -NAN +-     +NAN", "[     +NAN,", "    +NAN]", "0.300000 +- 0.284031", "[ 0.015969,",
                       "0.584031]", "    -NAN +-     +INF", "[     -NAN,", "    -NAN]", "  +NAN"}},
                     "Gruppe 1: -NAN plus minus +NAN, fra +NAN til +NAN; "
                     "Gruppe 2: 0.300000 plus minus 0.284031, fra 0.015969 til 0.584031; "
                     "Forskel: -NAN plus minus +INF, fra -NAN til -NAN; "
                     "Cohen d: +NAN"},
        // Counts beyond the proportions' range give wider numbers; none is cut.
        SentenceCase{"numbers wider than the labels' fields",
                     {{"-12.500000 +- 1234.567890", "[ -1247.067890,", "1222.067890]", "1.000000 +- 0.000000",
                       "[ 1.000000,", "1.000000]", "-13.500000 +- 1234.567890", "[ -1248.067890,", "1221.067890]",
                       "-123.457"}},
                     "Gruppe 1: -12.500000 plus minus 1234.567890, fra -1247.067890 til 1222.067890; "
                     "Gruppe 2: 1.000000 plus minus 0.000000, fra 1.000000 til 1.000000; "
                     "Forskel: -13.500000 plus minus 1234.567890, fra -1248.067890 til 1221.067890; "
                     "Cohen d: -123.457"}));

}  // namespace
}  // namespace brokval
