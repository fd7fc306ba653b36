#pragma once

#include "stats/confidence_level.h"
#include "stats/two_groups.h"

namespace brokval::stats {

// Score intervals of p1 - p2: every d with T(d)^2 <= z^2, where
// T(d) = (p1^ - p2^ - d) / sqrt(p1~ q1~ / n1 + p2~ q2~ / n2) and (p1~, p2~)
// maximise the likelihood under p1 - p2 = d. Both groups observed; NA
// otherwise. An end at -1 or 1 only where the difference itself is there.

// Miettinen and Nurminen (1985): the variance times N / (N - 1).
Bounds MiettinenNurminenDifferenceInterval(const TwoGroups& g, const ConfidenceLevel& level);

// Mee (1984), Farrington and Manning (1990): without that factor.
Bounds MeeDifferenceInterval(const TwoGroups& g, const ConfidenceLevel& level);

}  // namespace brokval::stats
