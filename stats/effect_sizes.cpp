#include "stats/effect_sizes.h"

#include <cmath>
#include <limits>

namespace brokval::stats {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// numerator / denominator of two non-negative exact products: 0, Inf or NA
// where a product is 0.
double RatioOfProducts(std::int64_t numerator, std::int64_t denominator) {
    if (denominator == 0) return numerator == 0 ? kNotAvailable : kInfinity;
    return static_cast<double>(static_cast<long double>(numerator) / static_cast<long double>(denominator));
}

Bounds LogScaleInterval(std::int64_t numerator, std::int64_t denominator, long double logVariance, double z) {
    const long double ratio = static_cast<long double>(numerator) / static_cast<long double>(denominator);
    const long double spread = std::exp(z * static_cast<double>(std::sqrt(logVariance)));
    return {static_cast<double>(ratio / spread), static_cast<double>(ratio * spread)};
}

// (n - x) / (x n) = 1/x - 1/n without the cancellation.
long double InverseDifference(std::int64_t x, std::int64_t n) {
    return static_cast<long double>(n - x) / static_cast<long double>(x * n);
}

}  // namespace

double CohensH(const TwoGroups& g) {
    // With sin a = sqrt p1, sin b = sqrt p2 (a, b in [0, pi/2]):
    // a - b = atan2(sin a cos b - cos a sin b, cos a cos b + sin a sin b),
    // each term scaled by sqrt(n1 n2); the first is D / (sqrt u + sqrt v) for
    // u = x1 (n2 - x2), v = x2 (n1 - x1), u - v = D, so no cancellation.
    const long double u = static_cast<long double>(g.x1 * (g.n2 - g.x2));
    const long double v = static_cast<long double>(g.x2 * (g.n1 - g.x1));
    const long double sine = u + v == 0 ? 0.0L : g.crossDifference() / (std::sqrt(u) + std::sqrt(v));
    const long double cosine = std::sqrt(static_cast<long double>((g.n1 - g.x1) * (g.n2 - g.x2))) +
                               std::sqrt(static_cast<long double>(g.x1 * g.x2));
    return static_cast<double>(2 * std::atan2(sine, cosine));
}

RatioWithInterval RiskRatio(const TwoGroups& g, double z) {
    RatioWithInterval result;
    result.ratio = RatioOfProducts(g.x1 * g.n2, g.x2 * g.n1);
    if (g.x1 > 0 && g.x2 > 0)
        result.bounds = LogScaleInterval(g.x1 * g.n2, g.x2 * g.n1,
                                         InverseDifference(g.x1, g.n1) + InverseDifference(g.x2, g.n2), z);
    return result;
}

RatioWithInterval OddsRatio(const TwoGroups& g, double z) {
    const std::int64_t y1 = g.n1 - g.x1;
    const std::int64_t y2 = g.n2 - g.x2;
    RatioWithInterval result;
    result.ratio = RatioOfProducts(g.x1 * y2, y1 * g.x2);
    if (g.x1 > 0 && y1 > 0 && g.x2 > 0 && y2 > 0) {
        const long double variance = 1.0L / g.x1 + 1.0L / y1 + 1.0L / g.x2 + 1.0L / y2;
        result.bounds = LogScaleInterval(g.x1 * y2, y1 * g.x2, variance, z);
    }
    return result;
}

}  // namespace brokval::stats
