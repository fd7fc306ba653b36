#pragma once

#include <span>

#include "pooling/na_reason.h"
#include "pooling/stratum_table.h"
#include "stats/two_groups.h"

namespace brokval::pooling {

// Breslow and Day's test of homogeneous odds ratios with Tarone's correction
// (metafor's rma.mh "TA"), at the Mantel-Haenszel odds ratio `commonOddsRatio`,
// over the strata with both outcomes; chi-square with one degree of freedom
// less than their number. NA for fewer than two such strata or an odds ratio
// that is not a positive number.
struct HomogeneityTest {
    double statistic = stats::kNotAvailable;
    double p = stats::kNotAvailable;
    NaReason whyNotAvailable = NaReason::None;
};

HomogeneityTest BreslowDayTarone(std::span<const StratumTable> strata, double commonOddsRatio);

}  // namespace brokval::pooling
