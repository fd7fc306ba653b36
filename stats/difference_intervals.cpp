#include "stats/difference_intervals.h"

#include <algorithm>
#include <cmath>

#include "stats/single_proportion.h"

namespace brokval::stats {

namespace {

long double ExtendedDifference(const TwoGroups& g) {
    return static_cast<long double>(g.crossDifference()) / static_cast<long double>(g.n1 * g.n2);
}

// x (n - x) / n^3: the variance of x / n.
long double ProportionVariance(std::int64_t x, std::int64_t n) {
    const long double nl = n;
    return static_cast<long double>(x * (n - x)) / (nl * nl * nl);
}

// sqrt(a^2 + b^2) for distances within [0, 1], where no scaling is needed.
long double Length(long double a, long double b) { return std::sqrt(a * a + b * b); }

Bounds Clamped(long double lo, long double hi) {
    return {static_cast<double>(std::max(-1.0L, lo)), static_cast<double>(std::min(1.0L, hi))};
}

Bounds WaldAround(long double centre, long double variance, double z) {
    const long double halfWidth = z * std::sqrt(variance);
    return Clamped(centre - halfWidth, centre + halfWidth);
}

}  // namespace

double ProportionDifference(const TwoGroups& g) { return static_cast<double>(ExtendedDifference(g)); }

Bounds WaldDifferenceInterval(const TwoGroups& g, double z) {
    return WaldAround(ExtendedDifference(g), ProportionVariance(g.x1, g.n1) + ProportionVariance(g.x2, g.n2), z);
}

Bounds NewcombeDifferenceInterval(const TwoGroups& g, double z) {
    const ExtendedBounds w1 = WilsonIntervalExtended(g.x1, g.n1, z);
    const ExtendedBounds w2 = WilsonIntervalExtended(g.x2, g.n2, z);
    const long double p1 = static_cast<long double>(g.x1) / g.n1;
    const long double p2 = static_cast<long double>(g.x2) / g.n2;
    const long double diff = ExtendedDifference(g);
    return Clamped(diff - Length(p1 - w1.lo, w2.hi - p2), diff + Length(w1.hi - p1, p2 - w2.lo));
}

Bounds AgrestiCaffoDifferenceInterval(const TwoGroups& g, double z) {
    const TwoGroups adjusted{g.x1 + 1, g.n1 + 2, g.x2 + 1, g.n2 + 2};
    return WaldAround(ExtendedDifference(adjusted),
                      ProportionVariance(adjusted.x1, adjusted.n1) + ProportionVariance(adjusted.x2, adjusted.n2), z);
}

}  // namespace brokval::stats
