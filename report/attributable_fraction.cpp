#include "report/attributable_fraction.h"

#include <cmath>

namespace brokval {

namespace {

// (r - 1)/r for a risk ratio r, 1 at an infinite one.
double AmongExposed(double r) {
    if (std::isinf(r)) return 1;
    return static_cast<double>((static_cast<long double>(r) - 1) / r);
}

}  // namespace

AttributableFractions AttributableFractionsOf(const stats::TwoGroups& g, double riskRatio,
                                              const stats::Bounds& riskRatioInterval) {
    AttributableFractions fractions;
    if (std::isnan(riskRatio) || g.category1() == 0) return fractions;
    const long double both = static_cast<long double>(g.category1()) / g.total();
    const long double p2 = static_cast<long double>(g.x2) / g.n2;
    fractions.prevented = riskRatio < 1;
    if (fractions.prevented) {
        fractions.exposed = 1 - riskRatio;
        fractions.exposedInterval = {1 - riskRatioInterval.hi, 1 - riskRatioInterval.lo};
        fractions.population = static_cast<double>((p2 - both) / p2);
    } else {
        fractions.exposed = AmongExposed(riskRatio);
        fractions.exposedInterval = {AmongExposed(riskRatioInterval.lo), AmongExposed(riskRatioInterval.hi)};
        fractions.population = static_cast<double>((both - p2) / both);
    }
    return fractions;
}

}  // namespace brokval
