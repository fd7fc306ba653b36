#pragma once

#include <cstdint>

#include "stats/confidence_level.h"
#include "stats/two_groups.h"

namespace brokval::stats {

// x successes out of n > 0.

// Wilson's score interval without continuity correction; exactly 0 below at
// x = 0 and exactly 1 above at x = n.
Bounds WilsonInterval(std::int64_t x, std::int64_t n, double z);

// The Clopper-Pearson interval, from the beta quantiles; the same exact ends.
// A loop over many rows keeps them in a ClopperPearsonMemo.
Bounds ClopperPearsonInterval(std::int64_t x, std::int64_t n, const ConfidenceLevel& level);

// Jeffreys' interval: the alpha/2 and 1 - alpha/2 quantiles of
// Beta(x + 1/2, n - x + 1/2), the posterior under Jeffreys' prior; exactly 0
// below at x = 0 and exactly 1 above at x = n.
Bounds JeffreysInterval(std::int64_t x, std::int64_t n, const ConfidenceLevel& level);

// Wilson's bounds kept in extended precision, for the intervals built from
// them and from the proportion.
struct ExtendedBounds {
    long double lo = 0;
    long double hi = 0;
};
// z in extended precision for the intervals that need its digits; a double z
// gives the same bounds as WilsonInterval.
ExtendedBounds WilsonIntervalExtended(std::int64_t x, std::int64_t n, long double z);

}  // namespace brokval::stats
