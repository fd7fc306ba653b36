#pragma once

#include <algorithm>
#include <boost/math/tools/toms748_solve.hpp>
#include <cmath>
#include <cstdint>

namespace brokval::stats {

// The root of a monotone f between a and b, where f(a) and f(b) have opposite
// signs (given, so that an end may hold a limit rather than a value), to a
// few units in the 56th bit, so that the double it is rounded to is the
// nearest or its neighbour.
// Alefeld, Potra and Shi's method (TOMS 748), a dozen evaluations or so.
// `converged`, when given, tells whether it got there within its budget of
// evaluations (a function steep across many orders of magnitude can use it
// up, and the midpoint of the last bracket is then no root).
template <typename Function>
long double BracketedRoot(Function f, long double a, long double b, long double fa, long double fb,
                          bool* converged = nullptr) {
    constexpr std::uintmax_t kBudget = 200;
    if (converged) *converged = true;
    if (fa == 0) return a;
    if (fb == 0) return b;
    const auto closeEnough = [](long double lo, long double hi) {
        return std::fabs(hi - lo) <= std::max(std::fabs(lo), std::fabs(hi)) * 0x1p-56L ||
               std::fabs(hi - lo) <= 1e-4000L;
    };
    std::uintmax_t iterations = kBudget;
    const auto [lo, hi] = boost::math::tools::toms748_solve(f, a, b, fa, fb, closeEnough, iterations);
    if (converged) *converged = iterations < kBudget || closeEnough(lo, hi);
    return lo + (hi - lo) / 2;
}

}  // namespace brokval::stats
