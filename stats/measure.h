#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>

namespace brokval::stats {

// The comparisons of two proportions a hypothesis, a pooled estimate or a
// plot is about: p1 - p2, p1 / p2 and the odds ratio.
enum class Measure : std::size_t { RiskDifference, RiskRatio, OddsRatio };
inline constexpr std::array<Measure, 3> kMeasures{Measure::RiskDifference, Measure::RiskRatio,
                                                  Measure::OddsRatio};

// "rd", "rr", "or": the measure's word on the command line and the stem of
// its column names.
constexpr std::string_view MeasureName(Measure measure) {
    constexpr std::array<std::string_view, 3> names{"rd", "rr", "or"};
    return names[static_cast<std::size_t>(measure)];
}

constexpr std::optional<Measure> ParseMeasure(std::string_view text) {
    for (Measure measure : kMeasures)
        if (MeasureName(measure) == text) return measure;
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
