#pragma once

#include "stats/confidence_level.h"
#include "stats/two_groups.h"

namespace brokval::stats {

// Miettinen and Nurminen's (1985) score interval of the odds ratio: every r
// with (x1 - n1 p1~)^2 (1 / (n1 p1~ q1~) + 1 / (n2 p2~ q2~)) (N - 1) / N <= z^2,
// (p1~, p2~) the maximum likelihood estimates under odds ratio r, which keep
// the margins (n1 p1~ + n2 p2~ = x1 + x2). Both groups observed; NA
// otherwise. A zero cell gives a bound of 0 or Inf; margins that leave only
// one table give [0, Inf].
Bounds OddsRatioScoreInterval(const TwoGroups& g, const ConfidenceLevel& level);

}  // namespace brokval::stats
