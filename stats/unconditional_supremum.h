#pragma once

// The supremum of a polynomial given in Bernstein form with coefficients in
// [0, 1]: the rejection probability of an unconditional test of p1 = p2 as a
// function of the common proportion pi. With N = n1 + n2 and b_s the share
// of the rejected tables among those with s observations in category 1,
//
//     P(pi) = sum over s of b_s C(N, s) pi^s (1 - pi)^(N - s).
//
// The maximum is found by branch and bound, so no peak between sample points
// can be missed: every subinterval [a, c] has an upper bound of P on it that
// holds for every pi in it, and is split until its bound is no more than the
// best value found anywhere (relative 2^-43). The smallest of these bounds:
//   - each binomial weight at its largest on [a, c] (at a, at c, or at its
//     own peak s/N): sum_s b_s max_[a,c] Bin(s; N, pi);
//   - Taylor's at the midpoint m with half-width h: P(m) + |P'(m)| h + M h^2 / 2,
//     M a bound of |P''| on [a, c] from the same largest weights times the
//     largest factor of the second derivative of each weight, and with P''(m)
//     exact and |P'''| bounded so; as the weights sum to 1, P = 1 - sum_s
//     (1 - b_s) Bin(s; N, pi), and the derivatives' bounds are also taken
//     with 1 - b_s, far tighter where P is near 1;
//   - Taylor's from the best point found, where it lies in [a, c]: there
//     P' is near 0, and the bound holds for a whole neighbourhood of the peak.
// The first clears wide intervals, the others shrink near a peak. Newton's
// steps on P' from the midpoints near the best value bring it to a local
// maximum within a few splits, and from the best point at the end to the
// peak's value to rounding.

#include <cstdint>
#include <span>
#include <vector>

namespace brokval::stats {

// The certified relative gap between the returned value and the supremum.
inline constexpr long double kSupremumTolerance = 0x1p-43L;

struct Supremum {
    long double value = 0;  // the largest P found; the supremum is at most value (1 + kSupremumTolerance)
    long double at = 0;     // where
    std::int64_t intervalsSplit = 0;
};

// sup of P over [lo, hi], 0 <= lo <= hi <= 1; `coefficients` are b_0 .. b_N.
Supremum SupremumOfBernstein(std::span<const long double> coefficients, long double lo, long double hi);

}  // namespace brokval::stats
