// The score intervals, the mid-p and the conditional odds ratio against the
// committed reference tables (tools/): 50-digit root searches and sums, and
// the peers statsmodels and R, each held to its own precision.
#include <gtest/gtest.h>

#include "column_references.h"
#include "stats/columns.h"

namespace brokval::stats {
namespace {

using testing::CheckAgainst;
using testing::OwnPrecision;
using testing::Tolerance;

// statsmodels works in double and stops its root search at brentq's
// default tolerances: at totals near 2^31 it keeps about 8 digits.
Tolerance StatsmodelsPrecision(std::size_t) { return {1e-8, 0.0}; }

// R finds the odds ratios with uniroot's default tolerance, 1.22e-4 on r or
// 1/r; epitools forms the mid-p as 1 minus a sum, so it is good to 1e-15
// absolutely.
Tolerance RPrecision(std::size_t column) {
    if (column == ColumnIndex("p_midp")) return {1e-12, 1e-15};
    return {0.0, 2 * 1.220703125e-4, true};
}

TEST(ScoreAndConditionalReferencesTest, ScoreBoundsAgreeWithFiftyDigitRootSearches) {
    CheckAgainst("reference_score.tsv", OwnPrecision);
}

TEST(ScoreAndConditionalReferencesTest, ConditionalValuesAgreeWithFiftyDigitSums) {
    CheckAgainst("reference_conditional.tsv", OwnPrecision);
}

TEST(ScoreAndConditionalReferencesTest, RatioScoreBoundsAgreeWithStatsmodels) {
    CheckAgainst("reference_statsmodels_score.tsv", StatsmodelsPrecision);
}

TEST(ScoreAndConditionalReferencesTest, ConditionalValuesAgreeWithRWithinItsRootTolerance) {
    CheckAgainst("reference_conditional_r.tsv", RPrecision);
}

}  // namespace
}  // namespace brokval::stats
