// Planning against a margin: the published designs in both orientations,
// the designs whose truth lies in H0, and the level of equivalence tests.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "planning/sample_size.h"

namespace brokval::planning {
namespace {

stats::Hypothesis Margin(stats::Measure measure, Alternative alternative, double null) {
    stats::Hypothesis h;
    h.measure = measure;
    h.alternative = alternative;
    h.nullValue = null;
    return h;
}

stats::Hypothesis Equivalence(stats::Measure measure, double lo, double hi) {
    stats::Hypothesis h;
    h.measure = measure;
    h.equivalence = stats::EquivalenceBounds{lo, hi};
    return h;
}

constexpr stats::Measure kRd = stats::Measure::RiskDifference;

SampleSize Search(std::string_view method, const Proportions& p, const TestLevel& level) {
    return FindSampleSize(*FindPlanningMethod(method), p, 0.8, SizeRatio(), level);
}

// Chow, Shao & Wang (2008), p. 90: non-inferiority of 0.85 against 0.65
// with a margin of 0.10, one-sided alpha 0.05: 25 a group for power 0.8,
// power 0.73 with 20 a group. Machin et al. (2009), p. 113: equivalence of
// 0.5 and 0.5 within 0.20, alpha 0.10 each side: 83 a group. Written with
// the groups the other way round, the design is the mirror image.
TEST(MarginDesignTest, PublishedDesignsInBothOrientations) {
    struct Published {
        Proportions p;
        stats::Hypothesis hypothesis;
        long double alpha;
        std::int64_t n;
    };
    const std::vector<Published> cases{
        {{0.85, 0.65}, Margin(kRd, Alternative::Greater, -0.1), 0.05L, 25},
        {{0.65, 0.85}, Margin(kRd, Alternative::Less, 0.1), 0.05L, 25},
        {{0.5, 0.5}, Equivalence(kRd, -0.2, 0.2), 0.10L, 83},
    };
    for (const Published& c : cases) {
        const SampleSize found = Search("wald", c.p, MakeTestLevel(c.alpha, c.hypothesis));
        ASSERT_EQ(found.outcome, SampleSizeOutcome::Found);
        EXPECT_EQ(found.sizes.n1, c.n) << c.p.p1;
        EXPECT_EQ(found.sizes.n2, c.n) << c.p.p1;
    }
    for (const Published& c : {cases[0], cases[1]}) {
        const double power = WaldMarginPower(c.p, {20, 20}, MakeTestLevel(c.alpha, c.hypothesis));
        EXPECT_NEAR(power, 0.73, 0.005) << c.p.p1;
    }
}

// A truth in H0 has nothing to detect: the wrong orientation of the
// published design, a truth on the null value, outside the equivalence
// margins, and p1 = p2 for the design of no difference.
TEST(MarginDesignTest, TruthInTheNullHasNothingToDetect) {
    struct Case {
        Proportions p;
        stats::Hypothesis hypothesis;
    };
    const std::vector<Case> cases{
        {{0.85, 0.65}, Margin(kRd, Alternative::Less, 0.1)},
        {{0.65, 0.85}, Margin(kRd, Alternative::Greater, -0.1)},
        {{0.6, 0.4}, Margin(stats::Measure::RiskRatio, Alternative::Greater, 1.5)},
        {{0.5, 0.5}, Margin(stats::Measure::OddsRatio, Alternative::TwoSided, 1.0)},
        {{0.5, 0.2}, Equivalence(kRd, -0.2, 0.2)},
        {{0.5, 0.5}, Equivalence(stats::Measure::RiskRatio, 1.1, 1.25)},
    };
    for (const Case& c : cases)
        for (const std::string_view method : {"wald", "score", "score_exact"})
            EXPECT_EQ(Search(method, c.p, MakeTestLevel(0.05L, c.hypothesis)).outcome, SampleSizeOutcome::NoDifference)
                << method << ' ' << c.p.p1 << " vs " << c.p.p2;
}

// Each of the two one-sided tests of equivalence is at alpha.
TEST(MarginDesignTest, EquivalenceTestsEachSideAtAlpha) {
    EXPECT_EQ(MakeTestLevel(0.1L, Equivalence(kRd, -0.2, 0.2)).z, 1.2815515655446004);  // 1.28155156554460081...
    EXPECT_EQ(MakeTestLevel(0.1L, Equivalence(kRd, -0.2, 0.2)).z, MakeTestLevel(0.1L, Alternative::Greater).z);
}

}  // namespace
}  // namespace brokval::planning
