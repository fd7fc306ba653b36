#include "stats/unconditional_tests.h"

#include <algorithm>
#include <boost/math/special_functions/beta.hpp>

#include "stats/boost_policy.h"
#include "stats/unconditional_rejection.h"
#include "stats/unconditional_supremum.h"

namespace brokval::stats {

namespace {

struct Range {
    long double lo = 0;
    long double hi = 1;
};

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

double UnconditionalP(const TwoGroups& g, const MethodSettings& settings, UnconditionalStatistic statistic,
                      bool bergerBoos) {
    if (g.n1 > kUnconditionalTestLargestGroup || g.n2 > kUnconditionalTestLargestGroup) return kNotAvailable;
    const auto b = RejectionCoefficients(g, statistic, settings.alternative);
    if (!b) return 1.0;
    Range range = bergerBoos ? PooledProportionInterval(g.category1(), g.total(), settings.gamma) : Range{};
    if (settings.alternative == Alternative::TwoSided) range = FoldedOntoLowerHalf(range);
    const long double supremum = SupremumOfBernstein(*b, range.lo, range.hi).value;
    if (!bergerBoos) return static_cast<double>(std::min(1.0L, supremum));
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
