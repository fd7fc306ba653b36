#pragma once

#include "stats/two_groups.h"

namespace brokval::stats {

// The large-sample tests of p1 = p2; both groups observed. All are NA when
// every observation falls in one category (m1 = 0 or m2 = 0).
struct ChiSquareTests {
    double z = kNotAvailable;       // (p1 - p2) over the pooled standard error
    double pZ = kNotAvailable;      // two-sided p of z: chi-square without correction
    double pYates = kNotAvailable;  // chi-square with Yates' correction, capped at |x1 n2 - x2 n1| = N/2
};

ChiSquareTests ComputeChiSquareTests(const TwoGroups& g);

}  // namespace brokval::stats
