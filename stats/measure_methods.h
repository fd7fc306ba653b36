#pragma once

// The methods that stand for each measure, as the method table records them:
// what a forest plot can draw for rd, rr and or.

#include <string_view>
#include <vector>

#include "stats/measure.h"
#include "stats/methods.h"

namespace brokval::stats {

constexpr const Method* FindMethod(std::string_view name) {
    for (const Method& method : kMethods)
        if (method.name == name) return &method;
    return nullptr;
}

// A method whose interval can stand for the measure.
constexpr bool IsIntervalOf(const Method& method, Measure measure) {
    return method.measure == measure && method.HasInterval();
}

// The method whose estimate is the measure itself (diff, rr, or): the first
// of the measure's methods with an estimate.
constexpr const Method& EstimateMethodOf(Measure measure) {
    for (const Method& method : kMethods)
        if (method.measure == measure && method.HasPart(Part::Estimate)) return method;
    throw "a measure without an estimate";
}

// The interval drawn unless another is named.
constexpr const Method& DefaultIntervalOf(Measure measure) {
    for (const Method& method : kMethods)
        if (method.defaultInterval && IsIntervalOf(method, measure)) return method;
    throw "a measure without a default interval";
}

// In the table's order.
std::vector<const Method*> IntervalMethodsOf(Measure measure);
// Nothing for a name that is no interval of the measure.
const Method* FindIntervalMethod(Measure measure, std::string_view name);

}  // namespace brokval::stats
