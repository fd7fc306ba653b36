#pragma once

#include <span>

#include "pooling/measure.h"
#include "pooling/stratum_table.h"

namespace brokval::pooling {

// The Mantel-Haenszel estimate of `measure` over the strata with its Wald
// interval at normal quantile z, as metafor's rma.mh: Sato, Greenland and
// Robins' variance for the difference, Greenland and Robins' for the log
// risk ratio, Robins, Breslow and Greenland's for the log odds ratio. A ratio
// is NA when its numerator or denominator sum is 0. A stratum with a single
// outcome adds nothing to either ratio.
Estimate MantelHaenszel(Measure measure, std::span<const StratumTable> strata, double z);

}  // namespace brokval::pooling
