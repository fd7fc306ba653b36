#pragma once

// The supremum over u in [0, 1] of a rational function in Bernstein form
//
//     P(u) = sum_k w_k b_k B_k(u) / sum_k w_k B_k(u),   B_k(u) = C(N, k) u^k (1 - u)^(N - k),
//
// with weights w_k > 0 and values b_k in [0, 1]: P(u) is a weighted mean of
// the b_k, so on every subinterval it is at most the largest of the values
// of its own Bernstein form there (the convex hull property). Halving an
// interval by de Casteljau's steps, applied to the weighted values and to
// the weights alike, gives both halves' forms; their values close in on P
// quadratically as the intervals shrink, and the forms' end values are P at
// the interval's ends. Branch and bound over the halves therefore finds the
// supremum: the search stops when no interval's bound is more than
// kRationalSupremumTolerance above the largest P found, so no peak between
// two points can be missed. With all weights 1 it is a polynomial.

#include <cstdint>
#include <span>

namespace brokval::stats {

inline constexpr long double kRationalSupremumTolerance = 0x1p-42L;

struct RationalSupremum {
    long double value = 0;  // the largest P found; the supremum is at most value (1 + tolerance)
    long double at = 0;     // the u where it was found
    std::int64_t intervalsSplit = 0;
};

// `values` b_0 .. b_N in [0, 1]; `weights` w_0 .. w_N, positive, or empty for all 1.
RationalSupremum SupremumOfRationalBernstein(std::span<const long double> values, std::span<const long double> weights);

// Whether the supremum is above `threshold`: the same search, stopped as
// soon as a value above it is found or no bound is; where the two are
// within the tolerance of each other, by the largest value found.
bool SupremumExceeds(std::span<const long double> values, std::span<const long double> weights, long double threshold);

}  // namespace brokval::stats
