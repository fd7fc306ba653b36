#pragma once

#include "stats/confidence_level.h"
#include "stats/two_groups.h"

namespace brokval::stats {

// Baptista and Pike's (1977) exact conditional interval of the odds ratio:
// the odds ratios r that the conditional test with the probability ordering
// does not reject, p(r) > alpha, where p(r) sums P(X1 = k; r) over the k
// with P(X1 = k; r) <= P(X1 = x1; r) (Fisher's two-sided rule under r). The
// set can have holes; the interval is its outermost limits. 0 and Inf at
// the ends of the support, [0, Inf] when the margins leave only one table;
// both groups observed, NA otherwise.
Bounds BaptistaPikeOddsRatioInterval(const TwoGroups& g, const ConfidenceLevel& level);

// Its mid-p version: p(r) less P(X1 = x1; r) / 2. The odds ratios at which
// x1 is the most probable table are always inside (at a level below 1/2
// the mid-p alone could reject them).
Bounds BaptistaPikeMidPOddsRatioInterval(const TwoGroups& g, const ConfidenceLevel& level);

}  // namespace brokval::stats
