#include "stats/confidence_level.h"

#include <gtest/gtest.h>

#include <string>

namespace brokval::stats {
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
        const std::optional<ConfidenceLevel> level = ParseConfidenceLevel(c.level);
        ASSERT_TRUE(level) << c.level;
        EXPECT_EQ(level->z, c.z) << c.level;
        EXPECT_EQ(level->alpha, c.alpha) << c.level;
    }
}

// The level rounds to 1 long before alpha does; only an alpha below the
// smallest normal double is refused, and said so.
TEST(ConfidenceLevelTest, LevelsCloseToOne) {
    const LevelParse twentyThreeNines = ReadConfidenceLevel("0.99999999999999999999999");
    ASSERT_TRUE(twentyThreeNines.level);
    EXPECT_EQ(twentyThreeNines.level->alpha, 1e-23);
    EXPECT_EQ(twentyThreeNines.level->level, 1.0);
    const LevelParse tooClose = ReadConfidenceLevel("0." + std::string(310, '9'));
    EXPECT_FALSE(tooClose.level);
    EXPECT_EQ(tooClose.error, LevelError::TooCloseToOne);
    EXPECT_TRUE(ReadConfidenceLevel("0." + std::string(307, '9')).level);
}

// An alpha is read the same way, its level the exact complement.
TEST(ConfidenceLevelTest, SignificanceLevelsAsWritten) {
    const LevelParse alpha = ReadSignificanceLevel("0.05");
    ASSERT_TRUE(alpha.level);
    EXPECT_EQ(alpha.level->alpha, 0.05);
    EXPECT_EQ(alpha.level->z, 1.9599639845400543);
    EXPECT_EQ(ReadSignificanceLevel("1e-19").level->z, 9.088950100825436);
    EXPECT_FALSE(ReadSignificanceLevel("1").level);
    EXPECT_FALSE(ReadSignificanceLevel("0").level);
}

TEST(ConfidenceLevelTest, ReadsOnlyWholeNumbersStrictlyBetweenZeroAndOne) {
    for (const char* text : {"0.95", "9.5e-1", ".95", "0.5", "1e-300"})
        EXPECT_TRUE(ParseConfidenceLevel(text)) << text;
    for (const char* text : {"", "0", "1", "1.0", "-0.5", "1.5", "95", "0.95x", " 0.95", "0,95", "nan", "inf",
                             "0x1p-1", "+0.5", "0.5e", "1e-99999999", "."})
        EXPECT_FALSE(ParseConfidenceLevel(text)) << text;
}

}  // namespace
}  // namespace brokval::stats
