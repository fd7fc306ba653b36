#pragma once

#include <span>

#include "pooling/na_reason.h"
#include "pooling/stratum_table.h"
#include "stats/two_groups.h"

namespace brokval::pooling {

// The Cochran-Mantel-Haenszel test of a common odds ratio of 1, as R's
// mantelhaen.test: the statistic without correction and its p without and
// with the continuity correction (1/2 taken off |sum(a - E a)| when that is
// at least 1/2). NA when every stratum has a single outcome.
struct CochranMantelHaenszelTest {
    double statistic = stats::kNotAvailable;
    double p = stats::kNotAvailable;
    double pCorrected = stats::kNotAvailable;
    NaReason whyNotAvailable = NaReason::None;
};

CochranMantelHaenszelTest CochranMantelHaenszel(std::span<const StratumTable> strata);

}  // namespace brokval::pooling
