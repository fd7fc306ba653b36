#pragma once

#include "stats/hypergeometric_margins.h"
#include "stats/two_groups.h"

namespace brokval::stats {

// The distribution of X1 given the margins of the table under odds ratio r
// (Fisher's noncentral hypergeometric; stats/hypergeometric_margins.h).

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
// probabilities (the central ratio times r or 1/r), until what
// is left of a side is below 2^-100 of it; the distribution is log-concave,
// so what is left falls off faster than geometrically.
SidesOfObserved SumSides(const TwoGroups& g, long double oddsRatio);

// The central distribution's sides (r = 1) without their moments, which the
// mid-p and the one-sided conditional tails do not need: the same walk, the
// same sums to the last bit and the same rule to stop, at under half the
// cost of a walk that keeps the moments. The moments of the result are 0.
SidesOfObserved SumCentralSides(const TwoGroups& g);

}  // namespace brokval::stats
