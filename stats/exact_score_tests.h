#pragma once

// The exact unconditional score test of a measure at a null value V (Chan
// 1998): the p is the largest, over the nuisance parameter along the null's
// boundary, of the probability of the outcomes whose score statistic
// (stats/score_tests.h) is at least as extreme as the observed one. An
// outcome whose statistic is undefined (its variance 0) counts as 0.
//
// The boundary and its parameter u in [0, 1]:
// - rd: p2 from max(0, -V) to min(1, 1 - V), p1 = p2 + V;
// - rr: p2 from 0 to min(1, 1 / V), p1 = V p2;
// - or: odds(p2) = rho u / (1 - u) from 0 to infinity, odds(p1) = V odds(p2),
//   rho = V^(-n1 / N) to keep the weights below in range.
// Along the first two both p1 and p2 are linear in u, so the rejection
// probability is a polynomial of degree N in u; along the third it is that
// polynomial over the one of the whole outcome space, both with positive
// Bernstein coefficients. Either way it is a rational Bernstein form whose
// supremum stats/rational_bernstein_supremum.h finds by branch and bound.

#include <cstdint>
#include <optional>
#include <vector>

#include "stats/measure.h"
#include "stats/method_settings.h"
#include "stats/two_groups.h"

namespace brokval::stats {

// The largest group the exact score test takes as a column, and the
// intervals from it; NA beyond it. The test's Bernstein form costs about
// n1^2 n2 for rd and rr: a second at 500 a group.
inline constexpr std::int64_t kExactScoreLargestGroup = 500;
inline constexpr std::int64_t kExactScoreIntervalLargestGroup = 1000;

// The rejection probability's Bernstein values b_0 .. b_N in u and, for the
// odds ratio, its weights (empty for a polynomial).
struct BoundaryForm {
    std::vector<long double> values;
    std::vector<long double> weights;
};

// The outcomes at least as extreme as the observed under `alternative`,
// by the score statistic of `measure` at `nullValue`, as that form.
BoundaryForm ExactScoreBoundaryForm(const TwoGroups& g, Measure measure, long double nullValue,
                                    Alternative alternative);

// The p at the null value; both groups observed.
double ExactScoreP(const TwoGroups& g, Measure measure, long double nullValue, Alternative alternative);

// At the settings' measure, null value and alternative.
double ExactScoreTestP(const TwoGroups& g, const MethodSettings& settings);

// The two one-sided exact score tests of equivalence: the larger of the p
// of H0 measure <= lo against "greater" and of H0 measure >= hi against
// "less". NA without equivalence bounds.
double ExactTostScoreP(const TwoGroups& g, const MethodSettings& settings);

}  // namespace brokval::stats
