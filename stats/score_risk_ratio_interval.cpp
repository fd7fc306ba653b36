#include "stats/score_risk_ratio_interval.h"

#include <cmath>

#include "stats/newton_root.h"
#include "stats/ratio_lower_bound.h"

namespace brokval::stats {

namespace {

// |p1^ - r p2^| against z times its standard error under p1 = r p2, as
// (distance - spread) / (distance + spread), with its slope in r.
struct ScoreDistance {
    const TwoGroups& g;
    long double zSquaredFactor;

    ValueAndSlope operator()(long double r) const {
        // p2~ is the smaller root of N r p^2 - (A + B) p + m1 with
        // A = r (n1 + x2), B = x1 + n2; the discriminant is
        // (A - B)^2 + 4 r (n1 - x1)(n2 - x2), a sum without cancellation.
        const long double n1 = g.n1, n2 = g.n2;
        const long double aSlope = static_cast<long double>(g.n1 + g.x2);
        const long double a = r * aSlope;
        const long double b = static_cast<long double>(g.x1 + g.n2);
        const long double failures = static_cast<long double>((g.n1 - g.x1) * (g.n2 - g.x2));
        const long double root = std::sqrt((a - b) * (a - b) + 4 * r * failures);
        const long double denominator = a + b + root;
        const long double p2 = 2 * static_cast<long double>(g.category1()) / denominator;
        const bool held = r * p2 >= 1;
        const long double p1 = held ? 1.0L : r * p2;
        const long double variance = p1 * (1 - p1) / n1 + r * r * p2 * (1 - p2) / n2;
        const long double gap = static_cast<long double>(g.x1) / n1 - r * (static_cast<long double>(g.x2) / n2);
        const long double distance = std::fabs(gap);
        const long double spread = std::sqrt(zSquaredFactor * variance);
        if (distance + spread == 0) return {-1.0L, NAN};
        const long double value = (distance - spread) / (distance + spread);
        // The slopes of the root, of p2~ and p1~ (held at 1 beyond), and of
        // the variance.
        const long double rootSlope = ((a - b) * aSlope + 2 * failures) / root;
        const long double p2Slope = -p2 * (aSlope + rootSlope) / denominator;
        const long double p1Slope = held ? 0.0L : p2 + r * p2Slope;
        const long double varianceSlope =
            (1 - 2 * p1) * p1Slope / n1 + (2 * r * p2 * (1 - p2) + r * r * (1 - 2 * p2) * p2Slope) / n2;
        const long double distanceSlope = (gap > 0 ? -1.0L : 1.0L) * static_cast<long double>(g.x2) / n2;
        const long double spreadSlope = zSquaredFactor * varianceSlope / (2 * spread);
        const long double sum = distance + spread;
        return {value, 2 * (distanceSlope * spread - distance * spreadSlope) / (sum * sum)};
    }
};

long double LowerBound(const TwoGroups& g, long double zSquaredFactor) {
    const long double estimate =
        g.x2 == 0 ? INFINITY : static_cast<long double>(g.x1 * g.n2) / static_cast<long double>(g.x2 * g.n1);
    // Where x2 = 0 the search starts from the ratio with half a success in group 2.
    const long double guess = 2 * static_cast<long double>(g.x1 * g.n2) / g.n1;
    // Newton's steps start from Katz's bound where it exists.
    long double start = estimate / 2;
    if (g.x1 > 0 && g.x2 > 0) {
        const long double logVariance = 1.0L / g.x1 - 1.0L / g.n1 + 1.0L / g.x2 - 1.0L / g.n2;
        start = estimate * std::exp(-std::sqrt(zSquaredFactor * logVariance));
    }
    return RatioLowerBound(ScoreDistance{g, zSquaredFactor}, estimate, guess, start);
}

}  // namespace

Bounds RiskRatioScoreInterval(const TwoGroups& g, const ConfidenceLevel& level) {
    if (!g.bothGroupsObserved()) return kBoundsNotAvailable;
    if (g.x1 == 0 && g.x2 == 0) return {0.0, INFINITY};
    return RatioScoreInterval(g, level, [](const TwoGroups& table, long double zSquaredFactor) {
        return LowerBound(table, zSquaredFactor);
    });
}

Bounds KoopmanRiskRatioInterval(const TwoGroups& g, const ConfidenceLevel& level) {
    if (!g.bothGroupsObserved()) return kBoundsNotAvailable;
    if (g.x1 == 0 && g.x2 == 0) return {0.0, INFINITY};
    const long double zSquared = static_cast<long double>(level.z) * level.z;
    return RatioScoreIntervalOfFactor(g, zSquared, [](const TwoGroups& table, long double zSquaredFactor) {
        return LowerBound(table, zSquaredFactor);
    });
}

}  // namespace brokval::stats
