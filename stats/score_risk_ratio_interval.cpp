#include "stats/score_risk_ratio_interval.h"

#include <cmath>

#include "stats/ratio_lower_bound.h"

namespace brokval::stats {

namespace {

// |p1^ - r p2^| against z times its standard error under p1 = r p2, as
// (distance - spread) / (distance + spread).
struct ScoreDistance {
    const TwoGroups& g;
    long double zSquaredFactor;

    long double operator()(long double r) const {
        // p2~ is the smaller root of N r p^2 - (A + B) p + m1 with
        // A = r (n1 + x2), B = x1 + n2; the discriminant is
        // (A - B)^2 + 4 r (n1 - x1)(n2 - x2), a sum without cancellation.
        const long double a = r * static_cast<long double>(g.n1 + g.x2);
        const long double b = static_cast<long double>(g.x1 + g.n2);
        const long double root =
            std::sqrt((a - b) * (a - b) + 4 * r * static_cast<long double>((g.n1 - g.x1) * (g.n2 - g.x2)));
        const long double p2 = 2 * static_cast<long double>(g.category1()) / (a + b + root);
        const long double p1 = std::fmin(1.0L, r * p2);
        const long double variance = p1 * (1 - p1) / g.n1 + r * r * p2 * (1 - p2) / g.n2;
        const long double distance =
            std::fabs(static_cast<long double>(g.x1) / g.n1 - r * (static_cast<long double>(g.x2) / g.n2));
        const long double spread = std::sqrt(zSquaredFactor * variance);
        return distance + spread == 0 ? -1.0L : (distance - spread) / (distance + spread);
    }
};

long double LowerBound(const TwoGroups& g, long double zSquaredFactor) {
    const long double estimate =
        g.x2 == 0 ? INFINITY : static_cast<long double>(g.x1 * g.n2) / static_cast<long double>(g.x2 * g.n1);
    // Where x2 = 0 the search starts from the ratio with half a success in group 2.
    const long double guess = 2 * static_cast<long double>(g.x1 * g.n2) / g.n1;
    return RatioLowerBound(ScoreDistance{g, zSquaredFactor}, estimate, guess);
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
