#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>

namespace brokval::stats {

// The comparisons of two proportions: p1 - p2, p1 / p2 and the odds ratio.
enum class Measure : std::size_t { RiskDifference, RiskRatio, OddsRatio };
inline constexpr std::array<Measure, 3> kMeasures{Measure::RiskDifference, Measure::RiskRatio, Measure::OddsRatio};

// "rd", "rr", "or": how a command line names the measure, and the stem of
// the pooled columns' names.
constexpr std::string_view MeasureName(Measure measure) {
    constexpr std::array<std::string_view, 3> names{"rd", "rr", "or"};
    return names[static_cast<std::size_t>(measure)];
}

constexpr std::optional<Measure> MeasureNamed(std::string_view name) {
    for (const Measure measure : kMeasures)
        if (MeasureName(measure) == name) return measure;
    return std::nullopt;
}

constexpr bool IsRatio(Measure measure) { return measure != Measure::RiskDifference; }

// The value of the measure where p1 = p2: 0 for the difference, 1 for the ratios.
constexpr double NoDifferenceValue(Measure measure) { return IsRatio(measure) ? 1.0 : 0.0; }

// Where a null value of the measure may lie: strictly between -1 and 1 for
// the difference, positive and finite for the ratios (at the ends every
// table, or none, is on the null's side).
constexpr bool NullValueInRange(Measure measure, double value) {
    if (IsRatio(measure)) return value > 0 && value < std::numeric_limits<double>::infinity();
    return value > -1 && value < 1;
}

}  // namespace brokval::stats
