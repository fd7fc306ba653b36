#pragma once

// Which outcomes of two binomial groups are at least as extreme as the
// observed table, margin by margin: the coefficients of the rejection
// probability's Bernstein form (stats/unconditional_supremum.h).

#include <optional>
#include <vector>

#include "stats/method_settings.h"
#include "stats/two_groups.h"

namespace brokval::stats {

// What orders the outcomes.
enum class UnconditionalStatistic {
    // The pooled z of p1 - p2, z^2 = N (y1 n2 - y2 n1)^2 / (n1 n2 m (N - m)),
    // 0 where m is 0 or N; compared exactly, cross-multiplied in integers.
    // Two-sided: |z| at least the observed; greater: z at least; less: at most.
    PooledZ,
    // Fisher's p of the outcome's own margin: two-sided as p_fisher (tables
    // no more probable, relative tie tolerance 1e-7), greater P(X1 >= y1 | m),
    // less P(X1 <= y1 | m); at least as extreme when at most the observed
    // table's p times 1 + 1e-7.
    FisherP,
};

// b_s for s = 0 .. n1 + n2: the hypergeometric share of the tables with
// margin s that are at least as extreme. Tables whose share is far below
// the observed table's own probability at the pooled proportion are left
// out (at most 1e-24 of it together). Nothing when every outcome is at
// least as extreme, so that the p is 1. Both groups observed.
std::optional<std::vector<long double>> RejectionCoefficients(const TwoGroups& g, UnconditionalStatistic statistic,
                                                              Alternative alternative);

}  // namespace brokval::stats
