#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <string_view>

#include "pooling/na_reason.h"
#include "stats/two_groups.h"

namespace brokval::pooling {

// The comparisons pooled over strata: p1 - p2, p1 / p2 and the odds ratio.
enum class Measure : std::size_t { RiskDifference, RiskRatio, OddsRatio };
inline constexpr std::array<Measure, 3> kMeasures{Measure::RiskDifference, Measure::RiskRatio,
                                                  Measure::OddsRatio};

// "rd", "rr", "or": the stem of the measure's column names.
constexpr std::string_view MeasureName(Measure measure) {
    constexpr std::array<std::string_view, 3> names{"rd", "rr", "or"};
    return names[static_cast<std::size_t>(measure)];
}

constexpr bool IsRatio(Measure measure) { return measure != Measure::RiskDifference; }

// A pooled estimate on the measure's own scale with its interval, and why
// the estimate or only its bounds are NA. Not estimated, it is NA for want of
// strata.
struct Estimate {
    double value = stats::kNotAvailable;
    stats::Bounds interval = stats::kBoundsNotAvailable;
    NaReason whyNotAvailable = NaReason::FewerThanTwoStrata;
};

}  // namespace brokval::pooling
