#include "pooling/mantel_haenszel_weights.h"

#include "pooling/stratum_table.h"

namespace brokval::pooling {

namespace {

long double WeightOf(Measure measure, const StratumTable& t) {
    switch (measure) {
        case Measure::RiskDifference: return t.n1() * t.n2() / t.total();
        case Measure::RiskRatio: return t.c * t.n1() / t.total();
        case Measure::OddsRatio: return t.b * t.c / t.total();
    }
    return 0;
}

}  // namespace

std::vector<double> MantelHaenszelWeights(Measure measure, std::span<const stats::TwoGroups> strata) {
    std::vector<long double> weights;
    long double sum = 0;
    for (const stats::TwoGroups& groups : strata) {
        const long double w = groups.bothGroupsObserved() ? WeightOf(measure, TableOf(groups)) : -1;
        weights.push_back(w);
        if (w > 0) sum += w;
    }
    std::vector<double> shares;
    for (const long double w : weights)
        shares.push_back(w < 0 || sum == 0 ? stats::kNotAvailable : static_cast<double>(100 * w / sum));
    return shares;
}

}  // namespace brokval::pooling
