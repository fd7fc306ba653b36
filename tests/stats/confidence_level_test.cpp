#include "stats/confidence_level.h"

#include <gtest/gtest.h>

namespace brokval::stats {
namespace {

// z to the last bit: the doubles nearest the 40-digit quantiles at
// 1 - (1 - L)/2 for the level L as read (the double, not its decimal text).
// R's qnorm(0.975) is one unit in the last place below, scipy's one above.
TEST(ConfidenceLevelTest, QuantileToTheLastBit) {
    const struct {
        double level;
        double z;
    } cases[] = {
        {0.9, 1.6448536269514729},       {0.95, 1.9599639845400538},  {0.99, 2.5758293035489004},
        {0.5, 0.6744897501960817},       {1e-10, 1.2533141373155003e-10},  // no 1 - alpha/2 formed
        {0.999999999, 6.109410209383449},
    };
    for (const auto& c : cases) {
        const ConfidenceLevel level = MakeConfidenceLevel(c.level);
        EXPECT_EQ(level.z, c.z) << c.level;
        EXPECT_EQ(level.alpha, 1 - c.level);
    }
}

TEST(ConfidenceLevelTest, ReadsOnlyWholeNumbersStrictlyBetweenZeroAndOne) {
    for (const char* text : {"0.95", "9.5e-1", ".95", "0.5", "1e-300"})
        EXPECT_TRUE(ParseConfidenceLevel(text)) << text;
    for (const char* text : {"", "0", "1", "1.0", "-0.5", "1.5", "95", "0.95x", " 0.95", "0,95", "nan", "inf",
                             "0x1p-1", "+0.5", "0.99999999999999999"})
        EXPECT_FALSE(ParseConfidenceLevel(text)) << text;
}

}  // namespace
}  // namespace brokval::stats
