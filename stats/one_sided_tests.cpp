#include "stats/one_sided_tests.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "stats/conditional_distribution.h"

namespace brokval::stats {

namespace {

// P(Z > z) for "greater", P(Z < z) for "less", by the complementary error
// function so that a far tail keeps its digits.
double NormalTail(long double z, Alternative alternative) {
    const long double toward = alternative == Alternative::Less ? -z : z;
    return static_cast<double>(std::erfc(toward / std::sqrt(2.0L)) / 2);
}

bool OneCategoryOnly(const TwoGroups& g) { return g.category1() == 0 || g.category2() == 0; }

// sqrt(N / (n1 n2 m1 m2)): the factor that turns D into z.
long double ZPerCrossDifference(const TwoGroups& g) {
    const long double margins =
        static_cast<long double>(g.n1 * g.n2) * static_cast<long double>(g.category1() * g.category2());
    return std::sqrt(static_cast<long double>(g.total()) / margins);
}

// The conditional tail on the alternative's side with `observedShare` of
// P(X1 = x1) in it (1 for Fisher, 1/2 for the mid-p).
double ConditionalTail(const TwoGroups& g, Alternative alternative, long double observedShare) {
    const SidesOfObserved sides = SumCentralSides(g);
    const bool greater = alternative == Alternative::Greater;
    // A side past 2^1200 of P(X1 = x1) leaves the rest below every double.
    if (greater ? sides.aboveOverwhelms : sides.belowOverwhelms) return 1.0;
    if (greater ? sides.belowOverwhelms : sides.aboveOverwhelms) return 0.0;
    const long double beyond = greater ? sides.above : sides.below;
    return static_cast<double>(std::fmin(1.0L, (beyond + observedShare) / sides.total()));
}

}  // namespace

double PooledZOneSidedP(const TwoGroups& g, Alternative alternative) {
    if (!g.bothGroupsObserved() || OneCategoryOnly(g)) return kNotAvailable;
    return NormalTail(g.crossDifference() * ZPerCrossDifference(g), alternative);
}

double YatesOneSidedP(const TwoGroups& g, Alternative alternative) {
    if (!g.bothGroupsObserved() || OneCategoryOnly(g)) return kNotAvailable;
    const std::int64_t d = g.crossDifference();
    // 2 max(0, |D| - N/2), exact in 64 bits.
    const std::int64_t twiceCorrected = std::max<std::int64_t>(0, 2 * std::llabs(d) - g.total());
    const long double corrected = (d < 0 ? -1 : 1) * static_cast<long double>(twiceCorrected) / 2;
    return NormalTail(corrected * ZPerCrossDifference(g), alternative);
}

double FisherExactOneSided(const TwoGroups& g, Alternative alternative) {
    if (!g.bothGroupsObserved()) return kNotAvailable;
    return ConditionalTail(g, alternative, 1.0L);
}

double MidPOneSided(const TwoGroups& g, Alternative alternative) {
    if (!g.bothGroupsObserved()) return kNotAvailable;
    return ConditionalTail(g, alternative, 0.5L);
}

}  // namespace brokval::stats
