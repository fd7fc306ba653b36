#pragma once

#include "stats/two_groups.h"

namespace brokval::stats {

// The two-sided mid-p of the conditional test of p1 = p2:
// 2 min(P(X1 < x1) + P(X1 = x1) / 2, P(X1 > x1) + P(X1 = x1) / 2) under the
// hypergeometric distribution given the margins, at most 1. Both groups
// observed; NA otherwise. Exactly 1 when the margins leave only one table.
double MidPTwoSided(const TwoGroups& g);

}  // namespace brokval::stats
