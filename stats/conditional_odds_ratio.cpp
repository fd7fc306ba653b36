#include "stats/conditional_odds_ratio.h"

#include <cmath>
#include <limits>

#include "stats/conditional_distribution.h"

namespace brokval::stats {

namespace {

constexpr long double kInfinity = std::numeric_limits<long double>::infinity();
// The largest change of the log odds ratio one step may make.
constexpr long double kLargestStep = 4;

// An increasing function of the log odds ratio: its value and slope, or
// only its sign (an infinite value) where a side of the distribution
// overwhelms the other.
struct Evaluation {
    long double value = 0;
    long double slope = 0;
};

// Newton's steps from `start`, inside the bracket the signs have found;
// halving where a step would leave it, and stepping by at most
// kLargestStep while one side of the bracket is still open.
template <typename Function>
long double IncreasingRoot(Function f, long double start) {
    long double lo = -kInfinity;
    long double hi = kInfinity;
    long double t = start;
    for (int step = 0; step < 400; ++step) {
        const Evaluation e = f(t);
        if (e.value == 0) return t;
        (e.value > 0 ? hi : lo) = t;
        long double next = t - (e.value > 0 ? kLargestStep : -kLargestStep);
        if (std::isfinite(e.value) && e.slope > 0) {
            const long double newton = t - e.value / e.slope;
            // Newton's error squares each step: after a step below 2^-32
            // of the scale what is left is below the 64th bit, and a
            // further evaluation would only show the sums' rounding.
            if (std::fabs(newton - t) <= std::fmax(1.0L, std::fabs(t)) * 0x1p-32L) return newton;
            if (std::fabs(newton - t) < kLargestStep) next = newton;
        }
        if (!(next > lo && next < hi)) next = std::isfinite(lo) && std::isfinite(hi) ? lo + (hi - lo) / 2 : next;
        const long double settled = std::fmax(1.0L, std::fabs(t)) * 0x1p-63L;
        if (std::fabs(next - t) <= settled || hi - lo <= settled) return next;
        t = next;
    }
    return t;
}

struct Cells {
    long double x1, y1, x2, y2;
};

// The log odds ratio with half an observation added to every cell, and the
// standard error of its log: where the searches start.
struct Start {
    long double logOddsRatio;
    long double standardError;
};
Start StartOf(const TwoGroups& g) {
    const Cells c{g.x1 + 0.5L, g.n1 - g.x1 + 0.5L, g.x2 + 0.5L, g.n2 - g.x2 + 0.5L};
    return {std::log(c.x1 * c.y2 / (c.y1 * c.x2)), std::sqrt(1 / c.x1 + 1 / c.y1 + 1 / c.x2 + 1 / c.y2)};
}

// E[X1; r] - x1, with the variance as its slope in log r.
Evaluation MeanLessObserved(const TwoGroups& g, long double logOddsRatio) {
    const SidesOfObserved s = SumSides(g, std::exp(logOddsRatio));
    if (s.aboveOverwhelms) return {kInfinity, 0};
    if (s.belowOverwhelms) return {-kInfinity, 0};
    const long double total = s.total();
    const long double mean = (s.momentBelow + s.momentAbove) / total;
    return {mean, (s.squareBelow + s.squareAbove) / total - mean * mean};
}

// log(P(X1 on the upper side) / P(X1 on the lower side)) less `target`,
// the share `upperShare` of P(X1 = x1) counted with the upper side and the
// rest with the lower (1 or 0 for the exact tails, 1/2 for the mid-p ones);
// increasing in log r, with the difference of the sides' means as its slope.
Evaluation SideOdds(const TwoGroups& g, long double logOddsRatio, long double upperShare, long double target) {
    const SidesOfObserved s = SumSides(g, std::exp(logOddsRatio));
    if (s.aboveOverwhelms) return {kInfinity, 0};
    if (s.belowOverwhelms) return {-kInfinity, 0};
    const long double upper = s.above + upperShare;
    const long double lower = s.below + (1 - upperShare);
    return {std::log(upper) - std::log(lower) - target, s.momentAbove / upper - s.momentBelow / lower};
}

}  // namespace

double ConditionalMleOddsRatio(const TwoGroups& g) {
    if (!g.bothGroupsObserved()) return kNotAvailable;
    const HypergeometricMargins margins = HypergeometricMargins::Of(g);
    if (margins.Single()) return kNotAvailable;
    if (g.x1 == margins.lo()) return 0.0;
    if (g.x1 == margins.hi()) return INFINITY;
    const long double t =
        IncreasingRoot([&g](long double t) { return MeanLessObserved(g, t); }, StartOf(g).logOddsRatio);
    return static_cast<double>(std::exp(t));
}

namespace {

// The interval whose lower bound leaves alpha/2 in the upper tail and whose
// upper bound leaves it in the lower tail, P(X1 = x1) counted with the tail
// by the shares given.
Bounds TailInterval(const TwoGroups& g, const ConfidenceLevel& level, long double shareAtLower,
                    long double shareAtUpper) {
    if (!g.bothGroupsObserved()) return kBoundsNotAvailable;
    const HypergeometricMargins margins = HypergeometricMargins::Of(g);
    if (margins.Single()) return {0.0, INFINITY};
    // Each end leaves alpha/2 in its tail: the tail's odds are
    // (alpha/2) / (1 - alpha/2).
    const long double tail = static_cast<long double>(level.alpha) / 2;
    const long double tailOdds = std::log(tail) - std::log1p(-tail);
    const Start start = StartOf(g);
    const long double z = level.z;
    Bounds bounds{0.0, INFINITY};
    if (g.x1 != margins.lo())
        bounds.lo = static_cast<double>(std::exp(IncreasingRoot(
            [&](long double t) { return SideOdds(g, t, shareAtLower, tailOdds); },
            start.logOddsRatio - z * start.standardError)));
    if (g.x1 != margins.hi())
        bounds.hi = static_cast<double>(std::exp(IncreasingRoot(
            [&](long double t) { return SideOdds(g, t, shareAtUpper, -tailOdds); },
            start.logOddsRatio + z * start.standardError)));
    return bounds;
}

}  // namespace

Bounds ExactConditionalOddsRatioInterval(const TwoGroups& g, const ConfidenceLevel& level) {
    return TailInterval(g, level, 1, 0);
}

Bounds MidPConditionalOddsRatioInterval(const TwoGroups& g, const ConfidenceLevel& level) {
    return TailInterval(g, level, 0.5L, 0.5L);
}

}  // namespace brokval::stats
