#include "stats/mover_ratio_intervals.h"

#include <cmath>
#include <limits>

#include "stats/single_proportion.h"

namespace brokval::stats {

namespace {

constexpr long double kInfinity = std::numeric_limits<long double>::infinity();

// An estimate with its interval, all finite and non-negative, and the
// distances from the estimate to the bounds, each kept with its own digits
// (where the bounds are within 1e-9 of the estimate, forming them as
// differences of the bounds would leave few).
struct EstimateWithBounds {
    long double estimate = 0;
    long double lo = 0;
    long double hi = 0;
    long double below = 0;  // estimate - lo
    long double above = 0;  // hi - estimate
};

// With l (2 t - l) = t^2 - (t - l)^2 the arguments of the square roots are
// (t1 t2)^2 - l1 u2 (2 t1 - l1)(2 t2 - u2) = t2^2 (t1 - l1)^2 + B (u2 - t2)^2
// and likewise for U, sums of terms >= 0, and L is written
// B / (t1 t2 + sqrt(...)), B = l1 (2 t1 - l1): nothing cancels, and L is
// finite where 2 t2 = u2.
Bounds MoverRatio(const EstimateWithBounds& first, const EstimateWithBounds& second) {
    const long double product = first.estimate * second.estimate;
    long double lo = 0;
    if (first.estimate > 0) {
        const long double b = first.lo * (first.estimate + first.below);
        const long double root = std::sqrt(second.estimate * second.estimate * first.below * first.below +
                                           b * second.above * second.above);
        lo = b / (product + root);
    }
    long double hi = kInfinity;
    if (second.estimate > 0) {
        const long double d = second.lo * (second.estimate + second.below);
        const long double root = std::sqrt(first.estimate * first.estimate * second.below * second.below +
                                           first.above * first.above * d);
        hi = (product + root) / d;
    }
    return {static_cast<double>(lo), static_cast<double>(hi)};
}

// Wilson's bounds are c -+ h, c = (x + z^2/2) / (n + z^2); c - x/n is
// z^2 (n - 2x) / (2 n (n + z^2)), exact but for its roundings.
EstimateWithBounds Proportion(std::int64_t x, std::int64_t n, double z) {
    const ExtendedBounds wilson = WilsonIntervalExtended(x, n, z);
    const long double nl = static_cast<long double>(n);
    const long double z2 = static_cast<long double>(z) * z;
    const long double scale = nl + z2;
    const long double half = z * std::sqrt(static_cast<long double>(x * (n - x)) / nl + z2 / 4) / scale;
    const long double shift = z2 * static_cast<long double>(n - 2 * x) / (2 * nl * scale);
    return {static_cast<long double>(x) / nl, wilson.lo, wilson.hi, x == 0 ? 0.0L : half - shift,
            x == n ? 0.0L : half + shift};
}

// x < n. 1 - l is the upper Wilson bound of the other category's proportion
// (the interval is symmetric in the categories), which keeps its digits
// where l is close to 1; the odds' distances are n (p - l) / ((n - x)(1 - l))
// and n (u - p) / ((n - x)(1 - u)).
EstimateWithBounds Odds(std::int64_t x, std::int64_t n, double z) {
    const EstimateWithBounds own = Proportion(x, n, z);
    const ExtendedBounds other = WilsonIntervalExtended(n - x, n, z);
    const long double rest = static_cast<long double>(n - x);
    const long double nl = static_cast<long double>(n);
    return {static_cast<long double>(x) / rest, own.lo / other.hi, own.hi / other.lo,
            nl * own.below / (rest * other.hi), nl * own.above / (rest * other.lo)};
}

}  // namespace

Bounds MoverRiskRatioInterval(const TwoGroups& g, double z) {
    if (!g.bothGroupsObserved()) return kBoundsNotAvailable;
    return MoverRatio(Proportion(g.x1, g.n1, z), Proportion(g.x2, g.n2, z));
}

Bounds MoverOddsRatioInterval(const TwoGroups& g, double z) {
    if (!g.bothGroupsObserved()) return kBoundsNotAvailable;
    TwoGroups table = g;
    if (g.x1 == g.n1 || g.x2 == g.n2) {
        if (g.x1 == 0 || g.x2 == 0) return {0.0, static_cast<double>(kInfinity)};
        table = {g.n2 - g.x2, g.n2, g.n1 - g.x1, g.n1};
    }
    return MoverRatio(Odds(table.x1, table.n1, z), Odds(table.x2, table.n2, z));
}

}  // namespace brokval::stats
