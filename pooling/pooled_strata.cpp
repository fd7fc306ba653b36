#include "pooling/pooled_strata.h"

#include <cmath>
#include <vector>

#include "pooling/breslow_day.h"
#include "pooling/cochran_mantel_haenszel.h"
#include "pooling/dersimonian_laird.h"
#include "pooling/mantel_haenszel.h"
#include "pooling/stratum_table.h"

namespace brokval::pooling {

namespace {

Estimate OnOwnScale(Measure measure, long double estimate, long double lo, long double hi) {
    if (!IsRatio(measure))
        return {static_cast<double>(estimate), {static_cast<double>(lo), static_cast<double>(hi)}, NaReason::None};
    return {static_cast<double>(std::exp(estimate)),
            {static_cast<double>(std::exp(lo)), static_cast<double>(std::exp(hi))},
            NaReason::None};
}

void PoolInverseVariance(Measure measure, std::span<const StratumTable> tables, double z, MeasurePooling& pooled) {
    std::vector<ObservedOutcome> outcomes;
    for (const StratumTable& table : tables) {
        if (const std::optional<ObservedOutcome> outcome = ObservedOutcomeOf(measure, table)) {
            outcomes.push_back(*outcome);
        } else {
            ++pooled.strataWithOneOutcome;
        }
    }
    if (outcomes.size() < 2) {
        pooled.whyNoHeterogeneity = NaReason::FewerThanTwoStrata;
        return;
    }
    pooled.whyNoHeterogeneity = NaReason::None;
    const RandomEffects dl = DerSimonianLaird(outcomes, z);
    pooled.q = dl.q;
    pooled.pQ = dl.pQ;
    pooled.i2 = dl.i2;
    pooled.tau2 = dl.tau2;
    pooled.randomEffects = OnOwnScale(measure, dl.estimate, dl.lo, dl.hi);
}

}  // namespace

PooledStrata PoolStrata(std::span<const stats::TwoGroups> strata, const stats::ConfidenceLevel& level) {
    PooledStrata pooled;
    std::vector<StratumTable> tables;
    for (const stats::TwoGroups& groups : strata) {
        if (groups.bothGroupsObserved()) {
            tables.push_back(TableOf(groups));
        } else {
            ++pooled.strataWithEmptyGroup;
        }
    }
    pooled.k = tables.size();
    if (tables.size() < 2) {
        pooled.whyNoValues = NaReason::FewerThanTwoStrata;
        return pooled;
    }

    const CochranMantelHaenszelTest cmh = CochranMantelHaenszel(tables);
    pooled.cmh = cmh.statistic;
    pooled.pCmh = cmh.p;
    pooled.pCmhCorrected = cmh.pCorrected;
    pooled.whyNoCmh = cmh.whyNotAvailable;
    for (const Measure measure : kMeasures) {
        MeasurePooling& m = pooled.measures[static_cast<std::size_t>(measure)];
        m.mantelHaenszel = MantelHaenszel(measure, tables, level.z);
        PoolInverseVariance(measure, tables, level.z, m);
    }
    const HomogeneityTest bd = BreslowDayTarone(tables, pooled.of(Measure::OddsRatio).mantelHaenszel.value);
    pooled.bd = bd.statistic;
    pooled.pBd = bd.p;
    pooled.whyNoBd = bd.whyNotAvailable;
    return pooled;
}

}  // namespace brokval::pooling
