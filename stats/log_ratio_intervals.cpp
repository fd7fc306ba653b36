#include "stats/log_ratio_intervals.h"

#include <cmath>
#include <limits>

namespace brokval::stats {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

Bounds AroundOnLogScale(long double ratio, long double halfWidth) {
    const long double spread = std::exp(halfWidth);
    return {static_cast<double>(ratio / spread), static_cast<double>(ratio * spread)};
}

// 1/x - 1/n as (n - x) / (x n), without the cancellation.
long double InverseDifference(long double x, long double n) { return (n - x) / (x * n); }

}  // namespace

Bounds AdjustedLogRiskRatioInterval(const TwoGroups& g, double z) {
    if (!g.bothGroupsObserved()) return kBoundsNotAvailable;
    const long double x1 = g.x1 + 0.5L;
    const long double n1 = g.n1 + 0.5L;
    const long double x2 = g.x2 + 0.5L;
    const long double n2 = g.n2 + 0.5L;
    const long double variance = InverseDifference(x1, n1) + InverseDifference(x2, n2);
    return AroundOnLogScale(x1 * n2 / (n1 * x2), static_cast<long double>(z) * std::sqrt(variance));
}

Bounds InverseSinhRiskRatioInterval(const TwoGroups& g, double z) {
    if (!g.bothGroupsObserved()) return kBoundsNotAvailable;
    const long double zl = z;
    const long double x1 = static_cast<long double>(g.x1);
    const long double n1 = static_cast<long double>(g.n1);
    const long double x2 = static_cast<long double>(g.x2);
    const long double n2 = static_cast<long double>(g.n2);
    if (g.x1 == 0 || g.x2 == 0) {
        // The variance is infinite: the bound at the zero count is 0 or Inf,
        // the other one the estimate with z^2 in place of that count.
        Bounds bounds{0.0, kInfinity};
        if (g.x1 == 0 && g.x2 > 0) bounds.hi = static_cast<double>(zl * zl * n2 / (n1 * x2));
        if (g.x2 == 0 && g.x1 > 0) bounds.lo = static_cast<double>(x1 * n2 / (n1 * zl * zl));
        return bounds;
    }
    const long double variance = InverseDifference(x1, n1) + InverseDifference(x2, n2);
    return AroundOnLogScale(x1 * n2 / (n1 * x2), 2 * std::asinh(zl / 2 * std::sqrt(variance)));
}

Bounds AdjustedInverseSinhOddsRatioInterval(const TwoGroups& g, double z) {
    if (!g.bothGroupsObserved()) return kBoundsNotAvailable;
    const long double x1 = static_cast<long double>(g.x1);
    const long double y1 = static_cast<long double>(g.n1 - g.x1);
    const long double x2 = static_cast<long double>(g.x2);
    const long double y2 = static_cast<long double>(g.n2 - g.x2);
    constexpr long double kEstimateAdded = 0.45L;
    constexpr long double kVarianceAdded = 0.25L;
    const long double ratio =
        (x1 + kEstimateAdded) * (y2 + kEstimateAdded) / ((y1 + kEstimateAdded) * (x2 + kEstimateAdded));
    const long double variance = 1 / (x1 + kVarianceAdded) + 1 / (y1 + kVarianceAdded) +
                                 1 / (x2 + kVarianceAdded) + 1 / (y2 + kVarianceAdded);
    return AroundOnLogScale(ratio, 2 * std::asinh(static_cast<long double>(z) / 2 * std::sqrt(variance)));
}

}  // namespace brokval::stats
