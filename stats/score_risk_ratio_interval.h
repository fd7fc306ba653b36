#pragma once

#include "stats/confidence_level.h"
#include "stats/two_groups.h"

namespace brokval::stats {

// Miettinen and Nurminen's (1985) score interval of the risk ratio p1 / p2:
// every r with T(r)^2 <= z^2, T(r) = (p1^ - r p2^) / sqrt((p1~ q1~ / n1 +
// r^2 p2~ q2~ / n2) N / (N - 1)), (p1~, p2~) the maximum likelihood
// estimates under p1 = r p2. Both groups observed; NA otherwise. A bound is
// 0 at x1 = 0 and Inf at x2 = 0, so both are 0 and Inf when x1 = x2 = 0.
Bounds RiskRatioScoreInterval(const TwoGroups& g, const ConfidenceLevel& level);

// Koopman's (1984) score interval: the same without the factor N / (N - 1),
// so T(r)^2 <= z^2 with the variance p1~ q1~ / n1 + r^2 p2~ q2~ / n2; the
// same bounds at zero counts.
Bounds KoopmanRiskRatioInterval(const TwoGroups& g, const ConfidenceLevel& level);

}  // namespace brokval::stats
