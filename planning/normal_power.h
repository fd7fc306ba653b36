#pragma once

#include "planning/design.h"
#include "planning/test_level.h"

namespace brokval::planning {

// Normal-theory power of the planned test. Two-sided, the power counts both
// tails, not only the one in the direction of p1 - p2.

// The pooled z test (the chi-square test without correction): the null's
// pooled variance against the alternative's unpooled one. NA when the
// alternative's variance is 0.
double NormalPower(const Proportions& p, const GroupSizes& n, const TestLevel& level);

// The same with the continuity correction of Yates' test,
// c = (1/n1 + 1/n2) / 2 taken from |p1 - p2| in each tail.
double NormalCorrectedPower(const Proportions& p, const GroupSizes& n, const TestLevel& level);

// Cohen's h on the arcsine scale, h sqrt(n1 n2 / (n1 + n2)) against z_q.
double ArcsinePower(const Proportions& p, const GroupSizes& n, const TestLevel& level);

}  // namespace brokval::planning
