#include "stats/score_odds_ratio_interval.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "stats/hypergeometric_margins.h"
#include "stats/newton_root.h"
#include "stats/ratio_lower_bound.h"
#include "stats/restricted_odds_ratio_mle.h"

namespace brokval::stats {

namespace {

// |x1 - a| against z times its standard error under r, as
// (distance - spread) / (distance + spread), with its slope in r. Every
// cell is off its expectation by the same amount; it is taken at the
// smallest cell.
struct ScoreDistance {
    const TwoGroups& g;
    long double zSquaredFactor;

    ValueAndSlope operator()(long double r) const {
        const ExpectedTable expected = ExpectedCells(g, r);
        const std::array<long double, 4>& e = expected.cells;
        const std::array<std::int64_t, 4> observed{g.x1, g.n1 - g.x1, g.x2, g.n2 - g.x2};
        const long double v1 = std::max(0.0L, e[0]) * std::max(0.0L, e[1]) / g.n1;
        const long double v2 = std::max(0.0L, e[2]) * std::max(0.0L, e[3]) / g.n2;
        const long double harmonic = v1 + v2 == 0 ? 0.0L : v1 * v2 / (v1 + v2);
        const int smallest = expected.smallest;
        const long double gap = observed[smallest] - e[smallest];
        const long double distance = std::fabs(gap);
        const long double spread = std::sqrt(zSquaredFactor * harmonic);
        if (distance + spread == 0) return {-1.0L, NAN};
        const long double value = (distance - spread) / (distance + spread);
        if (!(e[0] > 0 && e[1] > 0 && e[2] > 0 && e[3] > 0)) return {value, NAN};
        // a d = r b c with the margins kept: a moves by
        // 1 / (r (1/a + 1/b + 1/c + 1/d)), b and c against it, d with it.
        const long double aSlope = 1 / (r * (1 / e[0] + 1 / e[1] + 1 / e[2] + 1 / e[3]));
        const long double v1Slope = aSlope * (e[1] - e[0]) / g.n1;
        const long double v2Slope = aSlope * (e[2] - e[3]) / g.n2;
        const long double harmonicSlope = (v1Slope * v2 * v2 + v2Slope * v1 * v1) / ((v1 + v2) * (v1 + v2));
        const long double cellSlope = smallest == 0 || smallest == 3 ? aSlope : -aSlope;
        const long double distanceSlope = gap > 0 ? -cellSlope : cellSlope;
        const long double spreadSlope = zSquaredFactor * harmonicSlope / (2 * spread);
        const long double sum = distance + spread;
        return {value, 2 * (distanceSlope * spread - distance * spreadSlope) / (sum * sum)};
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
    // Newton's steps start from Woolf's bound where it exists.
    long double start = estimate / 2;
    if (g.x1 > 0 && y1 > 0 && g.x2 > 0 && y2 > 0) {
        const long double logVariance = 1.0L / g.x1 + 1.0L / y1 + 1.0L / g.x2 + 1.0L / y2;
        start = estimate * std::exp(-std::sqrt(zSquaredFactor * logVariance));
    }
    return RatioLowerBound(ScoreDistance{g, zSquaredFactor}, estimate, guess, start);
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
