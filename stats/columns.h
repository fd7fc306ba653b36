#pragma once

// The flat column list of `--columns`, derived from the method table: each
// method's columns in the table's order (stats/column_catalogue.h).

#include <cstddef>
#include <optional>
#include <string_view>

#include "stats/column_catalogue.h"
#include "stats/methods.h"

namespace brokval::stats {

using IndependentColumns = ColumnCatalogue<kMethods>;

using ColumnRef = IndependentColumns::ColumnRef;
inline constexpr std::size_t kColumnCount = IndependentColumns::kColumnCount;
inline constexpr const auto& kColumns = IndependentColumns::kColumns;

// The index of a column in kColumns; nothing for a name no method has.
constexpr std::optional<std::size_t> FindColumn(std::string_view name) { return IndependentColumns::FindColumn(name); }

// The index of a column the code names itself; a misspelt name does not compile.
consteval std::size_t ColumnIndex(std::string_view name) {
    const std::optional<std::size_t> index = FindColumn(name);
    if (!index) throw "no such column";
    return *index;
}

// Where a method's first column sits in kColumns.
constexpr std::size_t FirstColumnOf(std::size_t method) { return IndependentColumns::FirstColumnOf(method); }

// Columns asked for, in the order asked, with the methods they need, so that
// a row computes only those (the exact interval and test cost most).
using ColumnSelection = IndependentColumns::Selection;

// Indexed like kColumns.
using ColumnValues = IndependentColumns::Values;

// Fills the values of the methods `selection` needs and NA everywhere else;
// NA also where a value is undefined (a group without observations makes
// every two-group value NA).
void ComputeColumns(const TwoGroups& groups, const MethodSettings& settings, const ColumnSelection& selection,
                    ColumnValues& values);

}  // namespace brokval::stats
