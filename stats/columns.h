#pragma once

// The flat column list of `--columns`, derived from the method table: each
// method's columns in the table's order.

#include <array>
#include <bitset>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "stats/methods.h"

namespace brokval::stats {

struct ColumnRef {
    std::size_t methodIndex = 0;  // into kMethods
    std::size_t columnIndex = 0;  // into that method's columns

    constexpr const Method& method() const { return kMethods[methodIndex]; }
    constexpr const MethodColumn& info() const { return method().columns[columnIndex]; }
    constexpr std::string_view name() const { return info().name; }
    constexpr Part part() const { return info().part; }
    constexpr ValueRange range() const { return method().RangeOf(part()); }
    constexpr ValueKind kind() const { return method().KindOf(part()); }
    constexpr const Accuracy& accuracy() const { return method().accuracy; }
    constexpr std::string_view reference() const { return method().ReferenceOf(info()); }
};

namespace column_detail {

constexpr std::size_t CountColumns() {
    std::size_t count = 0;
    for (const Method& method : kMethods) count += method.ColumnCount();
    return count;
}

}  // namespace column_detail

inline constexpr std::size_t kColumnCount = column_detail::CountColumns();

namespace column_detail {

constexpr std::array<ColumnRef, kColumnCount> ListColumns() {
    std::array<ColumnRef, kColumnCount> columns{};
    std::size_t at = 0;
    for (std::size_t m = 0; m < kMethodCount; ++m)
        for (std::size_t c = 0; c < kMethods[m].ColumnCount(); ++c) columns[at++] = {m, c};
    return columns;
}

}  // namespace column_detail

inline constexpr std::array<ColumnRef, kColumnCount> kColumns = column_detail::ListColumns();

// The index of a column in kColumns; nothing for a name no method has.
constexpr std::optional<std::size_t> FindColumn(std::string_view name) {
    for (std::size_t i = 0; i < kColumnCount; ++i)
        if (kColumns[i].name() == name) return i;
    return std::nullopt;
}

// The index of a column the code names itself; a misspelt name does not compile.
consteval std::size_t ColumnIndex(std::string_view name) {
    const std::optional<std::size_t> index = FindColumn(name);
    if (!index) throw "no such column";
    return *index;
}

// Where a method's first column sits in kColumns.
constexpr std::size_t FirstColumnOf(std::size_t method) {
    std::size_t at = 0;
    for (std::size_t m = 0; m < method; ++m) at += kMethods[m].ColumnCount();
    return at;
}

// Columns asked for, in the order asked, with the methods they need, so that
// a row computes only those (the exact interval and test cost most).
class ColumnSelection {
public:
    void Add(std::size_t column);
    bool Contains(std::size_t column) const;
    const std::vector<std::size_t>& columns() const { return columns_; }
    const std::bitset<kMethodCount>& methods() const { return methods_; }

    static ColumnSelection All();

private:
    std::vector<std::size_t> columns_;
    std::bitset<kMethodCount> methods_;
};

// Indexed like kColumns.
using ColumnValues = std::array<double, kColumnCount>;

// Fills the values of the methods `selection` needs and NA everywhere else;
// NA also where a value is undefined (a group without observations makes
// every two-group value NA).
void ComputeColumns(const TwoGroups& groups, const MethodSettings& settings, const ColumnSelection& selection,
                    ColumnValues& values);

}  // namespace brokval::stats
