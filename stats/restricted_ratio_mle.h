#pragma once

#include "stats/restricted_difference_mle.h"
#include "stats/two_groups.h"

namespace brokval::stats {

// The maximum likelihood estimates of two proportions under p1 = r p2 with
// their complements. r > 0 and finite; both groups observed.
RestrictedProportions RestrictedRiskRatioMle(const TwoGroups& g, long double r);

}  // namespace brokval::stats
