#pragma once

#include "stats/two_groups.h"

namespace brokval::stats {

// Intervals of p1 - p2; both groups observed (n1, n2 > 0). Every interval is
// clamped to [-1, 1], the range of a difference of proportions.

// p1 - p2, from the exact cross difference.
double ProportionDifference(const TwoGroups& g);

// Wald with the unpooled standard error, no continuity correction.
Bounds WaldDifferenceInterval(const TwoGroups& g, double z);

// Newcombe's hybrid score interval (his method 10), from the groups' Wilson
// intervals.
Bounds NewcombeDifferenceInterval(const TwoGroups& g, double z);

// Agresti and Caffo: Wald after adding one success and one failure to each group.
Bounds AgrestiCaffoDifferenceInterval(const TwoGroups& g, double z);

}  // namespace brokval::stats
