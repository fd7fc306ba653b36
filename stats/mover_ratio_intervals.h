#pragma once

#include "stats/confidence_level.h"
#include "stats/two_groups.h"

namespace brokval::stats {

// MOVER-R intervals (Donner and Zou 2012): the ratio t1 / t2 of two
// estimates, each with its own Wilson interval [l, u], has the bounds
//   L = (t1 t2 - sqrt((t1 t2)^2 - l1 u2 (2 t1 - l1)(2 t2 - u2))) / (u2 (2 t2 - u2)),
//   U = (t1 t2 + sqrt((t1 t2)^2 - u1 l2 (2 t1 - u1)(2 t2 - l2))) / (l2 (2 t2 - l2)).
// L is 0 where t1 = 0 and U is Inf where t2 = 0. Both groups observed; NA
// otherwise.

// Risk ratio: t = p = x / n with Wilson's interval of p.
Bounds MoverRiskRatioInterval(const TwoGroups& g, double z);

// Odds ratio (Fagerland and Newcombe 2013): t = x / (n - x), the odds, with
// Wilson's bounds of p turned into odds l / (1 - l) and u / (1 - u). Where
// a group has no observation in category 2 (an infinite odds) the table is
// turned by half a turn, groups and categories both exchanged, which keeps
// the odds ratio and makes both odds finite; where that cannot help
// (x1 = 0 and x2 = n2, or x1 = n1 and x2 = 0) the interval is [0, Inf].
Bounds MoverOddsRatioInterval(const TwoGroups& g, double z);

}  // namespace brokval::stats
