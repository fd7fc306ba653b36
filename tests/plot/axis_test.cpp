#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plot/axis.h"

namespace brokval::plot {
namespace {

struct TicksCase {
    Scale scale;
    std::vector<double> values;
    std::vector<double> ticks;
};

TEST(AxisTest, TicksAreRoundAndEncloseTheValuesAndNoEffect) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const std::vector<TicksCase> cases{
        // ratios: decades, then 1-2-5, then every digit, then even steps,
        // with the values over at least half the axis
        {Scale::Log, {0.05, 30}, {0.01, 0.1, 1, 10, 100}},
        {Scale::Log, {0.79, 1.58, 3.15}, {0.5, 1, 2, 5}},
        {Scale::Log, {1.2, 2.8}, {1, 2, 5}},
        {Scale::Log, {0.85, 1.3}, {0.8, 0.9, 1, 1.1, 1.2, 1.3}},
        {Scale::Log, {0.55, 0.95}, {0.5, 0.6, 0.7, 0.8, 0.9, 1}},
        {Scale::Log, {0.93, 1.12}, {0.9, 0.95, 1, 1.05, 1.1, 1.15}},
        // no effect is on the axis even when every value is above it
        {Scale::Log, {2.5, 40}, {1, 2, 5, 10, 20, 50}},
        // 0, Inf and values beyond 10^-4 and 10^4 do not stretch the axis
        {Scale::Log, {0, kInf, 1e-9, 3e5, 0.5, 2}, {0.5, 1, 2}},
        {Scale::Log, {1e-4, 1e4}, {1e-4, 1e-3, 0.01, 0.1, 1, 10, 100, 1e3, 1e4}},
        // differences: 1-2-5 steps through 0
        {Scale::Linear, {-0.12, 0.31}, {-0.2, -0.1, 0, 0.1, 0.2, 0.3, 0.4}},
        {Scale::Linear, {0.02, 0.09}, {0, 0.02, 0.04, 0.06, 0.08, 0.1}},
        {Scale::Linear, {-1, 1}, {-1, -0.5, 0, 0.5, 1}},
        // nothing but no effect
        {Scale::Linear, {0, std::nan("")}, {-0.6, -0.4, -0.2, 0, 0.2, 0.4, 0.6}},
    };
    for (const TicksCase& c : cases) {
        const Axis axis = MakeAxis(c.scale, c.values, 100, 300);
        ASSERT_EQ(axis.ticks.size(), c.ticks.size()) << c.values[0] << " .. " << c.values[1];
        for (std::size_t i = 0; i < c.ticks.size(); ++i)
            EXPECT_NEAR(axis.ticks[i], c.ticks[i], 1e-12) << c.values[0] << " .. " << c.values[1];
        EXPECT_EQ(axis.lo, axis.ticks.front());
        EXPECT_EQ(axis.hi, axis.ticks.back());
    }
}

TEST(AxisTest, PositionsFollowTheScale) {
    const Axis log = MakeAxis(Scale::Log, {0.05, 30}, 100, 300);  // 0.01 .. 100
    EXPECT_DOUBLE_EQ(log.Position(0.01), 100);
    EXPECT_DOUBLE_EQ(log.Position(1), 200);
    EXPECT_DOUBLE_EQ(log.Position(100), 300);
    EXPECT_NEAR(log.Position(10), 250, 1e-9);
    EXPECT_NEAR(log.Position(std::sqrt(10.0)), 225, 1e-9);
    const Axis linear = MakeAxis(Scale::Linear, {-1, 1}, 100, 300);
    EXPECT_DOUBLE_EQ(linear.Position(0), 200);
    EXPECT_DOUBLE_EQ(linear.Position(-0.5), 150);
    EXPECT_TRUE(linear.Contains(1));
    EXPECT_FALSE(linear.Contains(1.0000001));
}

}  // namespace
}  // namespace brokval::plot
