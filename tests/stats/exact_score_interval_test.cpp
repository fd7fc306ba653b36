// Chan and Zhang's exact score intervals: against the exact score test they
// invert (each bound is where its one-sided p crosses alpha/2), and the
// ends of the measures' ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "column_references.h"
#include "stats/exact_score_interval.h"
#include "stats/exact_score_tests.h"

namespace brokval::stats {
namespace {

// Just inside a bound the one-sided exact test does not reject at
// alpha/2, a bisection step outside it does: the interval is the test's,
// also on tables too large for the reference's exact rationals.
TEST(ExactScoreIntervalTest, EachBoundIsWhereItsOneSidedTestCrossesHalfAlpha) {
    struct Case {
        TwoGroups g;
        Measure measure;
        long double level;
    };
    const Case cases[] = {
        {{40, 50, 30, 50}, Measure::RiskDifference, 0.95L}, {{3, 60, 9, 45}, Measure::RiskDifference, 0.9L},
        {{40, 50, 30, 50}, Measure::RiskRatio, 0.99L},      {{12, 25, 2, 30}, Measure::RiskRatio, 0.95L},
        {{40, 50, 30, 50}, Measure::OddsRatio, 0.95L},      {{1, 30, 7, 28}, Measure::OddsRatio, 0.9L},
    };
    for (const Case& c : cases) {
        const ConfidenceLevel level = MakeConfidenceLevel(c.level);
        const Bounds bounds = ExactScoreInterval(c.g, c.measure, level);
        const double halfAlpha = level.alpha / 2;
        // a step of twice the bisection's width outside, absolute or relative
        const auto outside = [&](double bound, int away) {
            return IsRatio(c.measure) ? bound * (1 + away * 2e-11) : bound + away * 2e-11;
        };
        const auto p = [&](double value, Alternative side) { return ExactScoreP(c.g, c.measure, value, side); };
        SCOPED_TRACE(::testing::Message() << MeasureName(c.measure) << " of " << c.g.x1 << '/' << c.g.n1 << " vs "
                                          << c.g.x2 << '/' << c.g.n2 << " at " << static_cast<double>(c.level));
        EXPECT_GT(p(bounds.lo, Alternative::Greater), halfAlpha);
        EXPECT_LE(p(outside(bounds.lo, -1), Alternative::Greater), halfAlpha);
        EXPECT_GT(p(bounds.hi, Alternative::Less), halfAlpha);
        EXPECT_LE(p(outside(bounds.hi, 1), Alternative::Less), halfAlpha);
    }
}

// Where the estimate is at an end of the range the bound is that end; a
// ratio without an estimate is [0, Inf]; an empty group NA.
TEST(ExactScoreIntervalTest, ReachesTheEndsOfTheRange) {
    struct Case {
        TwoGroups g;
        Measure measure;
        double lo;  // NaN: not an end
        double hi;
    };
    const double kFinite = NAN;
    const Case cases[] = {
        {{0, 5, 5, 5}, Measure::RiskDifference, -1, kFinite}, {{7, 7, 0, 9}, Measure::RiskDifference, kFinite, 1},
        {{0, 8, 3, 8}, Measure::RiskRatio, 0, kFinite},       {{4, 8, 0, 8}, Measure::RiskRatio, kFinite, INFINITY},
        {{0, 8, 0, 6}, Measure::RiskRatio, 0, INFINITY},      {{0, 8, 3, 8}, Measure::OddsRatio, 0, kFinite},
        {{5, 5, 2, 8}, Measure::OddsRatio, kFinite, INFINITY}, {{6, 6, 9, 9}, Measure::OddsRatio, 0, INFINITY},
    };
    const ConfidenceLevel level = MakeConfidenceLevel(0.95L);
    for (const Case& c : cases) {
        const Bounds bounds = ExactScoreInterval(c.g, c.measure, level);
        SCOPED_TRACE(::testing::Message() << MeasureName(c.measure) << " of " << c.g.x1 << '/' << c.g.n1 << " vs "
                                          << c.g.x2 << '/' << c.g.n2);
        if (std::isnan(c.lo)) EXPECT_GT(bounds.lo, IsRatio(c.measure) ? 0 : -1);
        else EXPECT_EQ(bounds.lo, c.lo);
        if (std::isnan(c.hi)) EXPECT_LT(bounds.hi, IsRatio(c.measure) ? INFINITY : 1);
        else EXPECT_EQ(bounds.hi, c.hi);
    }
    for (const Measure measure : kMeasures) {
        EXPECT_TRUE(std::isnan(ExactScoreInterval({0, 0, 3, 8}, measure, level).lo));
        EXPECT_TRUE(std::isnan(ExactScoreInterval({3, 8, 0, 0}, measure, level).hi));
    }
}

}  // namespace
}  // namespace brokval::stats
