#pragma once

namespace brokval::pooling {

// Why a pooled value is NA, recorded by the computation that gives it up and
// read by the notes, which say it in words.
enum class NaReason : unsigned char {
    None,                                // the value is there
    FewerThanTwoStrata,                  // of the whole row, or of a measure's strata with an estimate
    SingleOutcomeInEveryStratum,         // no stratum has both outcomes
    NoEventsInAnyStratum,                // a risk ratio of 0 / 0
    PooledRatioIsZero,                   // the bounds of a ratio of 0
    PooledRatioIsInfinite,               // the bounds of a ratio without a finite value
    PooledOddsRatioNotAvailable,         // Breslow-Day's, tested at a pooled odds ratio NA, 0 or infinite
    FewerThanTwoStrataWithBothOutcomes,  // Breslow-Day's strata
};

}  // namespace brokval::pooling
