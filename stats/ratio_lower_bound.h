#pragma once

#include <cmath>
#include <limits>

#include "stats/bracketed_root.h"
#include "stats/confidence_level.h"
#include "stats/newton_root.h"
#include "stats/two_groups.h"

namespace brokval::stats {

// The lower bound of a ratio's score interval: the root in [0, estimate] of
// a distance that is +1 at 0 and -1 at the estimate, decreasing between,
// given with its slope; Newton's steps from `start`. Where the estimate is
// infinite (a zero cell below the ratio line), the upper end of the bracket
// is found by stepping up from `guess` (> 0) by factors of 4 until the
// distance turns negative.
template <typename Distance>
long double RatioLowerBound(Distance withSlope, long double estimate, long double guess, long double start) {
    if (estimate == 0) return 0;
    if (std::isfinite(estimate)) return NewtonRoot(withSlope, 0.0L, estimate, 1.0L, -1.0L, start, estimate, true);
    long double below = 0;
    long double atBelow = 1;
    long double above = guess;
    long double at = withSlope(above).value;
    for (int step = 0; at > 0 && step < 2000; ++step) {
        below = above;
        atBelow = at;
        above *= 4;
        at = withSlope(above).value;
    }
    if (at > 0) return std::numeric_limits<long double>::infinity();
    // No estimate to measure from: the steps settle on the ratio's scale.
    return NewtonRoot(withSlope, below, above, atBelow, at, below + (above - below) / 2,
                      std::numeric_limits<long double>::infinity(), true);
}

// A ratio's score interval from its lower bound alone: exchanging the groups
// turns the ratio r into 1 / r and the statistic T into -T, so the upper
// bound is 1 over the exchanged table's lower bound. `lowerBound(g, factor)`
// takes `zSquaredFactor`, the squared quantile times the variance's factor.
template <typename LowerBound>
Bounds RatioScoreIntervalOfFactor(const TwoGroups& g, long double zSquaredFactor, LowerBound lowerBound) {
    const long double lo = lowerBound(g, zSquaredFactor);
    const long double hi = 1 / lowerBound(TwoGroups{g.x2, g.n2, g.x1, g.n1}, zSquaredFactor);
    return {static_cast<double>(lo), static_cast<double>(hi)};
}

// The same with Miettinen and Nurminen's factor N / (N - 1) on the variance.
template <typename LowerBound>
Bounds RatioScoreInterval(const TwoGroups& g, const ConfidenceLevel& level, LowerBound lowerBound) {
    const long double total = static_cast<long double>(g.total());
    const long double zSquaredFactor = static_cast<long double>(level.z) * level.z * total / (total - 1);
    return RatioScoreIntervalOfFactor(g, zSquaredFactor, lowerBound);
}

}  // namespace brokval::stats
