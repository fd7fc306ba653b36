#pragma once

#include "stats/confidence_level.h"

namespace brokval::stats {

// The normal quantile at 1 - alpha/2 in extended precision. A paired bound
// that cancels to near 0 (diff - z se) keeps its relative digits only with
// z to more digits than a double holds.
long double PairedZ(const ConfidenceLevel& level);

}  // namespace brokval::stats
