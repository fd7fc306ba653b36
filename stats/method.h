#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "stats/measure.h"
#include "stats/method_settings.h"
#include "stats/two_groups.h"

namespace brokval::stats {

// What a method's estimate and interval measure; a p value's part is always
// a PValue whatever the method's kind.
enum class ValueKind { Proportion, Difference, Ratio, TestStatistic, PValue, EffectSize };

// The closed range every value of a kind lies in (NA aside).
struct ValueRange {
    double lo = 0;
    double hi = 0;
    constexpr bool Holds(double value) const { return value >= lo && value <= hi; }
};

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();
inline constexpr double kPi = 3.141592653589793;

// The observations a method needs; without them each of its values is NA.
enum class GroupsNeeded { Group1, Group2, Both };

// How close to the exact value a method's values are promised: within
// max(relative |exact|, absolute, fromEstimate |exact - (p1 - p2)|). The
// absolute floor is for values that cancel to near 0 (differences of
// proportions); the floor from the estimate for bounds of a difference that
// move with the rounding of z by a share of their distance from p1 - p2, so
// that a tiny bound beside a tiny estimate keeps its relative digits.
struct Accuracy {
    double relative = 1e-9;
    double absolute = 0;
    double fromEstimate = 0;
};

// What one evaluation of a method gives; parts it does not have stay NA.
struct MethodResult {
    double estimate = kNotAvailable;
    Bounds interval = kBoundsNotAvailable;
    double p = kNotAvailable;
};

// Which part of a MethodResult a column shows.
enum class Part { Estimate, Lower, Upper, P };

struct MethodColumn {
    std::string_view name;  // as asked for with --columns
    Part part = Part::Estimate;
    std::string_view what;
    std::string_view reference{};  // empty: the method's own
};

// Whether a table has the observations a method needs: for two groups the
// groups it names.
constexpr bool HasObservations(const TwoGroups& g, GroupsNeeded needs) {
    switch (needs) {
        case GroupsNeeded::Group1: return g.n1 > 0;
        case GroupsNeeded::Group2: return g.n2 > 0;
        case GroupsNeeded::Both: break;
    }
    return g.bothGroupsObserved();
}
// What a method's size limit is held against: the larger group.
constexpr std::int64_t LargestGroupOf(const TwoGroups& g) { return g.n1 > g.n2 ? g.n1 : g.n2; }

template <typename Table>
using ComputeFunctionOf = MethodResult (*)(const Table&, const MethodSettings&);

// One description of a statistic, read by everything that lists, computes
// or checks it; `Table` is what it is computed from (two independent groups,
// or pairs), and HasObservations(table, needs) says whether the table has what the
// method needs.
template <typename Table>
struct MethodOf {
    using InputTable = Table;

    std::string_view name;
    ValueKind kind = ValueKind::Proportion;
    // The comparison its estimate or interval stands for, where it is one
    // (the plot's --measure and --interval read this).
    std::optional<Measure> measure{};
    // The interval a plot of the measure draws unless told otherwise.
    bool defaultInterval = false;
    ValueRange range;  // of the estimate and the interval
    bool takesLevel = false;
    GroupsNeeded needs = GroupsNeeded::Both;
    // The largest group the method takes, 0 for any; beyond it its values
    // are NA and the row says so.
    std::int64_t largestGroup = 0;
    Accuracy accuracy;
    std::string_view reference;  // what the values agree with
    std::array<MethodColumn, 3> columns{};  // in the order of the row; unused ones unnamed
    ComputeFunctionOf<Table> compute = nullptr;
    // Whether its test takes any null value of the settings' measure; a test
    // that does not (one with a p column) is NA unless the null is of no
    // difference.
    bool takesNull = false;

    constexpr std::size_t ColumnCount() const {
        std::size_t count = 0;
        while (count < columns.size() && !columns[count].name.empty()) ++count;
        return count;
    }

    constexpr bool HasPart(Part part) const {
        for (std::size_t i = 0; i < ColumnCount(); ++i)
            if (columns[i].part == part) return true;
        return false;
    }
    constexpr bool HasInterval() const { return HasPart(Part::Lower) && HasPart(Part::Upper); }

    constexpr ValueKind KindOf(Part part) const { return part == Part::P ? ValueKind::PValue : kind; }
    constexpr ValueRange RangeOf(Part part) const { return part == Part::P ? ValueRange{0, 1} : range; }
    constexpr std::string_view ReferenceOf(const MethodColumn& column) const {
        return column.reference.empty() ? reference : column.reference;
    }
    constexpr bool Observed(const Table& table) const { return HasObservations(table, needs); }
    constexpr bool IsTest() const {
        for (std::size_t c = 0; c < ColumnCount(); ++c)
            if (columns[c].part == Part::P) return true;
        return false;
    }
    constexpr bool BeyondLimit(const Table& table) const {
        return largestGroup > 0 && LargestGroupOf(table) > largestGroup;
    }
    // Whether it has values under the settings' hypothesis.
    constexpr bool Tests(const MethodSettings& settings) const {
        return takesNull || !IsTest() || settings.NullIsNoDifference();
    }
    // The method's values for a table: all NA without the observations it
    // needs or under a null value its test cannot take.
    MethodResult Evaluate(const Table& table, const MethodSettings& settings) const {
        return Observed(table) && Tests(settings) ? compute(table, settings) : MethodResult{};
    }
};

// The statistics of two independent groups.
using ComputeFunction = ComputeFunctionOf<TwoGroups>;
using Method = MethodOf<TwoGroups>;

constexpr double ValueOf(const MethodResult& result, Part part) {
    switch (part) {
        case Part::Estimate: return result.estimate;
        case Part::Lower: return result.interval.lo;
        case Part::Upper: return result.interval.hi;
        case Part::P: break;
    }
    return result.p;
}

}  // namespace brokval::stats
