#pragma once

#include "stats/confidence_level.h"
#include "stats/two_groups.h"

namespace brokval::stats {

// Inference on the odds ratio from the distribution of X1 given the
// margins (Fisher's noncentral hypergeometric). Both groups observed; NA
// otherwise.

// The conditional maximum likelihood estimate: the r with E[X1; r] = x1;
// 0 and Inf at the ends of the support, NA when the margins leave only one
// table.
double ConditionalMleOddsRatio(const TwoGroups& g);

// The exact conditional (Cornfield) interval: the r with
// P(X1 >= x1; r) = alpha/2 below and the r with P(X1 <= x1; r) = alpha/2
// above; 0 and Inf at the ends of the support, [0, Inf] when the margins
// leave only one table.
Bounds ExactConditionalOddsRatioInterval(const TwoGroups& g, const ConfidenceLevel& level);

// Its mid-p version (the conditional mid-p, or Cornfield mid-p, interval):
// the r with P(X1 > x1; r) + P(X1 = x1; r) / 2 = alpha/2 below and the r
// with P(X1 < x1; r) + P(X1 = x1; r) / 2 = alpha/2 above; the same ends.
Bounds MidPConditionalOddsRatioInterval(const TwoGroups& g, const ConfidenceLevel& level);

}  // namespace brokval::stats
