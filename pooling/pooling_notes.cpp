#include "pooling/pooling_notes.h"

#include "pooling/pooled_values.h"
#include "stats/english_list.h"

namespace brokval::pooling {

namespace {

std::string Strata(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " stratum" : " strata");
}


std::string InWords(NaReason reason, Measure measure) {
    const std::string ratio = measure == Measure::RiskRatio ? "risk ratio" : "odds ratio";
    switch (reason) {
        case NaReason::FewerThanTwoStrata: return "fewer than two strata";
        case NaReason::SingleOutcomeInEveryStratum: return "every stratum has a single outcome";
        case NaReason::NoEventsInAnyStratum: return "no events in any stratum";
        case NaReason::PooledRatioIsZero: return "the pooled " + ratio + " is 0";
        case NaReason::PooledRatioIsInfinite: return "the pooled " + ratio + " is infinite";
        case NaReason::FewerThanTwoStrataWithBothOutcomes: return "fewer than two strata with both outcomes";
        case NaReason::None:
        case NaReason::PooledOddsRatioNotAvailable: break;  // said with the odds ratio
    }
    return {};
}

std::string NotAvailable(const std::vector<std::string>& names, NaReason reason, Measure measure) {
    return stats::EnglishList(names) + (names.size() == 1 ? " is NA: " : " are NA: ") + InWords(reason, measure);
}

// The values a stratum with a single outcome is left out of; Q's p and the
// random-effects bounds go without saying.
std::vector<std::string> HeterogeneityNames(Measure m) {
    return {PooledName(PooledQuantity::Q, m), PooledName(PooledQuantity::PQ, m), PooledName(PooledQuantity::I2, m),
            PooledName(PooledQuantity::Tau2, m), PooledName(PooledQuantity::RandomEffects, m)};
}

// The Mantel-Haenszel values given up, by the estimate's name when it is NA
// itself and by its bounds' names when only they are; nothing when all are there.
std::vector<std::string> MantelHaenszelNames(NaReason reason, Measure m) {
    switch (reason) {
        case NaReason::None: return {};
        case NaReason::PooledRatioIsZero:
        case NaReason::PooledRatioIsInfinite:
            return {PooledName(PooledQuantity::MantelHaenszelLo, m), PooledName(PooledQuantity::MantelHaenszelHi, m)};
        default: return {PooledName(PooledQuantity::MantelHaenszel, m)};
    }
}

}  // namespace

std::vector<std::string> PoolingNotes(const PooledStrata& pooled) {
    std::vector<std::string> notes;
    if (pooled.strataWithEmptyGroup > 0)
        notes.push_back(Strata(pooled.strataWithEmptyGroup) + " left out: a group without observations");
    if (pooled.whyNoValues == NaReason::FewerThanTwoStrata) {
        notes.push_back("fewer than two strata: the pooled values are NA");
        return notes;
    }
    if (pooled.whyNoCmh != NaReason::None)
        notes.push_back(NotAvailable({PooledName(PooledQuantity::Cmh)}, pooled.whyNoCmh, Measure::OddsRatio));
    for (const Measure measure : kMeasures) {
        const MeasurePooling& m = pooled.of(measure);
        const NaReason mhReason = m.mantelHaenszel.whyNotAvailable;
        std::vector<std::string> names = MantelHaenszelNames(mhReason, measure);
        if (!names.empty()) {
            if (measure == Measure::OddsRatio && pooled.whyNoBd == NaReason::PooledOddsRatioNotAvailable)
                names.push_back(PooledName(PooledQuantity::BreslowDay));
            notes.push_back(NotAvailable(names, mhReason, measure));
        }
        if (m.strataWithOneOutcome > 0)
            notes.push_back(Strata(m.strataWithOneOutcome) + " left out of " + stats::EnglishList(HeterogeneityNames(measure)) +
                            ": both groups at 0 or both at 1");
        if (m.whyNoHeterogeneity != NaReason::None)
            notes.push_back(NotAvailable(HeterogeneityNames(measure), m.whyNoHeterogeneity, measure));
    }
    if (pooled.whyNoBd == NaReason::FewerThanTwoStrataWithBothOutcomes)
        notes.push_back(NotAvailable({PooledName(PooledQuantity::BreslowDay)}, pooled.whyNoBd, Measure::OddsRatio));
    return notes;
}

}  // namespace brokval::pooling
