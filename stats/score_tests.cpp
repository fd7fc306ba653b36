#include "stats/score_tests.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "stats/restricted_difference_mle.h"
#include "stats/restricted_odds_ratio_mle.h"
#include "stats/restricted_ratio_mle.h"

namespace brokval::stats {

namespace {

constexpr long double kNa = std::numeric_limits<long double>::quiet_NaN();

long double Proportion(std::int64_t x, std::int64_t n) { return static_cast<long double>(x) / n; }

// The deviation over its standard error; NA for 0 / 0.
long double Standardised(long double deviation, long double variance) {
    if (!(variance > 0)) return kNa;
    return deviation / std::sqrt(variance);
}

long double DifferenceStatistic(const TwoGroups& g, long double v) {
    const RestrictedProportions p = RestrictedDifferenceMle(g, v);
    const long double estimate = static_cast<long double>(g.crossDifference()) / static_cast<long double>(g.n1 * g.n2);
    return Standardised(estimate - v, p.p1 * p.q1 / g.n1 + p.p2 * p.q2 / g.n2);
}

long double RiskRatioStatistic(const TwoGroups& g, long double v) {
    const RestrictedProportions p = RestrictedRiskRatioMle(g, v);
    return Standardised(Proportion(g.x1, g.n1) - v * Proportion(g.x2, g.n2),
                        p.p1 * p.q1 / g.n1 + v * v * p.p2 * p.q2 / g.n2);
}

long double OddsRatioStatistic(const TwoGroups& g, long double v) {
    if (g.category1() == 0 || g.category2() == 0) return kNa;
    const ExpectedTable expected = ExpectedCells(g, v);
    const std::array<long double, 4>& e = expected.cells;
    // Every cell is off its expectation by the same amount, x1 - a = b - y1
    // = c - x2 = y2 - d; it is taken at the smallest cell, where it does not
    // cancel.
    const std::array<std::int64_t, 4> observed{g.x1, g.n1 - g.x1, g.x2, g.n2 - g.x2};
    constexpr std::array<int, 4> kSign{1, -1, -1, 1};
    const int at = expected.smallest;
    const long double deviation = kSign[at] * (observed[at] - e[at]);
    const long double v1 = std::max(0.0L, e[0]) * std::max(0.0L, e[1]) / g.n1;
    const long double v2 = std::max(0.0L, e[2]) * std::max(0.0L, e[3]) / g.n2;
    return Standardised(deviation, v1 + v2 == 0 ? 0.0L : v1 * v2 / (v1 + v2));
}

}  // namespace

long double ScoreStatistic(const TwoGroups& g, Measure measure, long double nullValue) {
    if (!g.bothGroupsObserved()) return kNa;
    switch (measure) {
        case Measure::RiskRatio: return RiskRatioStatistic(g, nullValue);
        case Measure::OddsRatio: return OddsRatioStatistic(g, nullValue);
        case Measure::RiskDifference: break;
    }
    return DifferenceStatistic(g, nullValue);
}

double NormalTestP(long double z, Alternative alternative) {
    if (std::isnan(z)) return kNotAvailable;
    // erfc keeps a far tail's digits; no 1 - p is formed.
    switch (alternative) {
        case Alternative::Greater: return static_cast<double>(std::erfc(z / std::sqrt(2.0L)) / 2);
        case Alternative::Less: return static_cast<double>(std::erfc(-z / std::sqrt(2.0L)) / 2);
        case Alternative::TwoSided: break;
    }
    return static_cast<double>(std::erfc(std::fabs(z) / std::sqrt(2.0L)));
}

double ScoreTestP(const TwoGroups& g, const MethodSettings& settings) {
    return NormalTestP(ScoreStatistic(g, settings.measure, settings.NullValue()), settings.alternative);
}

double TostScoreP(const TwoGroups& g, const MethodSettings& settings) {
    if (!settings.equivalence) return kNotAvailable;
    const double above = NormalTestP(ScoreStatistic(g, settings.measure, settings.equivalence->lo), Alternative::Greater);
    const double below = NormalTestP(ScoreStatistic(g, settings.measure, settings.equivalence->hi), Alternative::Less);
    if (std::isnan(above) || std::isnan(below)) return kNotAvailable;
    return std::max(above, below);
}

}  // namespace brokval::stats
