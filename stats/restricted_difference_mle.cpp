#include "stats/restricted_difference_mle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace brokval::stats {

namespace {

constexpr long double kInfinity = std::numeric_limits<long double>::infinity();

// Farrington and Manning's closed form of the cubic for p1~ (trigonometric
// solution), in double: it only starts the refinement below, which a small
// p1~ or p2~ needs in any precision, and double's trigonometry costs a
// fraction of long double's.
long double ClosedFormP1(const TwoGroups& g, long double difference) {
    const double d = static_cast<double>(difference);
    const double p1 = static_cast<double>(g.x1) / static_cast<double>(g.n1);
    const double p2 = static_cast<double>(g.x2) / static_cast<double>(g.n2);
    const double theta = static_cast<double>(g.n2) / static_cast<double>(g.n1);
    const double a = 1 + theta;
    const double b = -(1 + theta + p1 + theta * p2 + d * (theta + 2));
    const double c = d * d + d * (2 * p1 + theta + 1) + p1 + theta * p2;
    const double e = -p1 * d * (1 + d);
    const double v = b * b * b / (27 * a * a * a) - b * c / (6 * a * a) + e / (2 * a);
    const double u = std::copysign(std::sqrt(std::max(0.0, b * b / (9 * a * a) - c / (3 * a))), v);
    const double cosine = u == 0 ? 0.0 : std::clamp(v / (u * u * u), -1.0, 1.0);
    const double w = (std::numbers::pi + std::acos(cosine)) / 3;
    return 2 * u * std::cos(w) - b / (3 * a);
}

// The four estimates p1, q1, p2, q2 are affine in any one of them. Each is
// written a + b d + r t in terms of the chosen one, t, with small integers
// a, b and r = +-1, so that the constraint holds exactly for every t.
struct Affine {
    int a = 0;
    int b = 0;
    int r = 1;
};
// In terms of p1: p1 = t, q1 = 1 - t, p2 = t - d, q2 = 1 + d - t.
constexpr std::array<Affine, 4> kInTermsOfP1{{{0, 0, 1}, {1, 0, -1}, {0, -1, 1}, {1, 1, -1}}};

struct Parametrised {
    std::array<long double, 4> offset{};
    std::array<int, 4> slope{};
    std::array<std::int64_t, 4> count{};

    long double Value(int i, long double t) const { return offset[i] + slope[i] * t; }

    // The derivative of the log likelihood in t, and its own derivative.
    struct Score {
        long double value = 0;
        long double slope = 0;
    };
    Score ScoreAt(long double t) const {
        Score s;
        for (int i = 0; i < 4; ++i) {
            if (count[i] == 0) continue;
            const long double v = Value(i, t);
            if (v <= 0) return {slope[i] * kInfinity, -kInfinity};
            s.value += count[i] * slope[i] / v;
            s.slope -= count[i] / (v * v);
        }
        return s;
    }
};

Parametrised InTermsOf(int chosen, const TwoGroups& g, long double d) {
    Parametrised p;
    const Affine& c = kInTermsOfP1[chosen];
    for (int i = 0; i < 4; ++i) {
        const Affine& e = kInTermsOfP1[i];
        const int sign = e.r * c.r;
        p.offset[i] = (e.a - sign * c.a) + static_cast<long double>(e.b - sign * c.b) * d;
        p.slope[i] = sign;
    }
    p.count = {g.x1, g.n1 - g.x1, g.x2, g.n2 - g.x2};
    return p;
}

// The root of the decreasing score in [lo, hi], or the end where the
// likelihood is largest; Newton's steps from `start`, kept inside the bracket.
long double MaximiseAlong(const Parametrised& p, long double lo, long double hi, long double start) {
    if (!(hi > lo)) return lo;
    if (p.ScoreAt(lo).value <= 0) return lo;
    if (p.ScoreAt(hi).value >= 0) return hi;
    long double t = start > lo && start < hi ? start : lo + (hi - lo) / 2;
    for (int step = 0; step < 200; ++step) {
        const Parametrised::Score s = p.ScoreAt(t);
        if (s.value == 0) break;
        (s.value > 0 ? lo : hi) = t;
        long double next = t - s.value / s.slope;
        if (!(next > lo && next < hi)) next = lo + (hi - lo) / 2;
        // Newton's error squares each step: after a step below 2^-36 of t
        // what is left is below the 64th bit.
        const bool settled = std::fabs(next - t) <= std::fabs(t) * 0x1p-36L && !(next == lo + (hi - lo) / 2);
        t = next;
        if (settled || !(hi - lo > std::fabs(t) * 0x1p-63L)) break;
    }
    return t;
}

}  // namespace

RestrictedProportions RestrictedDifferenceMle(const TwoGroups& g, long double d) {
    // Start from the closed form and refine in the smallest of the four
    // estimates, from which the others follow without cancellation.
    const long double p1 = ClosedFormP1(g, d);
    const Parametrised byP1 = InTermsOf(0, g, d);
    int chosen = 0;
    long double start = std::isnan(p1) ? 0.0L : p1;
    for (int i = 1; i < 4; ++i)
        if (byP1.Value(i, start) < byP1.Value(chosen, start)) chosen = i;
    start = byP1.Value(chosen, start);

    const Parametrised p = InTermsOf(chosen, g, d);
    long double lo = 0;
    long double hi = kInfinity;
    for (int i = 0; i < 4; ++i) {
        if (p.slope[i] > 0)
            lo = std::max(lo, -p.offset[i]);
        else
            hi = std::min(hi, p.offset[i]);
    }
    const long double t = MaximiseAlong(p, lo, hi, start);
    const auto at = [&](int i) { return std::max(0.0L, p.Value(i, t)); };
    return {at(0), at(1), at(2), at(3)};
}

}  // namespace brokval::stats
