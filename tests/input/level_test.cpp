// One reader for a confidence level and a significance level: the same
// decimal forms, the same exact complement, and one limit for alpha.
#include "input/level.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brokval::input {
namespace {

// z to the last bit: the doubles nearest the 50-digit quantiles at
// 1 - (1 - L)/2 for the decimal level L as written (mpmath), and alpha the
// double nearest 1 - L. Reading the level as a double first would give
// 1.9599639845400538 for 0.95, two units in the last place low.
TEST(ConfidenceLevelTest, QuantileToTheLastBitForTheLevelAsWritten) {
    const struct {
        const char* level;
        double z;
        double alpha;
    } cases[] = {
        {"0.9", 1.6448536269514726, 0.1},
        {"0.95", 1.9599639845400543, 0.05},
        {"0.99", 2.575829303548901, 0.01},
        {"0.5", 0.6744897501960817, 0.5},
        {"1e-10", 1.2533141373155003e-10, 0.9999999999},  // no 1 - alpha/2 formed
        {"0.999", 3.290526731491895, 0.001},
        // Close to 1 alpha is the decimal 1 - L, not 1 minus the level rounded
        // to extended precision (which gave 1.0000000000000243e-06 here).
        {"0.999999", 4.89163847569859, 1e-6},
        {"0.9999999999999999999", 9.088950100825436, 1e-19},
        {"9999999999999999999e-19", 9.088950100825436, 1e-19},
    };
    for (const auto& c : cases) {
        const auto level = ReadConfidenceLevel(c.level);
        ASSERT_TRUE(level) << c.level;
        EXPECT_EQ(level->z, c.z) << c.level;
        EXPECT_EQ(level->alpha, c.alpha) << c.level;
    }
}

// The level rounds to 1 long before alpha does; only an alpha below the
// smallest normal double is refused, and said so.
TEST(ConfidenceLevelTest, LevelsCloseToOne) {
    const auto twentyThreeNines = ReadConfidenceLevel("0.99999999999999999999999");
    ASSERT_TRUE(twentyThreeNines);
    EXPECT_EQ(twentyThreeNines->alpha, 1e-23);
    EXPECT_EQ(twentyThreeNines->level, 1.0);
    const auto tooClose = ReadConfidenceLevel("0." + std::string(310, '9'));
    ASSERT_FALSE(tooClose);
    EXPECT_EQ(tooClose.error().kind, LevelError::TooCloseToOne);
    EXPECT_TRUE(ReadConfidenceLevel("0." + std::string(307, '9')));
}

// A level near 0 has alpha near 1, and both are what the doubles nearest
// them hold: alpha rounds to exactly 1 below 2^-54, and a level below the
// subnormal doubles rounds to 0.
TEST(ConfidenceLevelTest, LevelsCloseToZeroHoldAlphaRoundedToOne) {
    const auto tiny = ReadConfidenceLevel(".00000000000000001");
    ASSERT_TRUE(tiny);
    EXPECT_EQ(tiny->level, 1e-17);
    EXPECT_EQ(tiny->alpha, 1.0);
    EXPECT_EQ(tiny->z, 1.2533141373155002e-17);  // 1.25331413731550025120...e-17 (mpmath)
    const auto smallest = ReadConfidenceLevel("1e-100000");
    ASSERT_TRUE(smallest);
    EXPECT_EQ(smallest->alpha, 1.0);
    EXPECT_EQ(smallest->level, 0.0);
    EXPECT_EQ(smallest->z, 0.0);
}

// An alpha is read the same way: its level is the exact complement, and in
// extended precision it is the decimal rounded once.
TEST(SignificanceLevelTest, AlphaAsWritten) {
    const auto alpha = ReadSignificanceLevel("0.05");
    ASSERT_TRUE(alpha);
    EXPECT_EQ(*alpha, 0.05L);
    EXPECT_EQ(*ReadSignificanceLevel("5e-2"), 0.05L);
    EXPECT_EQ(*ReadSignificanceLevel(".05"), 0.05L);
    EXPECT_EQ(*ReadSignificanceLevel("1e-19"), 1e-19L);
    EXPECT_EQ(*ReadSignificanceLevel("0.9999999999999999999"), 0.9999999999999999999L);
}

// One limit for alpha in both readers: the smallest normal double, as the
// messages name it. A level whose 1 - L is that alpha is taken exactly when
// that alpha is; a decimal just below that rounds up to it is taken too.
TEST(LevelLimitTest, BothReadersHoldAlphaToTheSmallestNormalDouble) {
    const std::string smallest(kSmallestAlphaText);
    const struct {
        std::string alpha;
        bool taken;
    } cases[] = {
        {smallest, true},
        {"2.2250738585072013e-308", true},  // rounds to the smallest normal double
        {"2.225073858507201e-308", false},  // rounds to the subnormal below it
        {"1e-308", false},
        {"1e-4000", false},
        {"1e-300", true},
    };
    for (const auto& c : cases) {
        const auto alpha = ReadSignificanceLevel(c.alpha);
        EXPECT_EQ(alpha.ok(), c.taken) << c.alpha;
        if (!alpha) {
            EXPECT_EQ(alpha.error().kind, LevelError::TooCloseToOne) << c.alpha;
        }
        // The level 1 - alpha written out: "0.99..." with alpha's digits complemented.
        const auto mantissa = c.alpha.substr(0, c.alpha.find('e'));
        const int exponent = std::stoi(c.alpha.substr(c.alpha.find('e') + 1));
        std::string digits;
        for (char d : mantissa)
            if (d != '.') digits += d;
        const std::string decimal = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        std::string level = decimal;  // 1 - alpha = 0.(10^k - digits) over k places
        for (char& d : level) d = static_cast<char>('9' - (d - '0'));
        for (std::size_t i = level.size(); i-- > 0;) {
            if (level[i] != '9') {
                ++level[i];
                break;
            }
            level[i] = '0';
        }
        const auto confidence = ReadConfidenceLevel("0." + level);
        EXPECT_EQ(confidence.ok(), c.taken) << "0." << level;
        if (confidence) {
            EXPECT_EQ(confidence->alpha, std::stod(c.alpha)) << c.alpha;
        }
    }
}

TEST(LevelLimitTest, MessagesNameTheTextAndWhatIsWanted) {
    const struct {
        bool confidence;
        const char* text;
        LevelError kind;
        const char* message;
    } cases[] = {
        {true, "1", LevelError::NotBetweenZeroAndOne, "invalid level '1': a number strictly between 0 and 1, like 0.95"},
        {true, "0.95\x1b[2J", LevelError::NotBetweenZeroAndOne,
         "invalid level '0.95\\x1b[2J': a number strictly between 0 and 1, like 0.95"},
        {true, "0.99999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
               "99999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
               "99999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
               "9999999999999999999999",
         LevelError::TooCloseToOne, nullptr},
        {false, "0", LevelError::NotBetweenZeroAndOne, "invalid alpha '0': a number strictly between 0 and 1, like 0.05"},
        {false, "1e-308", LevelError::TooCloseToOne,
         "alpha '1e-308' is too small: it must be at least 2.2250738585072014e-308"},
    };
    for (const auto& c : cases) {
        const LevelProblem problem = c.confidence ? ReadConfidenceLevel(c.text).error() : ReadSignificanceLevel(c.text).error();
        EXPECT_EQ(problem.kind, c.kind) << c.text;
        const std::string wanted = c.message ? c.message
                                             : "level '" + std::string(c.text) +
                                                   "' is too close to 1: 1 - L must be at least 2.2250738585072014e-308";
        EXPECT_EQ(problem.message, wanted);
    }
}

TEST(LevelFormsTest, ReadsOnlyWholeNumbersStrictlyBetweenZeroAndOne) {
    for (const char* text : {"0.95", "9.5e-1", ".95", "0.5", "1e-300", "0.95e0", "95e-2", "0.950000"}) {
        EXPECT_TRUE(ReadConfidenceLevel(text)) << text;
        EXPECT_TRUE(ReadSignificanceLevel(text)) << text;
    }
    for (const char* text : {"", "0", "1", "1.0", "-0.5", "1.5", "95", "0.95x", " 0.95", "0.95 ", "0,95", "nan", "inf",
                             "0x1p-1", "+0.5", "0.5e", "1e-99999999", ".", "five", "-0.05"}) {
        EXPECT_FALSE(ReadConfidenceLevel(text)) << text;
        EXPECT_FALSE(ReadSignificanceLevel(text)) << text;
    }
}

}  // namespace
}  // namespace brokval::input
