#pragma once

#include "stats/method_settings.h"
#include "stats/two_groups.h"

namespace brokval::stats {

// Large-sample tests of p1 = p2 besides Pearson's; both groups observed.
// Each p is two-sided, or one-sided as `alternative` says, from the signed
// root of the statistic (positive where p1 > p2).

// Pearson's chi-square with the factor (N - 1) / N (Campbell 2007):
// (N - 1) D^2 / (n1 n2 m1 m2), D = x1 n2 - x2 n1. NA when every observation
// falls in one category.
double ChiSquareNMinusOneP(const TwoGroups& g, Alternative alternative);

// The likelihood-ratio statistic G^2 = 2 sum O log(O / E) over the four
// cells (a cell with O = 0 adds 0), against chi-square with one degree of
// freedom. NA when every observation falls in one category.
struct LikelihoodRatioTest {
    double g2 = kNotAvailable;
    double p = kNotAvailable;
};
LikelihoodRatioTest ComputeLikelihoodRatioTest(const TwoGroups& g, Alternative alternative);

// (p1 - p2) / sqrt(p1 q1 / n1 + p2 q2 / n2) against the standard normal. NA
// when every observation falls in one category; +-Inf with p 0 (or 1 on the
// other side) at complete separation, where the standard error is 0.
struct UnpooledZTest {
    double z = kNotAvailable;
    double p = kNotAvailable;
};
UnpooledZTest ComputeUnpooledZTest(const TwoGroups& g, Alternative alternative);

}  // namespace brokval::stats
