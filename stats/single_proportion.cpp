#include "stats/single_proportion.h"

#include <algorithm>
#include <boost/math/special_functions/beta.hpp>
#include <cmath>
#include <utility>

#include "stats/binomial_log_density.h"
#include "stats/boost_policy.h"

namespace brokval::stats {

namespace {

constexpr std::int64_t kDoubleQuantileLimit = 1 << 20;

// The lower bound is the tail quantile of Beta(x, n - x + 1), the upper the
// 1 - tail quantile of Beta(x + 1, n - x), taken from the upper tail so that
// it stays accurate next to 1.
template <typename Policy>
Bounds BetaQuantileBounds(std::int64_t x, std::int64_t n, double tail, Policy policy) {
    const double lo =
        x == 0 ? 0.0 : boost::math::ibeta_inv(static_cast<double>(x), static_cast<double>(n - x + 1), tail, policy);
    const double hi =
        x == n ? 1.0 : boost::math::ibetac_inv(static_cast<double>(x + 1), static_cast<double>(n - x), tail, policy);
    return {lo, hi};
}

// Up to this many successes in a group above 2^14, the upper bound next to
// 0 is polished: the beta quantile forms (1 - p)^n, whose rounding costs
// about n units of the last digit (5e-12 of the bound at 12 of 10^6 in
// double, 8e-12 at 2^31 in long double).
constexpr std::int64_t kPolishedSuccesses = 40;
constexpr std::int64_t kPolishedFrom = 1 << 14;

// One Newton step on P(X <= x) = tail for X binomial(n, p), the
// probabilities in Loader's form, where 1 - p enters only through n(1 - p)
// and its rounding is harmless; the step squares the bound's error.
double PolishedUpperBound(std::int64_t x, std::int64_t n, double tail, double bound) {
    const long double p = bound;
    const long double q = 1 - p;
    long double cdf = 0;
    for (std::int64_t k = 0; k <= x; ++k) cdf += std::exp(LogBinomialProbability(k, n, p, q));
    const long double density = static_cast<long double>(n) * std::exp(LogBinomialProbability(x, n - 1, p, q));
    return static_cast<double>(p + (cdf - tail) / density);
}

}  // namespace

ExtendedBounds WilsonIntervalExtended(std::int64_t x, std::int64_t n, long double z) {
    // The bounds are (A -+ B) / (n + z^2) with A = x + z^2/2 and
    // B = z sqrt(x (n - x) / n + z^2 / 4). A - B cancels for small x, so the
    // lower bound uses A^2 - B^2 = x^2 (1 + z^2 / n) instead.
    const long double xl = x;
    const long double nl = n;
    const long double z2 = z * z;
    const long double a = xl + z2 / 2;
    const long double b = z * std::sqrt(static_cast<long double>(x * (n - x)) / nl + z2 / 4);
    const long double scale = nl + z2;
    ExtendedBounds bounds;
    bounds.lo = x == 0 ? 0.0L : xl * xl * (1 + z2 / nl) / ((a + b) * scale);
    bounds.hi = x == n ? 1.0L : std::min(1.0L, (a + b) / scale);
    return bounds;
}

Bounds WilsonInterval(std::int64_t x, std::int64_t n, double z) {
    const ExtendedBounds bounds = WilsonIntervalExtended(x, n, z);
    return {static_cast<double>(bounds.lo), static_cast<double>(bounds.hi)};
}

Bounds ClopperPearsonInterval(std::int64_t x, std::int64_t n, const ConfidenceLevel& level) {
    // Worked in double up to 2^20 observations. Beyond, double loses up to
    // 3e-8 of an upper bound next to 0 (measured: 2.3e-8 at 2 of 2^31 - 1)
    // and long double keeps 1e-11; the polishing step then leaves 1e-15.
    Bounds bounds = n <= kDoubleQuantileLimit ? BetaQuantileBounds(x, n, level.alpha / 2, QuietPolicy())
                                              : BetaQuantileBounds(x, n, level.alpha / 2, ExtendedQuietPolicy());
    if (n > kPolishedFrom && x <= kPolishedSuccesses)
        bounds.hi = PolishedUpperBound(x, n, level.alpha / 2, bounds.hi);
    return bounds;
}

Bounds JeffreysInterval(std::int64_t x, std::int64_t n, const ConfidenceLevel& level) {
    // In long double, then rounded once: worked in double the quantile's
    // last digit differs between builds (by one unit at 3 of 10), and at
    // totals near 2^31 a bound next to 0 keeps its digits only there. The
    // upper bound from the upper tail, so that it keeps them next to 1.
    const long double a = static_cast<long double>(x) + 0.5L;
    const long double b = static_cast<long double>(n - x) + 0.5L;
    const long double tail = static_cast<long double>(level.alpha) / 2;
    const double lo = x == 0 ? 0.0 : static_cast<double>(boost::math::ibeta_inv(a, b, tail, QuietPolicy()));
    const double hi = x == n ? 1.0 : static_cast<double>(boost::math::ibetac_inv(a, b, tail, QuietPolicy()));
    return Bounds{lo, hi};
}

}  // namespace brokval::stats
