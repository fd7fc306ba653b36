#include "calc/interval_statistics.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace brokval {
namespace {

std::uint64_t BitsOf(double value) { return std::bit_cast<std::uint64_t>(value); }

constexpr std::uint64_t kNegativeNaN = 0xFFF8000000000000;     // what 0/0 gives
constexpr std::uint64_t kDomainErrorNaN = 0x7FF8002000000000;  // what the square root hands back
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Counted {
    int reports = 0;
    SqrtDomainReport Report() {
        return [this] { ++reports; };
    }
};

TEST(IntervalStatisticsTest, ZIsTheDoubleNearest196) { EXPECT_EQ(BitsOf(kZ), 0x3FFF5C28F5C28F5Cu); }

TEST(IntervalStatisticsTest, TypicalUse) {
    Counted counted;
    const IntervalStatistics s = ComputeIntervalStatistics({40, 30, 60, 70, 100, 100}, counted.Report());
    EXPECT_EQ(counted.reports, 0);
    EXPECT_EQ(s.p1, 0.4);
    EXPECT_EQ(s.p2, 0.3);
    EXPECT_NEAR(s.se1, 0.0489897948556635, 1e-15);
    // The exact difference of the two stored proportions, not 0.1.
    EXPECT_EQ(BitsOf(s.diff), 0x3FB999999999999Cu);
    EXPECT_EQ(s.pPooled, 0.35);
    EXPECT_NEAR(s.seDiff, 0.0674536878161602, 1e-15);
    EXPECT_NEAR(s.sd, 0.4743416490252569, 1e-15);
    EXPECT_NEAR(s.d, 0.2108185106778920, 1e-15);

    const DisplayedInterval g1 = Group1Interval(s);
    EXPECT_NEAR(g1.halfWidth, 0.0960199979, 1e-10);
    EXPECT_NEAR(g1.lower, 0.3039800020, 1e-10);
    EXPECT_NEAR(g1.upper, 0.4960199979, 1e-10);
    const DisplayedInterval difference = DifferenceInterval(s);
    EXPECT_NEAR(difference.lower, -0.0322092281, 1e-10);
    EXPECT_NEAR(difference.upper, 0.2322092281, 1e-10);
}

TEST(IntervalStatisticsTest, ProportionsOfZeroAndOneHaveNoSpread) {
    Counted counted;
    const IntervalStatistics s = ComputeIntervalStatistics({0, 9, 20, 0, 20, 9}, counted.Report());
    EXPECT_EQ(counted.reports, 0);
    for (const DisplayedInterval& interval : {Group1Interval(s), Group2Interval(s)}) EXPECT_EQ(interval.halfWidth, 0);
    EXPECT_EQ(Group1Interval(s).lower, 0);
    EXPECT_EQ(Group1Interval(s).upper, 0);
    EXPECT_EQ(Group2Interval(s).lower, 1);
    EXPECT_EQ(Group2Interval(s).upper, 1);
    EXPECT_EQ(s.sd, 0);
    EXPECT_EQ(s.d, -kInf);
}

TEST(IntervalStatisticsTest, PooledProportionOfZeroGivesTheDifferenceNoSpread) {
    const IntervalStatistics s = ComputeIntervalStatistics({0, 0, 5, 7, 5, 7}, nullptr);
    EXPECT_EQ(s.pPooled, 0);
    EXPECT_EQ(s.seDiff, 0);
    EXPECT_EQ(DifferenceInterval(s).lower, s.diff);
    EXPECT_EQ(DifferenceInterval(s).upper, s.diff);
}

struct CohensDCase {
    CountTable table;
    std::uint64_t dBits;
};

class CohensDOfNoSpreadTest : public ::testing::TestWithParam<CohensDCase> {};

TEST_P(CohensDOfNoSpreadTest, DividesWithoutAReport) {
    Counted counted;
    const IntervalStatistics s = ComputeIntervalStatistics(GetParam().table, counted.Report());
    EXPECT_EQ(counted.reports, 0);
    EXPECT_EQ(s.sd, 0);
    EXPECT_EQ(BitsOf(s.d), GetParam().dBits);
}

INSTANTIATE_TEST_SUITE_P(SdOfZero, CohensDOfNoSpreadTest,
                         ::testing::Values(CohensDCase{{10, 0, 0, 5, 10, 5}, BitsOf(kInf)},
                                           CohensDCase{{0, 5, 10, 0, 10, 5}, BitsOf(-kInf)},
                                           CohensDCase{{10, 5, 0, 0, 10, 5}, kNegativeNaN},
                                           CohensDCase{{0, 0, 10, 5, 10, 5}, kNegativeNaN}));

TEST(IntervalStatisticsTest, GroupTotalOfZero) {
    Counted counted;
    const IntervalStatistics s = ComputeIntervalStatistics({0, 3, 0, 7, 0, 10}, counted.Report());
    EXPECT_EQ(BitsOf(s.p1), kNegativeNaN);
    EXPECT_EQ(BitsOf(s.se1), kDomainErrorNaN);
    EXPECT_TRUE(std::isnan(s.diff));
    EXPECT_EQ(BitsOf(s.sd), kDomainErrorNaN);
    EXPECT_TRUE(std::isnan(s.d));
    EXPECT_EQ(s.pPooled, 0.3);
    EXPECT_EQ(s.seDiff, kInf);  // pooled proportion strictly inside (0, 1)
    EXPECT_EQ(counted.reports, 2);
}

TEST(IntervalStatisticsTest, GroupTotalOfZeroWithPooledProportionAtTheEdge) {
    Counted counted;
    const IntervalStatistics s = ComputeIntervalStatistics({0, 0, 0, 7, 0, 7}, counted.Report());
    EXPECT_EQ(s.pPooled, 0);
    EXPECT_EQ(BitsOf(s.seDiff), kDomainErrorNaN);  // 0 x infinity
    EXPECT_EQ(counted.reports, 3);
}

TEST(IntervalStatisticsTest, BothTotalsZeroReportFourTimes) {
    Counted counted;
    const IntervalStatistics s = ComputeIntervalStatistics({0, 0, 0, 0, 0, 0}, counted.Report());
    EXPECT_EQ(counted.reports, 4);
    EXPECT_EQ(BitsOf(s.p1), kNegativeNaN);
    EXPECT_EQ(BitsOf(s.p2), kNegativeNaN);
    EXPECT_EQ(BitsOf(s.seDiff), kDomainErrorNaN);
}

// Totals near the 32-bit limit: the sums must not wrap.
TEST(IntervalStatisticsTest, LargestTotalsDoNotOverflow) {
    Counted counted;
    const IntervalStatistics s =
        ComputeIntervalStatistics({2147483647, 2147483646, 0, 1, 2147483647, 2147483647}, counted.Report());
    EXPECT_EQ(counted.reports, 0);
    EXPECT_EQ(s.p1, 1.0);
    EXPECT_GT(s.pPooled, 0.999999999);
    EXPECT_LE(s.pPooled, 1.0);
    EXPECT_TRUE(std::isfinite(s.sd) && s.sd > 0);
    EXPECT_GT(s.d, 0);
}

TEST(SquareRootTest, Domain) {
    Counted counted;
    EXPECT_EQ(BitsOf(static_cast<double>(SquareRoot(-0.0, counted.Report()))), BitsOf(-0.0));
    EXPECT_EQ(BitsOf(static_cast<double>(SquareRoot(0.0, counted.Report()))), 0u);
    EXPECT_EQ(static_cast<double>(SquareRoot(kInf, counted.Report())), kInf);
    EXPECT_EQ(BitsOf(static_cast<double>(SquareRoot(std::bit_cast<double>(0x7FF8000000000123ull), counted.Report()))),
              0x7FF8000000000123u);
    EXPECT_EQ(static_cast<double>(SquareRoot(0.0024, counted.Report())), std::sqrt(0.0024));
    EXPECT_EQ(counted.reports, 0);
    for (double bad : {-1.0, -kInf, std::bit_cast<double>(kNegativeNaN), -5e-324})
        EXPECT_EQ(BitsOf(static_cast<double>(SquareRoot(bad, counted.Report()))), kDomainErrorNaN);
    EXPECT_EQ(counted.reports, 4);
}

}  // namespace
}  // namespace brokval
