#pragma once

#include "stats/two_groups.h"

namespace brokval {

// The attributable fractions of a cohort, group 1 exposed and group 2 not,
// category 1 the outcome. Where the risk ratio is below 1 the exposure
// prevents, and the fractions are the prevented ones.
struct AttributableFractions {
    bool prevented = false;  // rr < 1
    // Among the exposed: (rr - 1)/rr, or 1 - rr prevented, with the
    // interval mapped from the risk ratio's.
    double exposed = stats::kNotAvailable;
    stats::Bounds exposedInterval = stats::kBoundsNotAvailable;
    // In the population: (R - p2)/R with R the risk of both groups together,
    // or (p2 - R)/p2 prevented.
    double population = stats::kNotAvailable;
};

// From the risk ratio and its interval (the row's values) and the table.
AttributableFractions AttributableFractionsOf(const stats::TwoGroups& groups, double riskRatio,
                                              const stats::Bounds& riskRatioInterval);

}  // namespace brokval
