#include "planning/size_ratio.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "planning/design.h"

namespace brokval::planning {
namespace {

struct Case {
    std::string ratio;
    std::int64_t n1;
    std::optional<std::int64_t> n2;  // ceil(ratio n1), nothing beyond 2^31 - 1
};

// The ceiling of the decimal as written: binary 1.1 times 10 rounds to
// 11.000000000000002, whose ceiling would be 12.
TEST(SizeRatioTest, SecondGroupIsTheExactCeilingOfTheDecimal) {
    const std::vector<Case> cases = {
        {"1", 77, 77},
        {"1.1", 10, 11},
        {"1.1", 11, 13},
        {"0.1", 30, 3},
        {"0.3", 10, 3},
        {"2.5", 3, 8},
        {"1.5e1", 2, 30},
        {"150e-2", 4, 6},
        {"0.001", 1, 1},
        {"1e-300", 2147483647, 1},
        {"0.33333333333333333333333333", 3, 1},
        {"0.33333333333333333333333333", 300000000, 100000000},
        {"2", 1073741823, 2147483646},
        {"2", 1073741824, std::nullopt},
        {"1e10", 1, std::nullopt},
        {"2147483647", 1, 2147483647},
        {"2147483647.0000001", 1, std::nullopt},
        {"1e300", 1, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<SizeRatio> ratio = SizeRatio::Parse(c.ratio);
        ASSERT_TRUE(ratio) << c.ratio;
        EXPECT_EQ(ratio->SecondGroupSize(c.n1, kLargestGroupSize), c.n2) << c.ratio << " times " << c.n1;
    }
}

TEST(SizeRatioTest, OnlyPositiveFiniteNumbersAreRatios) {
    for (const std::string text : {"0", "0.000", "-1", "+1", "inf", "nan", "", "1x", "0x10", "1e400", "1e-400", " 1"})
        EXPECT_FALSE(SizeRatio::Parse(text)) << text;
    EXPECT_EQ(SizeRatio::Parse("0.5")->value(), 0.5);
    EXPECT_EQ(SizeRatio().SecondGroupSize(5, kLargestGroupSize), 5);
}

}  // namespace
}  // namespace brokval::planning
