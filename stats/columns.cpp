#include "stats/columns.h"

#include <algorithm>

namespace brokval::stats {

namespace {

// The table is in step: names unique; within a method an interval's lower
// bound comes right before its upper one and is named <stem>_lo, <stem>_hi;
// a p value is the method's last column.
constexpr bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

constexpr bool NamesAreUnique() {
    for (std::size_t i = 0; i < kColumnCount; ++i)
        for (std::size_t j = i + 1; j < kColumnCount; ++j)
            if (kColumns[i].name() == kColumns[j].name()) return false;
    return true;
}
static_assert(NamesAreUnique(), "two columns share a name");

constexpr bool IntervalsArePaired() {
    for (std::size_t i = 0; i < kColumnCount; ++i) {
        const ColumnRef& column = kColumns[i];
        const bool namedLower = EndsWith(column.name(), "_lo");
        if (namedLower != (column.part() == Part::Lower)) return false;
        if (EndsWith(column.name(), "_hi") != (column.part() == Part::Upper)) return false;
        if (column.part() == Part::Upper && (i == 0 || kColumns[i - 1].part() != Part::Lower)) return false;
        if (column.part() != Part::Lower) continue;
        if (i + 1 == kColumnCount) return false;
        const ColumnRef& next = kColumns[i + 1];
        const std::string_view stem = column.name().substr(0, column.name().size() - 3);
        if (next.methodIndex != column.methodIndex || next.part() != Part::Upper) return false;
        if (next.name().substr(0, next.name().size() - 3) != stem) return false;
    }
    return true;
}
static_assert(IntervalsArePaired(), "an interval's _lo is not followed by its _hi");

constexpr bool MethodsAreWhole() {
    for (std::size_t m = 0; m < kMethodCount; ++m) {
        const Method& method = kMethods[m];
        // (Whether it computes is not asked here: GCC's undefined-behaviour
        // checks make a lambda's address no constant; every test calls them.)
        if (method.ColumnCount() == 0) return false;
        for (std::size_t c = method.ColumnCount(); c < method.columns.size(); ++c)
            if (!method.columns[c].name.empty()) return false;  // a gap in the columns
        for (std::size_t c = 0; c + 1 < method.ColumnCount(); ++c)
            if (method.columns[c].part == Part::P) return false;
        const std::size_t first = FirstColumnOf(m);
        for (std::size_t c = 0; c < method.ColumnCount(); ++c)
            if (kColumns[first + c].methodIndex != m || kColumns[first + c].columnIndex != c) return false;
    }
    return true;
}
static_assert(MethodsAreWhole(), "a method's columns are not together");

constexpr bool ReferencesGiven() {
    for (const ColumnRef& column : kColumns)
        if (column.reference().empty() || column.info().what.empty()) return false;
    return true;
}
static_assert(ReferencesGiven(), "every column says what it is and what it agrees with");

}  // namespace

void ColumnSelection::Add(std::size_t column) {
    columns_.push_back(column);
    methods_.set(kColumns[column].methodIndex);
}

bool ColumnSelection::Contains(std::size_t column) const {
    return std::find(columns_.begin(), columns_.end(), column) != columns_.end();
}

ColumnSelection ColumnSelection::All() {
    ColumnSelection all;
    for (std::size_t i = 0; i < kColumnCount; ++i) all.Add(i);
    return all;
}

void ComputeColumns(const TwoGroups& groups, const MethodSettings& settings, const ColumnSelection& selection,
                    ColumnValues& values) {
    values.fill(kNotAvailable);
    for (std::size_t m = 0; m < kMethodCount; ++m) {
        if (!selection.methods().test(m)) continue;
        const Method& method = kMethods[m];
        if (!method.Observed(groups) || !method.Tests(settings)) continue;
        const MethodResult result = method.compute(groups, settings);
        const std::size_t first = FirstColumnOf(m);
        for (std::size_t c = 0; c < method.ColumnCount(); ++c)
            values[first + c] = ValueOf(result, method.columns[c].part);
    }
}

}  // namespace brokval::stats
