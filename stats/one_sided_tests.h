#pragma once

#include "stats/method_settings.h"
#include "stats/two_groups.h"

namespace brokval::stats {

// The one-sided versions of the tests of p1 = p2; both groups observed.
// "greater" finds p1 > p2, "less" p1 < p2. Each takes a one-sided
// alternative only.

// The normal tail of the pooled z on the alternative's side; NA when every
// observation falls in one category.
double PooledZOneSidedP(const TwoGroups& g, Alternative alternative);

// The same for the corrected z_c = sign(D) max(0, |D| - N/2) sqrt(N / (n1 n2 m1 m2)),
// D = x1 n2 - x2 n1: 1/2 where the correction takes all of D.
double YatesOneSidedP(const TwoGroups& g, Alternative alternative);

// Fisher's test: P(X1 >= x1 | margins) for "greater", P(X1 <= x1 | margins)
// for "less"; 1 when the margins leave one table.
double FisherExactOneSided(const TwoGroups& g, Alternative alternative);

// The mid-p: that tail less half the observed table's probability.
double MidPOneSided(const TwoGroups& g, Alternative alternative);

}  // namespace brokval::stats
