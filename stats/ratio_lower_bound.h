#pragma once

#include <cmath>
#include <limits>

#include "stats/bracketed_root.h"

namespace brokval::stats {

// The lower bound of a ratio's score interval: the root in [0, estimate] of
// a distance that is +1 at 0 and -1 at the estimate, decreasing between.
// Where the estimate is infinite (a zero cell below the ratio line), the
// upper end of the bracket is found by stepping up from `guess` (> 0) by
// factors of 4 until the distance turns negative.
template <typename Distance>
long double RatioLowerBound(Distance distance, long double estimate, long double guess) {
    if (estimate == 0) return 0;
    if (std::isfinite(estimate)) return BracketedRoot(distance, 0.0L, estimate, 1.0L, -1.0L);
    long double below = 0;
    long double above = guess;
    long double at = distance(above);
    for (int step = 0; at > 0 && step < 2000; ++step) {
        below = above;
        above *= 4;
        at = distance(above);
    }
    if (at > 0) return std::numeric_limits<long double>::infinity();
    return BracketedRoot(distance, below, above, below == 0 ? 1.0L : distance(below), at);
}

}  // namespace brokval::stats
