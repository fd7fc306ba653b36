#pragma once

#include "planning/design.h"
#include "planning/methods.h"
#include "planning/size_ratio.h"
#include "planning/test_level.h"

namespace brokval::planning {

enum class SampleSizeOutcome {
    Found,
    NoDifference,  // the truth is not in the alternative (p1 = p2 for no difference): nothing to detect
    NotReached,    // no size up to 2^31 - 1 per group reaches the power
    BeyondLimit,   // an exact method reaches it at no size up to its search limit
};

struct SampleSize {
    SampleSizeOutcome outcome = SampleSizeOutcome::NotReached;
    GroupSizes sizes;      // when found
    double power = 0;      // the power at those sizes, when found
};

// The smallest n1 >= 1 whose power at n1 and n2 = ceil(ratio n1) is at least
// `target`. Exact methods try every n1 from 1 upward to their limit
// (the method's largestSearchedGroup); the
// normal-theory powers, which rise with n but for small dips, are bisected
// and the sizes just below the result tried.
SampleSize FindSampleSize(const PlanningMethod& method, const Proportions& p, double target,
                          const SizeRatio& ratio, const TestLevel& level);

}  // namespace brokval::planning
