#include "stats/measure_methods.h"

namespace brokval::stats {

namespace {

// Every measure has its estimate and exactly one default interval, and only
// an interval of a difference or a ratio stands for a measure.
constexpr bool MeasuresAreInStep() {
    for (const Measure measure : kMeasures) {
        int defaults = 0;
        bool estimate = false;
        for (const Method& method : kMethods) {
            if (method.measure != measure) continue;
            const ValueKind expected = measure == Measure::RiskDifference ? ValueKind::Difference : ValueKind::Ratio;
            if (method.kind != expected) return false;
            if (method.defaultInterval) ++defaults;
            estimate = estimate || method.HasPart(Part::Estimate);
        }
        if (defaults != 1 || !estimate) return false;
    }
    for (const Method& method : kMethods) {
        if (method.defaultInterval && !method.HasInterval()) return false;
        // An interval of a difference always stands for rd; a ratio's must say which.
        if (method.HasInterval() && (method.kind == ValueKind::Difference || method.kind == ValueKind::Ratio) &&
            !method.measure)
            return false;
    }
    return true;
}
static_assert(MeasuresAreInStep(), "a measure lacks its estimate or its one default interval, or an interval "
                                   "of a difference or ratio names no measure");

}  // namespace

std::vector<const Method*> IntervalMethodsOf(Measure measure) {
    std::vector<const Method*> methods;
    for (const Method& method : kMethods)
        if (IsIntervalOf(method, measure)) methods.push_back(&method);
    return methods;
}

const Method* FindIntervalMethod(Measure measure, std::string_view name) {
    const Method* method = FindMethod(name);
    return method && IsIntervalOf(*method, measure) ? method : nullptr;
}

}  // namespace brokval::stats
