#pragma once

// Exact unconditional tests of p1 = p2: the p is the largest, over the
// common proportion pi, of the probability of the outcomes at least as
// extreme as the observed (stats/unconditional_rejection.h orders them),
// found by branch and bound on its Bernstein form
// (stats/unconditional_supremum.h), not on a grid. The side of the test is
// settings.alternative; both groups observed.

#include <cstdint>

#include "stats/method_settings.h"
#include "stats/two_groups.h"

namespace brokval::stats {

// The range of the common proportion a test's supremum is taken over: all
// of [0, 1], or with Berger and Boos' correction the 1 - gamma
// Clopper-Pearson interval of m of N observations in category 1; folded
// onto [0, 1/2] for a two-sided test, whose rejection probability is
// symmetric about 1/2.
struct NuisanceRange {
    long double lo = 0;
    long double hi = 1;
};
NuisanceRange SupremumRange(std::int64_t m, std::int64_t n, bool bergerBoos, double gamma, Alternative alternative);

// The largest group size the tests take; NA beyond it.
inline constexpr std::int64_t kUnconditionalTestLargestGroup = 5000;

// Suissa and Shuster's test (Barnard's with the pooled z): sup over [0, 1].
double SuissaShusterP(const TwoGroups& g, const MethodSettings& settings);
// The same with Berger and Boos' correction: the supremum over the
// 1 - gamma Clopper-Pearson interval of the pooled proportion, plus gamma,
// at most 1; gamma is settings.gamma.
double SuissaShusterBergerBoosP(const TwoGroups& g, const MethodSettings& settings);

// Boschloo's test: Fisher's p as the statistic.
double BoschlooP(const TwoGroups& g, const MethodSettings& settings);
double BoschlooBergerBoosP(const TwoGroups& g, const MethodSettings& settings);

}  // namespace brokval::stats
