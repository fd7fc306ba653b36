#pragma once

#include "stats/two_groups.h"

namespace brokval::stats {

// The maximum likelihood estimates of two proportions under p1 - p2 = d,
// with their complements, each to its own relative precision (a small one
// is not the difference of two large ones).
struct RestrictedProportions {
    long double p1 = 0;
    long double q1 = 1;
    long double p2 = 0;
    long double q2 = 1;
};

// -1 <= d <= 1; both groups observed.
RestrictedProportions RestrictedDifferenceMle(const TwoGroups& g, long double d);

}  // namespace brokval::stats
