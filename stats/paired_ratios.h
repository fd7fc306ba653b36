#pragma once

#include "stats/confidence_level.h"
#include "stats/effect_sizes.h"
#include "stats/paired_table.h"

namespace brokval::stats {

// The ratios of pairs, n > 0.

// p1/p2 = (n11 + n12)/(n11 + n21) with Bonett and Price's (2006) hybrid
// Wilson interval: the Wilson intervals of (n11 + n12)/n* and (n11 + n21)/n*,
// n* = n11 + n12 + n21, at an adjusted z, divided crosswise. NA with the
// interval (0, Inf) when n* = 0; Inf above when n11 + n21 = 0.
RatioWithInterval PairedRiskRatio(const PairedTable& table, long double z);

// The conditional odds ratio n12/n21 with the Clopper-Pearson interval of
// u = n12/(n12 + n21) mapped by u/(1 - u). NA with (0, Inf) without
// discordant pairs; 0 below when n12 = 0 and Inf above when n21 = 0.
RatioWithInterval ConditionalOddsRatioExact(const PairedTable& table, const ConfidenceLevel& level);

// The mid-p interval of the same: the odds where P(X > n12) + P(X = n12)/2
// (for the lower bound) and P(X < n12) + P(X = n12)/2 (for the upper) are
// alpha/2, X ~ Bin(n12 + n21, u).
Bounds ConditionalOddsRatioMidP(const PairedTable& table, const ConfidenceLevel& level);

}  // namespace brokval::stats
