#pragma once

#include <span>
#include <vector>

#include "pooling/measure.h"
#include "stats/two_groups.h"

namespace brokval::pooling {

// Each stratum's share in percent of the Mantel-Haenszel estimate of
// `measure` (metafor's weights of rma.mh): n1 n2 / n for the difference,
// c n1 / n for the risk ratio, b c / n for the odds ratio. NA for a stratum
// with an empty group, and for all when every weight is 0.
std::vector<double> MantelHaenszelWeights(Measure measure, std::span<const stats::TwoGroups> strata);

}  // namespace brokval::pooling
