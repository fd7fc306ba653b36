#pragma once

#include "stats/two_groups.h"

namespace brokval::stats {

// The distribution of X1 given the margins of the table, under odds ratio r:
// P(X1 = k) proportional to C(n1, k) C(n2, m1 - k) r^k on the support
// [max(0, m1 - n2), min(n1, m1)] (Fisher's noncentral hypergeometric; the
// central one at r = 1).
struct Support {
    std::int64_t lo = 0;
    std::int64_t hi = 0;
};
Support ConditionalSupport(const TwoGroups& g);

// Sums over the support on either side of the observed x1, in units of
// P(X1 = x1): the probabilities, and their first and second moments about
// x1. A side whose probabilities pass 2^1200 is not summed further and is
// marked: there the other side and x1 together are below every double's
// share of the whole.
struct SidesOfObserved {
    long double below = 0;  // k < x1
    long double above = 0;  // k > x1
    long double momentBelow = 0;
    long double momentAbove = 0;
    long double squareBelow = 0;
    long double squareAbove = 0;
    bool belowOverwhelms = false;
    bool aboveOverwhelms = false;

    long double total() const { return below + 1 + above; }
};

// r > 0 and finite. Walks outwards from x1 with the ratio of neighbouring
// probabilities, each an exact quotient of integers below 2^63, until what
// is left of a side is below 2^-100 of it; the distribution is log-concave,
// so what is left falls off faster than geometrically.
SidesOfObserved SumSides(const TwoGroups& g, long double oddsRatio);

}  // namespace brokval::stats
