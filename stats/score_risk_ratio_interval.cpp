#include "stats/score_risk_ratio_interval.h"

#include <cmath>

#include "stats/ratio_lower_bound.h"
#include "stats/restricted_ratio_mle.h"

namespace brokval::stats {

namespace {

// |p1^ - r p2^| against z times its standard error under p1 = r p2, as
// (distance - spread) / (distance + spread).
struct ScoreDistance {
    const TwoGroups& g;
    long double zSquaredFactor;

    long double operator()(long double r) const {
        const RestrictedProportions p = RestrictedRiskRatioMle(g, r);
        const long double variance = p.p1 * p.q1 / g.n1 + r * r * p.p2 * p.q2 / g.n2;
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

}  // namespace brokval::stats
