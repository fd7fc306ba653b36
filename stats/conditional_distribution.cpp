#include "stats/conditional_distribution.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace brokval::stats {

namespace {

const long double kOverwhelming = std::ldexp(1.0L, 1200);
const long double kNegligible = std::ldexp(1.0L, -100);

struct Side {
    long double sum = 0;
    long double moment = 0;
    long double square = 0;
    bool overwhelms = false;
};

// Walks from x1 by `step` (+1 or -1); `ratio(k)` is P(k + step) / P(k).
template <typename Ratio>
Side Walk(std::int64_t x1, std::int64_t end, int step, Ratio ratio) {
    Side side;
    long double term = 1;
    for (std::int64_t k = x1; k != end; k += step) {
        const long double r = ratio(k);
        term *= r;
        const long double distance = static_cast<long double>(k + step - x1);
        side.sum += term;
        side.moment += distance * term;
        side.square += distance * distance * term;
        if (side.sum > kOverwhelming) {
            side.overwhelms = true;
            break;
        }
        if (r < 1 && term <= kNegligible * (1 + side.sum)) break;
    }
    return side;
}

// The central walk's sum alone: the ratio's factors multiplied in 64 bits
// and no moments, so that each step is a division, a product and a sum.
Side WalkCentral(const HypergeometricMargins& m, std::int64_t x1, int step) {
    const std::int64_t end = m.End(step);
    Side side;
    long double term = 1;
    for (std::int64_t k = x1; k != end; k += step) {
        const long double r = static_cast<long double>(m.RatioNumerator(k, step)) /
                              static_cast<long double>(m.RatioDenominator(k, step));
        term *= r;
        side.sum += term;
        if (side.sum > kOverwhelming) {
            side.overwhelms = true;
            break;
        }
        if (r < 1 && term <= kNegligible * (1 + side.sum)) break;
    }
    return side;
}

}  // namespace

SidesOfObserved SumCentralSides(const TwoGroups& g) {
    const HypergeometricMargins m = HypergeometricMargins::Of(g);
    const Side up = WalkCentral(m, g.x1, 1);
    const Side down = WalkCentral(m, g.x1, -1);
    SidesOfObserved sides;
    sides.below = down.sum;
    sides.above = up.sum;
    sides.belowOverwhelms = down.overwhelms;
    sides.aboveOverwhelms = up.overwhelms;
    return sides;
}

SidesOfObserved SumSides(const TwoGroups& g, long double oddsRatio) {
    const HypergeometricMargins m = HypergeometricMargins::Of(g);
    const Side up = Walk(g.x1, m.hi(), 1, [&](std::int64_t k) {
        return oddsRatio * static_cast<long double>(m.RatioNumerator(k, 1)) /
               static_cast<long double>(m.RatioDenominator(k, 1));
    });
    const Side down = Walk(g.x1, m.lo(), -1, [&](std::int64_t k) {
        return static_cast<long double>(m.RatioNumerator(k, -1)) /
               (oddsRatio * static_cast<long double>(m.RatioDenominator(k, -1)));
    });
    SidesOfObserved sides;
    sides.below = down.sum;
    sides.above = up.sum;
    sides.momentBelow = down.moment;
    sides.momentAbove = up.moment;
    sides.squareBelow = down.square;
    sides.squareAbove = up.square;
    sides.belowOverwhelms = down.overwhelms;
    sides.aboveOverwhelms = up.overwhelms;
    return sides;
}

}  // namespace brokval::stats
