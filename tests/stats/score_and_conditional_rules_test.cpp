// The score and conditional statistics where a rule, not a formula, fixes
// the value (empty groups, zero cells, margins that leave one table), and
// the published values they must meet.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "stats/columns.h"
#include "stats/conditional_odds_ratio.h"
#include "stats/score_difference_interval.h"
#include "stats/score_odds_ratio_interval.h"
#include "stats/score_risk_ratio_interval.h"

namespace brokval::stats {
namespace {

constexpr double NA = kNotAvailable;
constexpr double kInf = std::numeric_limits<double>::infinity();

struct RuleCase {
    TwoGroups groups;
    const char* column;
    double expected;  // NA stands for any NaN
};

const RuleCase kRuleCases[] = {
    // A group without observations: every column NA.
    {{0, 0, 3, 10}, "mn_lo", NA},        {{4, 9, 0, 0}, "mee_hi", NA},       {{0, 0, 0, 0}, "rr_mn_lo", NA},
    {{0, 0, 3, 10}, "or_mn_hi", NA},     {{4, 9, 0, 0}, "p_midp", NA},       {{0, 0, 3, 10}, "or_cmle", NA},
    {{4, 9, 0, 0}, "or_exact_lo", NA},
    // The difference at -1 or 1 ends its interval there, and only then.
    {{10, 10, 0, 7}, "mn_hi", 1.0},      {{10, 10, 0, 7}, "mee_hi", 1.0},    {{0, 5, 9, 9}, "mn_lo", -1.0},
    {{0, 5, 9, 9}, "mee_lo", -1.0},
    // Risk ratio: 0 below at x1 = 0, Inf above at x2 = 0, both at x1 = x2 = 0.
    {{0, 10, 3, 10}, "rr_mn_lo", 0.0},   {{3, 10, 0, 10}, "rr_mn_hi", kInf}, {{0, 10, 0, 20}, "rr_mn_lo", 0.0},
    {{0, 10, 0, 20}, "rr_mn_hi", kInf},  {{0, 2147483647, 0, 1}, "rr_mn_hi", kInf},
    // Odds ratio: a zero cell below or above the ratio line; one table only.
    {{0, 10, 3, 10}, "or_mn_lo", 0.0},   {{3, 10, 7, 7}, "or_mn_lo", 0.0},   {{3, 10, 0, 10}, "or_mn_hi", kInf},
    {{10, 10, 7, 9}, "or_mn_hi", kInf},  {{0, 5, 0, 7}, "or_mn_lo", 0.0},    {{0, 5, 0, 7}, "or_mn_hi", kInf},
    {{5, 5, 7, 7}, "or_mn_lo", 0.0},     {{5, 5, 7, 7}, "or_mn_hi", kInf},
    {{0, 10, 3, 10}, "or_exact_lo", 0.0}, {{10, 10, 7, 9}, "or_exact_hi", kInf},
    {{0, 10, 3, 10}, "or_cmle", 0.0},    {{10, 10, 7, 9}, "or_cmle", kInf},
    {{0, 5, 0, 7}, "or_cmle", NA},       {{5, 5, 7, 7}, "or_cmle", NA},
    {{0, 5, 0, 7}, "or_exact_lo", 0.0},  {{5, 5, 7, 7}, "or_exact_hi", kInf},
    // One table only: the mid-p is exactly 1.
    {{0, 5, 0, 7}, "p_midp", 1.0},       {{5, 5, 7, 7}, "p_midp", 1.0},
    // The same table in both groups: P(X1 < x1) and P(X1 > x1) are equal.
    {{1, 2, 1, 2}, "p_midp", 1.0},
};

double ValueOf(const TwoGroups& groups, const char* name, long double level) {
    const std::size_t column = *FindColumn(name);
    ColumnSelection selection;
    selection.Add(column);
    ColumnValues values{};
    ComputeColumns(groups, MakeConfidenceLevel(level), selection, values);
    return values[column];
}

std::string Where(const RuleCase& c, long double level) {
    return std::string(c.column) + " of " + std::to_string(c.groups.x1) + "/" + std::to_string(c.groups.n1) +
           " vs " + std::to_string(c.groups.x2) + "/" + std::to_string(c.groups.n2) + " at " +
           std::to_string(static_cast<double>(level));
}

TEST(ScoreAndConditionalRulesTest, ExactValuesAtEveryLevel) {
    for (long double level : {0.9L, 0.95L, 0.99L})
        for (const RuleCase& c : kRuleCases) {
            ASSERT_TRUE(FindColumn(c.column)) << c.column;
            const double value = ValueOf(c.groups, c.column, level);
            if (std::isnan(c.expected))
                EXPECT_TRUE(std::isnan(value)) << Where(c, level) << " is " << value;
            else
                EXPECT_EQ(value, c.expected) << Where(c, level);
        }
}

// Where the Katz and Woolf intervals are NA (a zero cell), the score
// intervals are proper: finite, positive and around the estimate.
TEST(ScoreAndConditionalRulesTest, RatioIntervalsAreProperAtZeroCells) {
    const ConfidenceLevel level = MakeConfidenceLevel(0.95L);
    for (const TwoGroups& g : {TwoGroups{0, 10, 3, 10}, TwoGroups{10, 10, 3, 10}, TwoGroups{3, 10, 10, 10},
                               TwoGroups{1, 2, 0, 3}, TwoGroups{7, 7, 9, 9}}) {
        const Bounds rr = RiskRatioScoreInterval(g, level);
        const Bounds odds = OddsRatioScoreInterval(g, level);
        const double riskRatio = static_cast<double>(g.x1 * g.n2) / static_cast<double>(g.x2 * g.n1);
        EXPECT_TRUE(rr.lo <= riskRatio && riskRatio <= rr.hi) << g.x1 << '/' << g.n1 << " vs " << g.x2 << '/' << g.n2;
        EXPECT_TRUE(rr.lo < rr.hi && (rr.lo > 0 || g.x1 == 0) && (std::isfinite(rr.hi) || g.x2 == 0));
        EXPECT_TRUE(odds.lo < odds.hi) << g.x1 << '/' << g.n1 << " vs " << g.x2 << '/' << g.n2;
    }
}

// Values quoted for the methods' definitions: 0/10 against 0/20 (a proper
// interval at two zero counts) and 12/67 against 16/141, whose conditional
// estimate R's fisher.test gives as 1.6998141 (uniroot's tolerance) for the
// exact 1.6998966.
TEST(ScoreAndConditionalRulesTest, QuotedValues) {
    const ConfidenceLevel level = MakeConfidenceLevel(0.95L);
    const Bounds mn = MiettinenNurminenDifferenceInterval({0, 10, 0, 20}, level);
    EXPECT_NEAR(mn.lo, -0.16576, 5e-6);
    EXPECT_NEAR(mn.hi, 0.28438, 5e-6);
    // x1 = x2 = 0 has a closed form: z^2 k / (n + z^2 k), k = N / (N - 1).
    const double zk = level.z * level.z * 30.0 / 29.0;
    EXPECT_NEAR(mn.lo, -zk / (20 + zk), 1e-16);
    EXPECT_NEAR(mn.hi, zk / (10 + zk), 1e-16);
    const double cmle = ConditionalMleOddsRatio({12, 67, 16, 141});
    EXPECT_NEAR(cmle, 1.6998966, 5e-8);
    EXPECT_GT(std::fabs(cmle - 1.6998141), 8e-5);
}

}  // namespace
}  // namespace brokval::stats
