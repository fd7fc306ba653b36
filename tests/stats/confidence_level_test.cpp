#include "stats/confidence_level.h"

#include <gtest/gtest.h>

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
    };
    for (const auto& c : cases) {
        const std::optional<ConfidenceLevel> level = ParseConfidenceLevel(c.level);
        ASSERT_TRUE(level) << c.level;
        EXPECT_EQ(level->z, c.z) << c.level;
        EXPECT_EQ(level->alpha, c.alpha) << c.level;
    }
}

// Very close to 1 the level's last extended bit shows in 1 - L, but z stays
// far inside the accuracy of every interval.
TEST(ConfidenceLevelTest, QuantileCloseToOne) {
    const std::optional<ConfidenceLevel> level = ParseConfidenceLevel("0.999999999");
    ASSERT_TRUE(level);
    EXPECT_NEAR(level->z, 6.1094102048693975, 6.1094102048693975 * 1e-12);
    EXPECT_NEAR(level->alpha, 1e-9, 1e-9 * 1e-10);
}

TEST(ConfidenceLevelTest, ReadsOnlyWholeNumbersStrictlyBetweenZeroAndOne) {
    for (const char* text : {"0.95", "9.5e-1", ".95", "0.5", "1e-300"})
        EXPECT_TRUE(ParseConfidenceLevel(text)) << text;
    for (const char* text : {"", "0", "1", "1.0", "-0.5", "1.5", "95", "0.95x", " 0.95", "0,95", "nan", "inf",
                             "0x1p-1", "+0.5", "0.99999999999999999999999"})
        EXPECT_FALSE(ParseConfidenceLevel(text)) << text;
}

}  // namespace
}  // namespace brokval::stats
