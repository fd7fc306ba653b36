#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "pooling/measure.h"
#include "stats/confidence_level.h"
#include "stats/two_groups.h"

namespace brokval::pooling {

// One measure pooled over the strata. The heterogeneity and random-effects
// values rest on the strata's own estimates (logs for the ratios).
struct MeasurePooling {
    Estimate mantelHaenszel;
    double q = stats::kNotAvailable;     // Cochran's Q of the inverse-variance model
    double pQ = stats::kNotAvailable;    // chi-square with one degree of freedom less than the strata
    double i2 = stats::kNotAvailable;    // percent
    double tau2 = stats::kNotAvailable;  // DerSimonian-Laird, on the outcomes' scale
    Estimate randomEffects;              // DerSimonian-Laird
    // Strata left out of the heterogeneity and random-effects values, for a
    // ratio: both groups at 0 or both at 1.
    std::size_t strataWithOneOutcome = 0;
    // Why q to randomEffects are NA.
    NaReason whyNoHeterogeneity = NaReason::FewerThanTwoStrata;
};

struct PooledStrata {
    std::size_t k = 0;                   // strata with both groups observed
    std::size_t strataWithEmptyGroup = 0;  // left out of every value
    double cmh = stats::kNotAvailable;
    double pCmh = stats::kNotAvailable;
    double pCmhCorrected = stats::kNotAvailable;
    std::array<MeasurePooling, kMeasures.size()> measures;  // by Measure
    double bd = stats::kNotAvailable;   // Breslow-Day, Tarone's correction
    double pBd = stats::kNotAvailable;
    // Why every value but the counts is NA, why cmh and its p are, why bd and its p are.
    NaReason whyNoValues = NaReason::None;
    NaReason whyNoCmh = NaReason::FewerThanTwoStrata;
    NaReason whyNoBd = NaReason::FewerThanTwoStrata;

    const MeasurePooling& of(Measure measure) const { return measures[static_cast<std::size_t>(measure)]; }
};

// Every stratum a table whose groups are observed (n1, n2 > 0) counts; the
// others are left out. Below two strata every value but the counts is NA, and
// so are a measure's heterogeneity and random-effects values below two of its
// strata.
PooledStrata PoolStrata(std::span<const stats::TwoGroups> strata, const stats::ConfidenceLevel& level);

}  // namespace brokval::pooling
