#include "stats/paired_difference_intervals.h"

#include <algorithm>
#include <cmath>

#include "stats/bracketed_root.h"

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

// The distances of a proportion x/n from its Wilson bounds, p - lo and
// hi - p: (nB -+ z^2 (n/2 - x)) / (n (n + z^2)) with B = z sqrt(x (n - x)/n
// + z^2/4). Whichever of the two is a difference is the product
// z^2 x (n - x) (n + z^2) of both numerators over the other, so that each
// distance keeps its relative digits although p is near its bounds.
struct WilsonDistances {
    long double below = 0;
    long double above = 0;
};

WilsonDistances WilsonDistancesOf(std::int64_t x, std::int64_t n, long double z) {
    const long double nl = static_cast<long double>(n);
    const long double z2 = z * z;
    // Pairs reach 2^33, so the product is taken in 128 bits and rounded once.
    const long double spread = static_cast<long double>(static_cast<__int128>(x) * (n - x));
    const long double root = nl * z * std::sqrt(spread / nl + z2 / 4);
    const long double offset = z2 * (nl / 2 - static_cast<long double>(x));
    const long double scale = nl * (nl + z2);
    const long double product = z2 * spread * (nl + z2);
    if (offset >= 0) return {product / (root + offset) / scale, (root + offset) / scale};
    return {(root - offset) / scale, product / (root - offset) / scale};
}

// Newcombe's correlation of p1 and p2: phi = C/sqrt(M), C = n11 n22 - n12 n21
// less n/2 when it exceeds n/2 and 0 below that down to 0, M the product of
// the margins; 0 when a margin is empty. With phi > 0 also 1 - phi, which
// would cancel next to 1: M - C^2 is n (n11 n12 n21 + n11 n12 n22 + n11 n21 n22
// + n12 n21 n22 + C - n/4), a sum of positive terms (Newcombe's C exceeds n/2).
struct Correlation {
    long double phi = 0;
    long double oneLess = 1;
};

Correlation CorrectedCorrelation(const PairedTable& t) {
    const std::int64_t n = t.total();
    const std::int64_t first = t.firstPositive();
    const std::int64_t second = t.secondPositive();
    if (first == 0 || first == n || second == 0 || second == n) return {};
    const std::int64_t cross = t.n11 * t.n22 - t.n12 * t.n21;
    const long double margins = static_cast<long double>(first) * static_cast<long double>(n - first) *
                                static_cast<long double>(second) * static_cast<long double>(n - second);
    const long double rootMargins = std::sqrt(margins);
    if (cross < 0) {
        const long double phi = static_cast<long double>(cross) / rootMargins;
        return {phi, 1 - phi};
    }
    if (2 * cross <= n) return {};
    const long double nl = static_cast<long double>(n);
    const long double corrected = static_cast<long double>(cross) - nl / 2;
    const long double a = static_cast<long double>(t.n11);
    const long double b = static_cast<long double>(t.n12);
    const long double c = static_cast<long double>(t.n21);
    const long double d = static_cast<long double>(t.n22);
    const long double triples = a * b * c + a * b * d + a * c * d + b * c * d;
    const long double rest = nl * (triples + (static_cast<long double>(cross) - nl / 4));
    return {corrected / rootMargins, rest / (rootMargins * (rootMargins + corrected))};
}

// Tango's score statistic at a difference delta >= 0 of pairs with b = n12
// and c = n21 discordant: (b - c - n delta) over sqrt(n (2 p21 + delta
// (1 - delta))), p21 the root in [0, 1] of 2n p^2 + B p + C = 0 with
// B = -b - c + (2n - b + c) delta and C = -c delta (1 - delta) <= 0, so that
// the discriminant B^2 - 8nC is a sum. Above 1/2 the forms use 1 - delta,
// exact there, and n - b, so that nothing cancels next to delta = 1.
long double TangoStatisticAtOrAboveZero(std::int64_t b, std::int64_t c, std::int64_t n, long double delta) {
    const long double nl = static_cast<long double>(n);
    const long double bl = static_cast<long double>(b);
    const long double cl = static_cast<long double>(c);
    const long double rest = 1 - delta;
    const bool high = delta > 0.5L;
    const long double spread = delta * rest;
    const long double linear = high ? 2 * static_cast<long double>(n - b) - (2 * nl - bl + cl) * rest
                                    : -bl - cl + (2 * nl - bl + cl) * delta;
    const long double root = std::sqrt(linear * linear + 8 * nl * cl * spread);
    // The smaller of -B and sqrt(D) would cancel: for B > 0 the root is -2C/(B + sqrt(D)).
    const long double p21 = linear > 0 ? 2 * cl * spread / (linear + root) : (root - linear) / (4 * nl);
    const long double numerator =
        high ? static_cast<long double>(b - c - n) + nl * rest : static_cast<long double>(b - c) - nl * delta;
    const long double variance = nl * (2 * p21 + spread);
    if (!(variance > 0)) return numerator > 0 ? kInfinity : -kInfinity;
    return numerator / std::sqrt(variance);
}

// Decreasing in delta. Below 0 the statistic is the mirror image of the
// table with the discordant cells swapped, where the discriminant is again
// a sum: the constrained p12 takes the place of p21.
long double TangoStatistic(const PairedTable& t, long double delta) {
    return delta >= 0 ? TangoStatisticAtOrAboveZero(t.n12, t.n21, t.total(), delta)
                      : -TangoStatisticAtOrAboveZero(t.n21, t.n12, t.total(), -delta);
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
    const long double difference = static_cast<long double>(t.n12 - t.n21) / static_cast<long double>(n);
    const WilsonDistances first = WilsonDistancesOf(t.firstPositive(), n, z);
    const WilsonDistances second = WilsonDistancesOf(t.secondPositive(), n, z);
    const Correlation r = CorrectedCorrelation(t);
    // below^2 + above^2 - 2 phi below above; with phi > 0 as
    // (below - above)^2 + 2 (1 - phi) below above, where nothing cancels
    // however close phi is to 1.
    const auto squaredAndAdded = [&r](long double below, long double above) {
        if (r.phi <= 0) return std::sqrt(below * below + above * above - 2 * r.phi * below * above);
        const long double apart = below - above;
        return std::sqrt(apart * apart + 2 * r.oneLess * below * above);
    };
    return Clamped(difference - squaredAndAdded(first.below, second.above),
                   difference + squaredAndAdded(second.below, first.above));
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
