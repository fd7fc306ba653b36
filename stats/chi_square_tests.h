#pragma once

#include "stats/two_groups.h"

namespace brokval::stats {

// The large-sample tests of p1 = p2; both groups observed. All are NA when
// every observation falls in one category (m1 = 0 or m2 = 0).
struct PooledZTest {
    double z = kNotAvailable;   // (p1 - p2) over the pooled standard error
    double pZ = kNotAvailable;  // two-sided p of z: chi-square without correction
};

PooledZTest ComputePooledZTest(const TwoGroups& g);

// Chi-square with Yates' correction, two-sided, capped at |x1 n2 - x2 n1| = N/2.
double YatesTestP(const TwoGroups& g);

}  // namespace brokval::stats
