#include "stats/score_difference_interval.h"

#include <cmath>

#include "stats/bracketed_root.h"
#include "stats/restricted_difference_mle.h"

namespace brokval::stats {

namespace {

// (|p1^ - p2^ - d| - z s) / (|p1^ - p2^ - d| + z s), s the standard error
// under d: positive exactly where T(d)^2 > z^2, finite at the ends of [-1, 1]
// where s is 0, and -1 at the estimate even where s is 0 there too.
struct ScoreDistance {
    const TwoGroups& g;
    long double estimate;
    long double zSquaredFactor;  // z^2 times the variance factor

    long double operator()(long double d) const {
        const RestrictedProportions p = RestrictedDifferenceMle(g, d);
        const long double variance = p.p1 * p.q1 / g.n1 + p.p2 * p.q2 / g.n2;
        const long double distance = std::fabs(estimate - d);
        const long double spread = std::sqrt(zSquaredFactor * variance);
        return distance + spread == 0 ? -1.0L : (distance - spread) / (distance + spread);
    }
};

Bounds ScoreDifferenceInterval(const TwoGroups& g, const ConfidenceLevel& level, long double varianceFactor) {
    if (!g.bothGroupsObserved()) return kBoundsNotAvailable;
    const long double estimate =
        static_cast<long double>(g.crossDifference()) / static_cast<long double>(g.n1 * g.n2);
    const long double z = level.z;
    const ScoreDistance distance{g, estimate, z * z * varianceFactor};
    const long double lo = estimate == -1 ? -1.0L : BracketedRoot(distance, -1.0L, estimate, 1.0L, -1.0L);
    const long double hi = estimate == 1 ? 1.0L : BracketedRoot(distance, estimate, 1.0L, -1.0L, 1.0L);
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
