#pragma once

#include <cmath>

#include "stats/bracketed_root.h"

namespace brokval::stats {

// A function's value with its slope, for Newton's steps.
struct ValueAndSlope {
    long double value = 0;
    long double slope = 0;
};

// The root of a monotone f between a and b, whose values fa and fb there
// have opposite signs, by Newton's steps from `start` with the slope f
// gives, kept inside the bracket the signs have found. Newton's error
// squares each step: once a step is below 2^-30 of the distance from
// `anchor` (the estimate the bound belongs to, the scale on which f
// bends; for a ratio also of the ratio itself, on whose logarithm it
// bends), what is left is below 2^-60 of it and the step is the root. A
// step that would leave the bracket or an unusable slope halves the
// bracket instead; a search that has not settled after a dozen steps is
// finished by BracketedRoot in what is left of the bracket.
template <typename Function>
long double NewtonRoot(Function f, long double a, long double b, long double fa, long double fb, long double start,
                       long double anchor, bool ratio = false) {
    if (fa == 0) return a;
    if (fb == 0) return b;
    long double lo = a, hi = b, fLo = fa, fHi = fb;
    long double x = start > lo && start < hi ? start : lo + (hi - lo) / 2;
    for (int step = 0; step < 12; ++step) {
        const ValueAndSlope e = f(x);
        if (e.value == 0) return x;
        if ((e.value > 0) == (fLo > 0)) {
            lo = x;
            fLo = e.value;
        } else {
            hi = x;
            fHi = e.value;
        }
        const long double next = x - e.value / e.slope;
        if (std::isfinite(next) && next >= lo && next <= hi) {
            const long double scale = ratio ? std::fmin(std::fabs(x - anchor), x) : std::fabs(x - anchor);
            if (std::fabs(next - x) <= scale * 0x1p-30L) return next;
            if (next > lo && next < hi) {
                x = next;
                continue;
            }
        }
        x = lo + (hi - lo) / 2;
    }
    return BracketedRoot([&f](long double t) { return f(t).value; }, lo, hi, fLo, fHi);
}

}  // namespace brokval::stats
