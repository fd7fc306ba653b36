// The exact unconditional tests' rejection regions against the columns
// themselves: an outcome is rejected exactly when its column p is at most
// alpha, with the Berger-Boos variants, whose p does not follow the
// ordering across margins, and both sides; and the size limit.
#include "planning/unconditional_power.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "planning/methods.h"
#include "planning/sample_size.h"
#include "stats/unconditional_tests.h"

namespace brokval::planning {
namespace {

using stats::UnconditionalStatistic;

struct RegionCase {
    GroupSizes n;
    Alternative alternative;
    long double alpha;
};

using ColumnP = double (*)(const stats::TwoGroups&, const stats::MethodSettings&);

struct TestOfColumn {
    const char* name;
    UnconditionalTest test;
    ColumnP column;
};

constexpr TestOfColumn kTests[] = {
    {"p_ss", {UnconditionalStatistic::PooledZ, false}, stats::SuissaShusterP},
    {"p_ss_bb", {UnconditionalStatistic::PooledZ, true}, stats::SuissaShusterBergerBoosP},
    {"p_boschloo", {UnconditionalStatistic::FisherP, false}, stats::BoschlooP},
    {"p_boschloo_bb", {UnconditionalStatistic::FisherP, true}, stats::BoschlooBergerBoosP},
};

TEST(UnconditionalPowerTest, RegionIsTheOutcomesWhoseColumnPIsAtMostAlpha) {
    // Unequal groups (no mirror symmetry between them), a group of one, a
    // level where the Berger-Boos interval matters (0.001 leaves little
    // beside gamma) and one above gamma by far; at 10 against 45 and 40
    // against 6 the corrected Suissa-Shuster test rejects some 20 outcomes
    // more than the uncorrected one, in the margins whose interval misses
    // the peak.
    const RegionCase cases[] = {
        {{17, 23}, Alternative::TwoSided, 0.05L}, {{17, 23}, Alternative::Greater, 0.05L},
        {{23, 17}, Alternative::Less, 0.01L},     {{30, 30}, Alternative::TwoSided, 0.001L},
        {{1, 40}, Alternative::TwoSided, 0.1L},   {{12, 5}, Alternative::Greater, 0.2L},
        {{10, 45}, Alternative::TwoSided, 0.01L}, {{40, 6}, Alternative::Greater, 0.05L},
    };
    for (const RegionCase& c : cases) {
        const TestLevel level = MakeTestLevel(c.alpha, c.alternative);
        stats::MethodSettings settings(stats::MakeConfidenceLevel(0.95L), c.alternative);
        for (const TestOfColumn& t : kTests) {
            const UnconditionalRegion region(c.n, t.test, level);
            std::int64_t rejected = 0;
            for (std::int64_t y1 = 0; y1 <= c.n.n1; ++y1) {
                for (std::int64_t y2 = 0; y2 <= c.n.n2; ++y2) {
                    const double p = t.column({y1, c.n.n1, y2, c.n.n2}, settings);
                    rejected += region.Rejects(y1, y2);
                    if (std::fabs(p - static_cast<double>(c.alpha)) <= 1e-9 * c.alpha) continue;  // a tie by rounding
                    EXPECT_EQ(region.Rejects(y1, y2), p <= c.alpha)
                        << t.name << " at " << y1 << "/" << c.n.n1 << " vs " << y2 << "/" << c.n.n2 << ": p " << p
                        << ", alpha " << static_cast<double>(c.alpha) << ", " << AlternativeName(c.alternative);
                }
            }
            // The level is reachable at these sizes: a region of none would pass vacuously.
            if (c.alpha >= 0.01L) {
                EXPECT_GT(rejected, 0) << t.name << " " << c.n.n1 << "/" << c.n.n2;
            }
        }
    }
}

// Sizes where the four tests part: the corrected tests reach the power
// sooner at 0.1 against 0.5 (less, 0.01), Boschloo's before or after
// Suissa-Shuster's. Pinned from this search; the reference table holds the
// small ones found independently.
TEST(UnconditionalPowerTest, SampleSizesWhereTheTestsDiffer) {
    struct Case {
        const char* method;
        Proportions p;
        double target;
        const char* ratio;
        Alternative alternative;
        long double alpha;
        GroupSizes expected;
    };
    const Case cases[] = {
        {"suissa_shuster", {0.15, 0.55}, 0.8, "1", Alternative::TwoSided, 0.05L, {23, 23}},
        {"boschloo", {0.15, 0.55}, 0.8, "1", Alternative::TwoSided, 0.05L, {22, 22}},
        {"boschloo_bb", {0.15, 0.55}, 0.8, "1", Alternative::TwoSided, 0.05L, {22, 22}},
        {"suissa_shuster", {0.1, 0.5}, 0.7, "2", Alternative::Less, 0.01L, {18, 36}},
        {"suissa_shuster_bb", {0.1, 0.5}, 0.7, "2", Alternative::Less, 0.01L, {17, 34}},
        {"boschloo", {0.1, 0.5}, 0.7, "2", Alternative::Less, 0.01L, {16, 32}},
        {"suissa_shuster_bb", {0.3, 0.8}, 0.75, "0.5", Alternative::TwoSided, 0.1L, {16, 8}},
        {"boschloo", {0.3, 0.8}, 0.75, "0.5", Alternative::TwoSided, 0.1L, {17, 9}},
        {"boschloo_bb", {0.6, 0.2}, 0.8, "1", Alternative::Greater, 0.05L, {19, 19}},
        {"suissa_shuster_bb", {0.6, 0.2}, 0.8, "1", Alternative::Greater, 0.05L, {20, 20}},
    };
    for (const Case& c : cases) {
        const TestLevel level = MakeTestLevel(c.alpha, c.alternative);
        const SampleSize found = FindSampleSize(*FindPlanningMethod(c.method), c.p, c.target, *SizeRatio::Parse(c.ratio), level);
        ASSERT_EQ(found.outcome, SampleSizeOutcome::Found) << c.method;
        EXPECT_EQ(found.sizes.n1, c.expected.n1) << c.method << " " << c.p.p1 << " vs " << c.p.p2;
        EXPECT_EQ(found.sizes.n2, c.expected.n2) << c.method << " " << c.p.p1 << " vs " << c.p.p2;
    }
}

TEST(UnconditionalPowerTest, NotAvailableBeyondTheLimit) {
    const TestLevel level = MakeTestLevel(0.05L, Alternative::TwoSided);
    for (const char* name : {"suissa_shuster", "suissa_shuster_bb", "boschloo", "boschloo_bb"}) {
        const PlanningMethod& method = *FindPlanningMethod(name);
        EXPECT_EQ(method.largestGroup, kUnconditionalPowerLargestGroup);
        EXPECT_TRUE(std::isnan(method.power({0.3, 0.5}, {kUnconditionalPowerLargestGroup + 1, 10}, level))) << name;
        EXPECT_TRUE(std::isnan(method.power({0.3, 0.5}, {10, kUnconditionalPowerLargestGroup + 1}, level))) << name;
        EXPECT_FALSE(std::isnan(method.power({0.3, 0.5}, {10, 10}, level))) << name;
    }
}

}  // namespace
}  // namespace brokval::planning
