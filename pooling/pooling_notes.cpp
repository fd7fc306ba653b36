#include "pooling/pooling_notes.h"

#include <cmath>

namespace brokval::pooling {

namespace {

std::string Strata(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " stratum" : " strata");
}

std::string HeterogeneityColumns(std::string_view m) {
    const std::string s(m);
    return "q_" + s + ", p_q_" + s + ", i2_" + s + ", tau2_" + s + " and dl_" + s;
}

}  // namespace

std::vector<std::string> PoolingNotes(const PooledStrata& pooled) {
    std::vector<std::string> notes;
    if (pooled.strataWithEmptyGroup > 0)
        notes.push_back(Strata(pooled.strataWithEmptyGroup) + " left out: a group without observations");
    if (pooled.k < 2) {
        notes.push_back("fewer than two strata: the pooled values are NA");
        return notes;
    }
    if (std::isnan(pooled.cmh)) notes.push_back("cmh is NA: every stratum has a single outcome");
    for (const Measure measure : kMeasures) {
        const MeasurePooling& m = pooled.of(measure);
        const std::string name(MeasureName(measure));
        const double value = m.mantelHaenszel.value;
        // Breslow-Day is tested at the pooled odds ratio and falls with it.
        const std::string andBd = measure == Measure::OddsRatio ? " and bd" : "";
        if (IsRatio(measure) && std::isnan(value)) {
            notes.push_back("mh_" + name + andBd + (andBd.empty() ? " is NA: " : " are NA: ") +
                            (measure == Measure::RiskRatio ? "no events in any stratum"
                                                           : "every stratum has a single outcome"));
        } else if (IsRatio(measure) && (value == 0 || std::isinf(value))) {
            notes.push_back("mh_" + name + "_lo" + (andBd.empty() ? " and " : ", ") + "mh_" + name + "_hi" + andBd +
                            " are NA: the pooled " + (measure == Measure::RiskRatio ? "risk" : "odds") +
                            " ratio is " + (value == 0 ? "0" : "infinite"));
        }
        if (m.strataWithOneOutcome > 0)
            notes.push_back(Strata(m.strataWithOneOutcome) + " left out of " + HeterogeneityColumns(name) +
                            ": both groups at 0 or both at 1");
        if (std::isnan(m.q)) notes.push_back(HeterogeneityColumns(name) + " are NA: fewer than two strata");
    }
    const double oddsRatio = pooled.of(Measure::OddsRatio).mantelHaenszel.value;
    if (std::isnan(pooled.bd) && oddsRatio > 0 && !std::isinf(oddsRatio))
        notes.push_back("bd is NA: fewer than two strata with both outcomes");
    return notes;
}

}  // namespace brokval::pooling
