#pragma once

#include "stats/two_groups.h"

namespace brokval::stats {

// Effect sizes of two observed groups (n1, n2 > 0).

// Cohen's h = 2 asin sqrt p1 - 2 asin sqrt p2; +-pi at complete separation.
double CohensH(const TwoGroups& g);

struct RatioWithInterval {
    double ratio = kNotAvailable;
    Bounds bounds = kBoundsNotAvailable;
};

// p1 / p2 with the log-scale Wald (Katz) interval: 0 when x1 = 0 < x2, Inf
// when x2 = 0 < x1, NA when both are 0; the interval NA when x1 or x2 is 0.
RatioWithInterval RiskRatio(const TwoGroups& g, double z);

// x1 (n2 - x2) / ((n1 - x1) x2) with Woolf's logit interval: 0, Inf or NA by
// the two cross products as for the risk ratio; the interval NA when a cell is 0.
RatioWithInterval OddsRatio(const TwoGroups& g, double z);

}  // namespace brokval::stats
