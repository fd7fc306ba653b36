#include "stats/score_difference_interval.h"

#include <cmath>

#include "stats/newton_root.h"
#include "stats/restricted_difference_mle.h"

namespace brokval::stats {

namespace {

// (|p1^ - p2^ - d| - z s) / (|p1^ - p2^ - d| + z s), s the standard error
// under d: positive exactly where T(d)^2 > z^2, finite at the ends of [-1, 1]
// where s is 0, and -1 at the estimate even where s is 0 there too; with its
// slope in d.
struct ScoreDistance {
    const TwoGroups& g;
    long double estimate;
    long double zSquaredFactor;  // z^2 times the variance factor

    ValueAndSlope operator()(long double d) const {
        const RestrictedProportions p = RestrictedDifferenceMle(g, d);
        const long double n1 = g.n1, n2 = g.n2;
        const long double variance = p.p1 * p.q1 / n1 + p.p2 * p.q2 / n2;
        const long double distance = std::fabs(estimate - d);
        const long double spread = std::sqrt(zSquaredFactor * variance);
        if (distance + spread == 0) return {-1.0L, NAN};
        const long double value = (distance - spread) / (distance + spread);
        // How p1~ moves with d (p2~ = p1~ - d): by the implicit derivative
        // of the score, each group weighted by its information, or not at
        // all (or with d) where p1~ (or p2~) is held at 0 or 1.
        const bool held1 = p.p1 == 0 || p.q1 == 0;
        const bool held2 = p.p2 == 0 || p.q2 == 0;
        long double p1Slope = held1 ? 0.0L : 1.0L;
        if (!held1 && !held2) {
            const long double w1 = g.x1 / (p.p1 * p.p1) + (g.n1 - g.x1) / (p.q1 * p.q1);
            const long double w2 = g.x2 / (p.p2 * p.p2) + (g.n2 - g.x2) / (p.q2 * p.q2);
            p1Slope = w2 / (w1 + w2);
        }
        const long double varianceSlope =
            (p.q1 - p.p1) * p1Slope / n1 + (p.q2 - p.p2) * (p1Slope - 1) / n2;
        const long double distanceSlope = d < estimate ? -1.0L : 1.0L;
        const long double spreadSlope = zSquaredFactor * varianceSlope / (2 * spread);
        const long double sum = distance + spread;
        const long double slope = 2 * (distanceSlope * spread - distance * spreadSlope) / (sum * sum);
        return {value, held1 && held2 ? NAN : slope};
    }
};

Bounds ScoreDifferenceInterval(const TwoGroups& g, const ConfidenceLevel& level, long double varianceFactor) {
    if (!g.bothGroupsObserved()) return kBoundsNotAvailable;
    const long double estimate =
        static_cast<long double>(g.crossDifference()) / static_cast<long double>(g.n1 * g.n2);
    const long double z = level.z;
    const ScoreDistance distance{g, estimate, z * z * varianceFactor};
    // The searches start z Wald standard errors from the estimate.
    const long double p1 = static_cast<long double>(g.x1) / g.n1, p2 = static_cast<long double>(g.x2) / g.n2;
    const long double wald = z * std::sqrt(p1 * (1 - p1) / g.n1 + p2 * (1 - p2) / g.n2);
    const long double lo =
        estimate == -1 ? -1.0L : NewtonRoot(distance, -1.0L, estimate, 1.0L, -1.0L, estimate - wald, estimate);
    const long double hi =
        estimate == 1 ? 1.0L : NewtonRoot(distance, estimate, 1.0L, -1.0L, 1.0L, estimate + wald, estimate);
    return {static_cast<double>(lo), static_cast<double>(hi)};
}

}  // namespace

Bounds MiettinenNurminenDifferenceInterval(const TwoGroups& g, const ConfidenceLevel& level) {
    const long double total = static_cast<long double>(g.total());
    return ScoreDifferenceInterval(g, level, total / (total - 1));
}

Bounds MeeDifferenceInterval(const TwoGroups& g, const ConfidenceLevel& level) {
    return ScoreDifferenceInterval(g, level, 1.0L);
}

}  // namespace brokval::stats
