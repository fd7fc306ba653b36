#include "stats/unconditional_tests.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>
#include <boost/math/special_functions/beta.hpp>

#include "stats/boost_policy.h"
#include "stats/unconditional_rejection.h"
#include "stats/unconditional_supremum.h"

namespace brokval::stats {

namespace {

using Range = NuisanceRange;

// The 1 - gamma Clopper-Pearson interval of m of N in long double: the
// supremum at an end moves with it.
Range PooledProportionInterval(std::int64_t m, std::int64_t n, double gamma) {
    const long double tail = static_cast<long double>(gamma) / 2;
    const auto ml = static_cast<long double>(m), nl = static_cast<long double>(n);
    const ExtendedQuietPolicy policy;
    return {m == 0 ? 0.0L : boost::math::ibeta_inv(ml, nl - ml + 1, tail, policy),
            m == n ? 1.0L : boost::math::ibetac_inv(ml + 1, nl - ml, tail, policy)};
}

// A two-sided ordering does not change when both categories swap,
// (y1, y2) -> (n1 - y1, n2 - y2): then b_s = b_(N - s) and P(pi) = P(1 - pi),
// so the range folded onto [0, 1/2] holds the same supremum.
Range FoldedOntoLowerHalf(Range range) {
    if (range.hi <= 0.5L) return range;
    if (range.lo >= 0.5L) return {1 - range.hi, 1 - range.lo};
    return {std::min(range.lo, 1 - range.hi), 0.5L};
}

}  // namespace

NuisanceRange SupremumRange(std::int64_t m, std::int64_t n, bool bergerBoos, double gamma, Alternative alternative) {
    Range range = bergerBoos ? PooledProportionInterval(m, n, gamma) : Range{};
    return alternative == Alternative::TwoSided ? FoldedOntoLowerHalf(range) : range;
}

namespace {
// What the columns of one row share, per statistic: a row asks for a test
// with and without Berger and Boos' correction, which order the outcomes
// alike (the same coefficients) and take the supremum of the same
// polynomial, the corrected one over a part of the range. The last table
// is kept; each thread keeps its own.
struct TableSupremum {
    bool filled = false;
    TwoGroups g;
    Alternative alternative = Alternative::TwoSided;
    std::optional<std::vector<long double>> b;
    Supremum whole;  // over the whole (folded) range
};

struct RowShare {
    std::array<TableSupremum, 2> byStatistic;
    // The corrected tests' range, for the pooled proportion and gamma.
    std::int64_t m = -1, n = -1;
    double gamma = 0;
    Range interval;
};
thread_local RowShare tRow;

bool SameTable(const TwoGroups& a, const TwoGroups& b) {
    return a.x1 == b.x1 && a.n1 == b.n1 && a.x2 == b.x2 && a.n2 == b.n2;
}

Range WholeRange(Alternative alternative) {
    return alternative == Alternative::TwoSided ? FoldedOntoLowerHalf(Range{}) : Range{};
}

const TableSupremum& SupremumOfTable(const TwoGroups& g, UnconditionalStatistic statistic, Alternative alternative) {
    TableSupremum& kept = tRow.byStatistic[statistic == UnconditionalStatistic::PooledZ ? 0 : 1];
    if (kept.filled && kept.alternative == alternative && SameTable(kept.g, g)) return kept;
    kept.filled = false;
    kept.b = RejectionCoefficients(g, statistic, alternative);
    if (kept.b) {
        const Range whole = WholeRange(alternative);
        kept.whole = SupremumOfBernstein(*kept.b, whole.lo, whole.hi);
    }
    kept.g = g;
    kept.alternative = alternative;
    kept.filled = true;
    return kept;
}

Range CorrectedRange(const TwoGroups& g, const MethodSettings& settings) {
    if (tRow.m != g.category1() || tRow.n != g.total() || tRow.gamma != settings.gamma) {
        tRow.interval = PooledProportionInterval(g.category1(), g.total(), settings.gamma);
        tRow.m = g.category1();
        tRow.n = g.total();
        tRow.gamma = settings.gamma;
    }
    Range range = tRow.interval;
    if (settings.alternative == Alternative::TwoSided) range = FoldedOntoLowerHalf(range);
    return range;
}

double UnconditionalP(const TwoGroups& g, const MethodSettings& settings, UnconditionalStatistic statistic,
                      bool bergerBoos) {
    if (g.n1 > kUnconditionalTestLargestGroup || g.n2 > kUnconditionalTestLargestGroup) return kNotAvailable;
    const TableSupremum& table = SupremumOfTable(g, statistic, settings.alternative);
    if (!table.b) return 1.0;
    if (!bergerBoos) return static_cast<double>(std::min(1.0L, table.whole.value));
    // Where the whole range's largest value lies within the corrected range,
    // it is that range's supremum too (certified the same way: no value of
    // the part exceeds the whole's bound); else the part is searched.
    const Range range = CorrectedRange(g, settings);
    const long double supremum = table.whole.at >= range.lo && table.whole.at <= range.hi
                                     ? table.whole.value
                                     : SupremumOfBernstein(*table.b, range.lo, range.hi).value;
    const long double p = supremum + settings.gamma;
    return static_cast<double>(std::min(1.0L, p));
}

}  // namespace

double SuissaShusterP(const TwoGroups& g, const MethodSettings& settings) {
    return UnconditionalP(g, settings, UnconditionalStatistic::PooledZ, false);
}

double SuissaShusterBergerBoosP(const TwoGroups& g, const MethodSettings& settings) {
    return UnconditionalP(g, settings, UnconditionalStatistic::PooledZ, true);
}

double BoschlooP(const TwoGroups& g, const MethodSettings& settings) {
    return UnconditionalP(g, settings, UnconditionalStatistic::FisherP, false);
}

double BoschlooBergerBoosP(const TwoGroups& g, const MethodSettings& settings) {
    return UnconditionalP(g, settings, UnconditionalStatistic::FisherP, true);
}

}  // namespace brokval::stats
