#pragma once

#include "stats/confidence_level.h"
#include "stats/two_groups.h"

namespace brokval::stats {

// Intervals of a ratio formed on the log scale from the counts, as
// Fagerland, Lydersen and Laake define them. Both groups observed; NA
// otherwise.

// Risk ratio, adjusted log: Katz's interval with 1/2 added to x1, x2, n1 and
// n2 in the estimate and in the variance 1/x1 - 1/n1 + 1/x2 - 1/n2. Always
// finite; a single point when x1 = n1 and x2 = n2.
Bounds AdjustedLogRiskRatioInterval(const TwoGroups& g, double z);

// Risk ratio, inverse hyperbolic sine (Newcombe 2001): log(p1 / p2) -+
// 2 asinh(z / 2 sqrt(1/x1 - 1/n1 + 1/x2 - 1/n2)). At x1 = 0 the lower bound
// is 0 and the upper (z^2 / n1) / p2; at x2 = 0 the upper bound is Inf and
// the lower p1 / (z^2 / n2); both 0 and Inf when x1 = x2 = 0.
Bounds InverseSinhRiskRatioInterval(const TwoGroups& g, double z);

// Odds ratio, adjusted inverse hyperbolic sine (Fagerland and Newcombe
// 2013): the estimate with 0.45 added to every cell, the variance
// sum 1 / (cell + 0.25); log of the estimate -+ 2 asinh(z / 2 sqrt(variance)).
// Always finite.
Bounds AdjustedInverseSinhOddsRatioInterval(const TwoGroups& g, double z);

}  // namespace brokval::stats
