#include "stats/score_odds_ratio_interval.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "stats/hypergeometric_margins.h"
#include "stats/ratio_lower_bound.h"
#include "stats/restricted_odds_ratio_mle.h"

namespace brokval::stats {

namespace {

// |x1 - a| against z times its standard error under r, as
// (distance - spread) / (distance + spread). Every cell is off its
// expectation by the same amount; it is taken at the smallest cell.
struct ScoreDistance {
    const TwoGroups& g;
    long double zSquaredFactor;

    long double operator()(long double r) const {
        const ExpectedTable expected = ExpectedCells(g, r);
        const std::array<long double, 4>& e = expected.cells;
        const std::array<std::int64_t, 4> observed{g.x1, g.n1 - g.x1, g.x2, g.n2 - g.x2};
        const long double v1 = std::max(0.0L, e[0]) * std::max(0.0L, e[1]) / g.n1;
        const long double v2 = std::max(0.0L, e[2]) * std::max(0.0L, e[3]) / g.n2;
        const long double harmonic = v1 + v2 == 0 ? 0.0L : v1 * v2 / (v1 + v2);
        const long double distance = std::fabs(observed[expected.smallest] - e[expected.smallest]);
        const long double spread = std::sqrt(zSquaredFactor * harmonic);
        return distance + spread == 0 ? -1.0L : (distance - spread) / (distance + spread);
    }
};

long double LowerBound(const TwoGroups& g, long double zSquaredFactor) {
    const std::int64_t y1 = g.n1 - g.x1;
    const std::int64_t y2 = g.n2 - g.x2;
    const long double estimate = y1 * g.x2 == 0 ? INFINITY
                                                : static_cast<long double>(g.x1 * y2) / static_cast<long double>(y1 * g.x2);
    // Where a cell below the ratio line is 0 the search starts from the odds
    // ratio with half an observation added to every cell.
    const long double guess = (g.x1 + 0.5L) * (y2 + 0.5L) / ((y1 + 0.5L) * (g.x2 + 0.5L));
    return RatioLowerBound(ScoreDistance{g, zSquaredFactor}, estimate, guess);
}

}  // namespace

Bounds OddsRatioScoreInterval(const TwoGroups& g, const ConfidenceLevel& level) {
    if (!g.bothGroupsObserved()) return kBoundsNotAvailable;
    if (HypergeometricMargins::Of(g).Single()) return {0.0, INFINITY};
    return RatioScoreInterval(g, level, [](const TwoGroups& table, long double zSquaredFactor) {
        return LowerBound(table, zSquaredFactor);
    });
}

}  // namespace brokval::stats
