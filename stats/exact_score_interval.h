#pragma once

// Chan and Zhang's exact unconditional interval of a measure: the null
// values that neither one-sided exact score test (stats/exact_score_tests.h)
// rejects at alpha/2, "greater" below the estimate and "less" above it. Each
// bound is the outermost value not rejected: the search comes in from the
// end of the measure's range (-1 and 1; for the ratios e^-46 and e^46, which
// stand for 0 and Inf) in even steps to the estimate, then halves the step
// where the first value not rejected lies, to 1e-11 (absolute for the
// difference, relative for the ratios), keeping the side not rejected. The
// estimate itself counts as not rejected, so the interval holds it.

#include "stats/confidence_level.h"
#include "stats/measure.h"
#include "stats/two_groups.h"

namespace brokval::stats {

// NA without both groups or beyond kExactScoreIntervalLargestGroup. The ratios' interval is [0, Inf] where the table
// has no ratio (rr: x1 = x2 = 0; or: every observation in one category).
Bounds ExactScoreInterval(const TwoGroups& g, Measure measure, const ConfidenceLevel& level);

}  // namespace brokval::stats
