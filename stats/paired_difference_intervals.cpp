#include "stats/paired_difference_intervals.h"

#include <algorithm>
#include <cmath>

#include "stats/bracketed_root.h"
#include "stats/single_proportion.h"

namespace brokval::stats {

namespace {

Bounds Clamped(long double lo, long double hi) {
    return {static_cast<double>(std::max(-1.0L, lo)), static_cast<double>(std::min(1.0L, hi))};
}

// The Wald interval of the difference of the discordant proportions of
// cells a, b, c, d (as counted or adjusted). n^2 times the variance,
// (b + c) - (b - c)^2/n, is ((b + c)(a + d) + 4 b c)/n: a sum of positive
// terms, without the cancellation of the first form.
Bounds WaldOfCells(long double a, long double b, long double c, long double d, long double z) {
    const long double n = a + b + c + d;
    const long double difference = (b - c) / n;
    const long double halfWidth = z * std::sqrt(((b + c) * (a + d) + 4 * b * c) / n) / n;
    return Clamped(difference - halfWidth, difference + halfWidth);
}

// Newcombe's correlation of p1 and p2: phi = (n11 n22 - n12 n21)/sqrt of the
// margins' product, the numerator less n/2 when it exceeds n/2 and 0 below
// that down to 0; 0 when a margin is empty.
long double CorrectedPhi(const PairedTable& t) {
    const std::int64_t n = t.total();
    const std::int64_t first = t.firstPositive();
    const std::int64_t second = t.secondPositive();
    if (first == 0 || first == n || second == 0 || second == n) return 0;
    const std::int64_t cross = t.n11 * t.n22 - t.n12 * t.n21;
    const long double margins = static_cast<long double>(first) * static_cast<long double>(n - first) *
                                static_cast<long double>(second) * static_cast<long double>(n - second);
    if (cross < 0) return static_cast<long double>(cross) / std::sqrt(margins);
    if (2 * cross <= n) return 0;
    return (static_cast<long double>(cross) - static_cast<long double>(n) / 2) / std::sqrt(margins);
}

// Tango's score statistic at difference delta: (n12 - n21 - n delta) over
// sqrt(n (2 p21 + delta (1 - delta))), p21 the root in [0, 1] of
// 2n p^2 + B p + C = 0 with B = -n12 - n21 + (2n - n12 + n21) delta and
// C = -n21 delta (1 - delta). Decreasing in delta.
long double TangoStatistic(const PairedTable& t, long double delta) {
    const long double n = static_cast<long double>(t.total());
    const long double b = static_cast<long double>(t.n12);
    const long double c = static_cast<long double>(t.n21);
    const long double spread = delta * (1 - delta);
    const long double linear = -b - c + (2 * n - b + c) * delta;
    const long double root = std::sqrt(std::max(0.0L, linear * linear + 8 * n * c * spread));
    // The smaller of -B and sqrt(D) cancels: for B > 0 the root is 2(-C)/(B + sqrt(D)).
    const long double p21 = linear > 0 ? 2 * c * spread / (linear + root) : (root - linear) / (4 * n);
    const long double numerator = b - c - n * delta;
    const long double variance = n * (2 * p21 + spread);
    if (!(variance > 0)) return numerator > 0 ? kInfinity : -kInfinity;
    return numerator / std::sqrt(variance);
}

}  // namespace

double PairedDifference(const PairedTable& t) {
    return static_cast<double>(static_cast<long double>(t.n12 - t.n21) / static_cast<long double>(t.total()));
}

Bounds PairedWaldInterval(const PairedTable& t, long double z) {
    return WaldOfCells(t.n11, t.n12, t.n21, t.n22, z);
}

Bounds AgrestiMinInterval(const PairedTable& t, long double z) {
    return WaldOfCells(t.n11 + 0.5L, t.n12 + 0.5L, t.n21 + 0.5L, t.n22 + 0.5L, z);
}

Bounds BonettPriceDifferenceInterval(const PairedTable& t, long double z) {
    return WaldOfCells(t.n11, t.n12 + 1.0L, t.n21 + 1.0L, t.n22, z);
}

Bounds NewcombePairedInterval(const PairedTable& t, long double z) {
    const std::int64_t n = t.total();
    const long double nl = static_cast<long double>(n);
    const long double p1 = static_cast<long double>(t.firstPositive()) / nl;
    const long double p2 = static_cast<long double>(t.secondPositive()) / nl;
    const long double difference = static_cast<long double>(t.n12 - t.n21) / nl;
    const ExtendedBounds w1 = WilsonIntervalExtended(t.firstPositive(), n, z);
    const ExtendedBounds w2 = WilsonIntervalExtended(t.secondPositive(), n, z);
    const long double phi = CorrectedPhi(t);
    const auto squaredAndAdded = [phi](long double below, long double above) {
        return std::sqrt(std::max(0.0L, below * below + above * above - 2 * phi * below * above));
    };
    return Clamped(difference - squaredAndAdded(p1 - w1.lo, w2.hi - p2),
                   difference + squaredAndAdded(p2 - w2.lo, w1.hi - p1));
}

Bounds TangoInterval(const PairedTable& t, long double z) {
    const long double estimate = static_cast<long double>(t.n12 - t.n21) / static_cast<long double>(t.total());
    // The statistic squeezed into (-1, 1), so that its limits at -1 and +1
    // (infinite unless every pair is discordant one way) are values the root
    // search can take.
    const auto squeezed = [](long double statistic) {
        return std::isinf(statistic) ? std::copysign(1.0L, statistic) : statistic / (1 + std::fabs(statistic));
    };
    const long double level = squeezed(z);
    const auto distance = [&](long double delta) { return squeezed(TangoStatistic(t, delta)); };
    const long double lo =
        t.n21 == t.total()
            ? -1.0L
            : BracketedRoot([&](long double d) { return distance(d) - level; }, -1.0L, estimate, 1 - level, -level);
    const long double hi =
        t.n12 == t.total()
            ? 1.0L
            : BracketedRoot([&](long double d) { return distance(d) + level; }, estimate, 1.0L, level, level - 1);
    return Clamped(lo, hi);
}

}  // namespace brokval::stats
