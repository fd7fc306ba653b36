#pragma once

#include "planning/design.h"
#include "planning/test_level.h"

namespace brokval::planning {

// The exact power of a test of p1 = p2 at level alpha: the probability,
// under independent Binomial(n1, p1) and Binomial(n2, p2) counts, of the
// outcomes (x1, x2) the test rejects. Each costs about n1 n2 operations: the
// p values of all tables of one margin come from one pass over that margin.
// Exact power is saw-toothed in the sizes; a larger size can have less.

// The largest group size whose exact power is computed; NA beyond it.
inline constexpr std::int64_t kExactPowerLargestGroup = 5000;
// The largest group size the exact methods' sample size is searched to.
inline constexpr std::int64_t kExactSearchLargestGroup = 2000;

// Fisher's exact test: two-sided p as the p_fisher column computes it (the
// tables of the same margins no more probable than the observed, relative
// tolerance 1e-7); one-sided P(X1 >= x1 | margins) for "greater" and
// P(X1 <= x1 | margins) for "less". Rejected when p <= alpha.
double FisherExactPower(const Proportions& p, const GroupSizes& n, const TestLevel& level);

// The pooled z test of NormalPower: rejected when |z| >= z_q (two-sided),
// z >= z_q or z <= -z_q (one-sided); never when x1 + x2 is 0 or n1 + n2,
// where z is undefined.
double ZExactPower(const Proportions& p, const GroupSizes& n, const TestLevel& level);

}  // namespace brokval::planning
