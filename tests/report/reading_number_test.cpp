// How the report rounds a value for a person, and how it keeps its lines
// within a terminal's width.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "report/number_needed_to_treat.h"
#include "report/reading_number.h"
#include "report/wrapped_lines.h"

namespace brokval {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ReadingNumberTest, SignificantDigitsWithTheirTrailingZeros) {
    struct Case {
        double value;
        int digits;
        const char* text;
    };
    const Case cases[] = {
        {0.065577101, 4, "0.06558"},  {1.0, 4, "1.000"},         {1.0, 1, "1"},
        {-0.040119, 4, "-0.04012"},   {1234.5, 4, "1234"},       {1235.5, 4, "1236"},
        {12345.0, 4, "1.234e+04"},    {0.000012346, 4, "1.235e-05"}, {0.00012346, 4, "0.0001235"},
        {0.0, 4, "0.000"},            {1.5783582089552238, 17, "1.5783582089552237"},
        {2.5, 1, "2"},  // the double 2.5 is a tie: rounded to even, as printf does
        {kNaN, 4, "NA"},              {kInf, 4, "∞"},            {-kInf, 4, "-∞"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadingNumber(c.value, c.digits), c.text) << c.value << " " << c.digits;
}

TEST(ReadingNumberTest, PValuesToThreeDecimalsAndBelowAThousandth) {
    struct Case {
        double p;
        const char* text;
    };
    const Case cases[] = {{0.1234, "0.123"}, {0.0016, "0.002"}, {0.001, "0.001"}, {0.00099999, "< 0.001"},
                          {0.0, "< 0.001"},  {1.0, "1.000"},    {0.99951, "1.000"}, {kNaN, "NA"}};
    for (const Case& c : cases) EXPECT_EQ(ReadingPValue(c.p), c.text) << c.p;
    EXPECT_EQ(ReadingPercent(0.17910447761194029, 4), "17.91%");
    EXPECT_EQ(ReadingPercent(kNaN, 4), "NA");
}

TEST(WrappedLinesTest, NoLineWiderThanATerminalAndNoCharacterCut) {
    const std::string word64(64 * 2, 'x');  // a word wider than a line
    std::string label;
    for (int i = 0; i < 64; ++i) label += "æ";
    const std::string texts[] = {
        "line 12: " + label + " " + label,
        "short words " + std::string(50, 'a') + " " + std::string(50, 'b') + " and so on",
        word64,
        "Ø" + word64 + "Ø",
    };
    for (const std::string& text : texts) {
        std::string out;
        AppendWrapped(out, text, 2, 4);
        std::size_t start = 0;
        std::string joined;
        for (std::size_t end = out.find('\n'); end != std::string::npos; end = out.find('\n', start)) {
            const std::string line = out.substr(start, end - start);
            EXPECT_LE(CodePoints(line), kReportWidth) << line;
            joined += line;
            start = end + 1;
        }
        EXPECT_EQ(start, out.size()) << "the last line ends with a line feed";
        // Nothing lost but blanks, every multi-byte character whole.
        std::string letters;
        for (const char byte : text)
            if (byte != ' ') letters += byte;
        std::string wrappedLetters;
        for (const char byte : joined)
            if (byte != ' ') wrappedLetters += byte;
        EXPECT_EQ(wrappedLetters, letters);
    }
    EXPECT_EQ(CodePoints("æøå α ∞"), 7u);
    EXPECT_EQ(Padded("α", 3), "α  ");
}

TEST(NumberNeededToTreatTest, AltmansFormWhereTheIntervalHoldsNoDifference) {
    struct Case {
        double lo;
        double hi;
        const char* interval;
    };
    // Category 1 is the event: p1 < p2 (a negative difference) is a benefit of group 1.
    const Case cases[] = {
        {-0.25, 0.125, "NNTB 4.000 to ∞ to NNTH 8.000"},
        {0.05, 0.2, "NNTH 5.000 to NNTH 20.00"},
        {-0.2, -0.05, "NNTB 5.000 to NNTB 20.00"},
        {0.0, 0.5, "NNTH 2.000 to ∞"},
        {-0.5, 0.0, "NNTB 2.000 to ∞"},
        {kNaN, 0.1, "NA"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberNeededToTreatInterval(c.lo, c.hi, 4), c.interval) << c.lo << " " << c.hi;
    EXPECT_EQ(NumberNeededToTreat(0.08, 4), "NNTH 12.50");
    EXPECT_EQ(NumberNeededToTreat(-0.08, 4), "NNTB 12.50");
    EXPECT_EQ(NumberNeededToTreat(0.0, 4), "∞");
    EXPECT_EQ(NumberNeededToTreatSentence(-0.08, 3),
              "For every 12.5 people treated as group 1 rather than as group 2, one fewer is in category 1 (NNTB).");
}

}  // namespace
}  // namespace brokval
