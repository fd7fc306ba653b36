// The values fixed by rule rather than by formula: empty groups, counts of 0
// or n, one category only, complete separation, ratios of zeros. Exact, not
// within a tolerance.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "stats/columns.h"

namespace brokval::stats {
namespace {

constexpr double NA = kNotAvailable;
constexpr double kInf = std::numeric_limits<double>::infinity();

struct RuleCase {
    TwoGroups groups;
    std::size_t column;
    double expected;  // NA stands for any NaN
};

double ValueAt(const TwoGroups& groups, std::size_t column, long double level) {
    ColumnSelection selection;
    selection.Add(column);
    ColumnValues values{};
    ComputeColumns(groups, MakeConfidenceLevel(level), selection, values);
    return values[column];
}

const RuleCase kRuleCases[] = {
    // A group without observations: its own columns and every comparison NA.
    {{0, 0, 3, 10}, ColumnIndex("p1"), NA},          {{0, 0, 3, 10}, ColumnIndex("wilson1_lo"), NA},
    {{0, 0, 3, 10}, ColumnIndex("exact1_hi"), NA},   {{0, 0, 3, 10}, ColumnIndex("p2"), 0.3},
    {{0, 0, 3, 10}, ColumnIndex("diff"), NA},        {{0, 0, 3, 10}, ColumnIndex("wald_hi"), NA},
    {{0, 0, 3, 10}, ColumnIndex("newcombe_lo"), NA}, {{0, 0, 3, 10}, ColumnIndex("p_fisher"), NA},
    {{0, 0, 3, 10}, ColumnIndex("h"), NA},           {{4, 9, 0, 0}, ColumnIndex("or_hi"), NA},
    {{4, 9, 0, 0}, ColumnIndex("exact2_lo"), NA},    {{0, 0, 0, 0}, ColumnIndex("z"), NA},
    // x = 0 and x = n: the interval ends exactly at 0 and 1.
    {{0, 1, 1, 1}, ColumnIndex("wilson1_lo"), 0.0},  {{0, 1, 1, 1}, ColumnIndex("exact1_lo"), 0.0},
    {{0, 1, 1, 1}, ColumnIndex("wilson2_hi"), 1.0},  {{0, 1, 1, 1}, ColumnIndex("exact2_hi"), 1.0},
    {{0, 2147483647, 5, 5}, ColumnIndex("wilson1_lo"), 0.0}, {{0, 2147483647, 5, 5}, ColumnIndex("exact2_hi"), 1.0},
    // No variance: Wald is the point; the intervals stay inside [-1, 1].
    {{0, 5, 0, 7}, ColumnIndex("wald_lo"), 0.0},     {{0, 5, 0, 7}, ColumnIndex("wald_hi"), 0.0},
    {{5, 5, 0, 3}, ColumnIndex("wald_lo"), 1.0},     {{5, 5, 0, 5}, ColumnIndex("ac_hi"), 1.0},
    {{0, 5, 5, 5}, ColumnIndex("ac_lo"), -1.0},      {{0, 1, 1, 1}, ColumnIndex("newcombe_lo"), -1.0},
    // One category only: the large-sample tests NA, Fisher exactly 1.
    {{0, 5, 0, 7}, ColumnIndex("z"), NA},            {{0, 5, 0, 7}, ColumnIndex("p_z"), NA},
    {{5, 5, 7, 7}, ColumnIndex("p_yates"), NA},      {{0, 5, 0, 7}, ColumnIndex("p_fisher"), 1.0},
    {{5, 5, 7, 7}, ColumnIndex("p_fisher"), 1.0},
    // Yates' correction capped: |x1 n2 - x2 n1| <= N/2 gives exactly 1.
    {{5, 10, 5, 11}, ColumnIndex("p_yates"), 1.0},   {{1, 2, 0, 1}, ColumnIndex("p_yates"), 1.0},
    // Complete separation.
    {{10, 10, 0, 10}, ColumnIndex("h"), std::numbers::pi}, {{0, 25, 30, 30}, ColumnIndex("h"), -std::numbers::pi},
    {{0, 5, 0, 7}, ColumnIndex("h"), 0.0},           {{5, 5, 7, 7}, ColumnIndex("h"), 0.0},
    // Ratios of zeros.
    {{0, 10, 3, 10}, ColumnIndex("rr"), 0.0},        {{0, 10, 3, 10}, ColumnIndex("rr_lo"), NA},
    {{3, 10, 0, 10}, ColumnIndex("rr"), kInf},       {{3, 10, 0, 10}, ColumnIndex("rr_hi"), NA},
    {{0, 10, 0, 10}, ColumnIndex("rr"), NA},         {{10, 10, 7, 7}, ColumnIndex("rr"), 1.0},
    {{10, 10, 7, 7}, ColumnIndex("rr_lo"), 1.0},     {{10, 10, 7, 7}, ColumnIndex("rr_hi"), 1.0},
    {{0, 10, 3, 10}, ColumnIndex("or"), 0.0}, {{3, 10, 0, 10}, ColumnIndex("or"), kInf},
    {{10, 10, 7, 7}, ColumnIndex("or"), NA}, {{10, 10, 0, 7}, ColumnIndex("or"), kInf},
    {{3, 10, 7, 7}, ColumnIndex("or"), 0.0}, {{3, 10, 7, 7}, ColumnIndex("or_lo"), NA},
};

TEST(ZeroCountRulesTest, ExactValuesAtEveryLevel) {
    for (long double level : {0.9L, 0.95L, 0.99L})
        for (const RuleCase& c : kRuleCases) {
            const double value = ValueAt(c.groups, c.column, level);
            const std::string where = std::string(kColumns[c.column].name()) +
                                      " of " + std::to_string(c.groups.x1) + "/" + std::to_string(c.groups.n1) +
                                      " vs " + std::to_string(c.groups.x2) + "/" + std::to_string(c.groups.n2);
            if (std::isnan(c.expected))
                EXPECT_TRUE(std::isnan(value)) << where << " is " << value;
            else
                EXPECT_EQ(value, c.expected) << where << " at " << level;
        }
}

// Newcombe's interval exists wherever both groups are observed, also where
// both proportions are 0 or 1 and Wald collapses to a point.
TEST(ZeroCountRulesTest, NewcombeDefinedAtTheEnds) {
    for (const TwoGroups& g : {TwoGroups{0, 5, 0, 7}, TwoGroups{5, 5, 7, 7}, TwoGroups{0, 1, 1, 1}}) {
        const double lo = ValueAt(g, ColumnIndex("newcombe_lo"), 0.95);
        const double hi = ValueAt(g, ColumnIndex("newcombe_hi"), 0.95);
        EXPECT_TRUE(std::isfinite(lo) && std::isfinite(hi)) << g.x1 << "/" << g.n1 << " vs " << g.x2 << "/" << g.n2;
        EXPECT_LT(lo, hi);
        EXPECT_GE(lo, -1.0);
        EXPECT_LE(hi, 1.0);
    }
}

}  // namespace
}  // namespace brokval::stats
