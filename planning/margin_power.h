#pragma once

#include "planning/design.h"
#include "planning/test_level.h"

namespace brokval::planning {

// The power of the tests of a measure at a null value V (level's measure and
// null), one- or two-sided, or of equivalence within (lo, hi) by two one-sided
// tests at alpha each. Under the true proportions p the statistic
// (estimate - V) / s0 is taken as normal with its mean over its spread s1:
// the power of "greater" is Phi((mean - z s0) / s1), of "less"
// Phi((-mean - z s0) / s1), two-sided their sum; of equivalence
// max(0, Phi at lo against "greater" + Phi at hi against "less" - 1).
// NA where s1 is 0 (or, on the log scale, a proportion is 0 or 1).

// Blackwelder (1982): s0 = s1, the unrestricted standard error at the true
// proportions; rd on its own scale, rr and or on the log scale:
// log(p1/p2) with q1/(n1 p1) + q2/(n2 p2), log OR with 1/(n1 p1 q1) + 1/(n2 p2 q2).
double WaldMarginPower(const Proportions& p, const GroupSizes& n, const TestLevel& level);

// Farrington and Manning (1990): the score statistic of the columns' p_score,
// s0 from the restricted estimates under V that the true proportions give
// (the limit of the restricted maximum likelihood estimates), s1 the
// statistic's spread at the true proportions. For the odds ratio the
// statistic is x1 - n1 p1~, whose restricted estimate moves with the margin.
double ScoreMarginPower(const Proportions& p, const GroupSizes& n, const TestLevel& level);

// The exact power of that score test: every outcome (x1, x2) whose z_score
// rejects, its binomial probabilities summed. An outcome whose statistic is
// undefined (variance 0) counts as z = 0. NA beyond kExactPowerLargestGroup.
double ScoreExactPower(const Proportions& p, const GroupSizes& n, const TestLevel& level);

// Whether the true proportions lie in the design's alternative: p1 != p2 for
// the design of no difference, else the measure strictly on H1's side of V
// or strictly inside the equivalence margins. Outside it no size reaches a
// power above alpha.
bool InAlternative(const Proportions& p, const TestLevel& level);

}  // namespace brokval::planning
