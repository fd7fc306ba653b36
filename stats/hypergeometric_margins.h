#pragma once

#include <algorithm>
#include <cstdint>

#include "stats/two_groups.h"

namespace brokval::stats {

// The tables that share a table's margins: group totals n1 and n2 and m1
// observations in category 1. They are those with x1 = k for k in
// [lo(), hi()], and given the margins (Fisher's exact test, the mid-p, the
// conditional odds ratio, exact power) P(X1 = k) is proportional to
// C(n1, k) C(n2, m1 - k) r^k, r = 1 for the central distribution.
struct HypergeometricMargins {
    std::int64_t n1 = 0;
    std::int64_t n2 = 0;
    std::int64_t m1 = 0;

    static HypergeometricMargins Of(const TwoGroups& g) { return {g.n1, g.n2, g.category1()}; }

    std::int64_t lo() const { return std::max<std::int64_t>(0, m1 - n2); }
    std::int64_t hi() const { return std::min(n1, m1); }
    std::int64_t End(int step) const { return step > 0 ? hi() : lo(); }
    // Only one table has these margins.
    bool Single() const { return lo() == hi(); }

    // The most probable table of the central distribution:
    // floor((n1 + 1)(m1 + 1) / (N + 2)), in 128 bits.
    std::int64_t Mode() const {
        const auto product = static_cast<unsigned __int128>(n1 + 1) * static_cast<unsigned __int128>(m1 + 1);
        const auto divisor = static_cast<unsigned __int128>(n1 + n2 + 2);
        return std::clamp(static_cast<std::int64_t>(product / divisor), lo(), hi());
    }

    // P(k + step) / P(k) of the central distribution, step +1 or -1, as the
    // quotient of two products of whole numbers: each factor is below 2^32
    // and each product below 2^63, exact in 64-bit integers and in long double.
    std::int64_t RatioNumerator(std::int64_t k, int step) const {
        return step > 0 ? (n1 - k) * (m1 - k) : k * (n2 - m1 + k);
    }
    std::int64_t RatioDenominator(std::int64_t k, int step) const {
        return step > 0 ? (k + 1) * (n2 - m1 + k + 1) : (n1 - k + 1) * (m1 - k + 1);
    }
    // The same ratio with each factor in Real and multiplied there: in
    // double a few units in the 16th digit, in long double exact products.
    template <typename Real>
    Real Ratio(std::int64_t k, int step) const {
        if (step > 0)
            return (static_cast<Real>(n1 - k) * static_cast<Real>(m1 - k)) /
                   (static_cast<Real>(k + 1) * static_cast<Real>(n2 - m1 + k + 1));
        return (static_cast<Real>(k) * static_cast<Real>(n2 - m1 + k)) /
               (static_cast<Real>(n1 - k + 1) * static_cast<Real>(m1 - k + 1));
    }
};

// Fisher's rule for tables of equal probability that rounding parts: a table
// counts as no more probable than another within this relative tolerance.
inline constexpr long double kTieTolerance = 1 + 1e-7L;
inline constexpr long double kLogTieTolerance = 9.99999950000003333333083333353e-8L;  // log(1 + 1e-7)

}  // namespace brokval::stats
