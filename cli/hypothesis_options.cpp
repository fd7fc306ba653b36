#include "cli/hypothesis_options.h"

#include <charconv>
#include <cmath>
#include <string>

#include "stats/hypothesis_text.h"

namespace brokval {

namespace {

// A finite decimal number, the whole text.
std::optional<double> ReadNumber(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string RangeOf(stats::Measure measure) {
    return stats::IsRatio(measure) ? "above 0" : "strictly between -1 and 1";
}

std::optional<UsageError> OutOfRange(std::string_view what, std::string_view text, stats::Measure measure) {
    return UsageError{std::string(what) + " " + QuotedArgument(text) + " is out of range for " +
                      std::string(stats::MeasureName(measure)) + ": " + RangeOf(measure)};
}

// A value given without --measure is the difference's where no ratio could
// have it; else the measure must be named.
std::optional<UsageError> Unnamed(std::string_view option, std::string_view text, bool ratioPossible,
                                  std::string_view measures, std::string_view rdTaken, const RunSettings& settings) {
    if (settings.measureGiven || !ratioPossible) return std::nullopt;
    return UsageError{std::string(option) + " " + QuotedArgument(text) + " without --measure: name the measure with --measure " +
                      std::string(measures) + " (rd is taken only for " + std::string(rdTaken) + ")"};
}

// With the design changed, `all` is the methods of the new design.
void ResetPlanningMethods(RunSettings& settings) {
    settings.planningMethods = planning::AllPlanningMethods(settings.PlannedTest());
}

}  // namespace

std::optional<UsageError> ReadNullValue(std::string_view value, RunSettings& settings) {
    const std::optional<double> v = ReadNumber(value);
    if (!v) return UsageError{"invalid null value " + QuotedArgument(value) + ": a number, like -0.1"};
    if (std::optional<UsageError> error = Unnamed("--null", value, *v > 0, "rd, rr or or", "a null up to 0", settings))
        return error;
    if (!stats::NullValueInRange(settings.methods.measure, *v)) return OutOfRange("null value", value, settings.methods.measure);
    settings.methods.nullValue = *v;
    ResetPlanningMethods(settings);
    return std::nullopt;
}

std::optional<UsageError> ReadEquivalence(std::string_view value, RunSettings& settings) {
    const std::size_t comma = value.find(',');
    const std::optional<double> lo = comma == std::string_view::npos ? std::nullopt : ReadNumber(value.substr(0, comma));
    const std::optional<double> hi = comma == std::string_view::npos ? std::nullopt : ReadNumber(value.substr(comma + 1));
    const std::string quoted = QuotedArgument(value);
    if (!lo || !hi) return UsageError{"invalid equivalence margins " + quoted + ": LO,HI, like -0.1,0.1"};
    if (!(*lo < *hi)) return UsageError{"equivalence margins " + quoted + ": LO must be below HI"};
    if (std::optional<UsageError> error = Unnamed("--equivalence", value, *lo > 0 && *lo < 1 && *hi > 1, "rr or or",
                                                  "margins either side of 0", settings))
        return error;
    const stats::Measure measure = settings.methods.measure;
    for (const std::string_view margin : {value.substr(0, comma), value.substr(comma + 1)})
        if (!stats::NullValueInRange(measure, *ReadNumber(margin))) return OutOfRange("equivalence margin", margin, measure);
    const double noDifference = stats::NoDifferenceValue(measure);
    if (!(*lo < noDifference && noDifference < *hi))
        return UsageError{"equivalence margins " + quoted + " for " + std::string(stats::MeasureName(measure)) +
                          " must lie either side of " + stats::ShortestDecimal(noDifference)};
    if (settings.methods.nullValue || settings.methods.alternative != stats::Alternative::TwoSided)
        return UsageError{"--equivalence tests both margins: it takes no --null and no one-sided --alternative"};
    settings.methods.equivalence = stats::EquivalenceBounds{*lo, *hi};
    ResetPlanningMethods(settings);
    return std::nullopt;
}

}  // namespace brokval
