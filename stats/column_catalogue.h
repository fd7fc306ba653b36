#pragma once

// The flat column list of a method table (`--columns`): each method's
// columns in the table's order, the selection of a row and its computation,
// and the checks that keep a table in step. One template for every table of
// methods, whatever the methods are computed from.

#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "stats/method.h"

namespace brokval::stats {

template <const auto& Methods>
struct ColumnCatalogue {
    using MethodType = std::remove_cvref_t<decltype(Methods[0])>;
    using Table = typename MethodType::InputTable;

    static constexpr const auto& kMethodTable = Methods;
    static constexpr std::size_t kMethodCount = std::size(Methods);

    struct ColumnRef {
        std::size_t methodIndex = 0;  // into Methods
        std::size_t columnIndex = 0;  // into that method's columns

        constexpr const MethodType& method() const { return Methods[methodIndex]; }
        constexpr const MethodColumn& info() const { return method().columns[columnIndex]; }
        constexpr std::string_view name() const { return info().name; }
        constexpr Part part() const { return info().part; }
        constexpr ValueRange range() const { return method().RangeOf(part()); }
        constexpr ValueKind kind() const { return method().KindOf(part()); }
        constexpr const Accuracy& accuracy() const { return method().accuracy; }
        constexpr std::string_view reference() const { return method().ReferenceOf(info()); }
    };

    static constexpr std::size_t CountColumns() {
        std::size_t count = 0;
        for (const MethodType& method : Methods) count += method.ColumnCount();
        return count;
    }
    static constexpr std::size_t kColumnCount = CountColumns();

    static constexpr std::array<ColumnRef, kColumnCount> ListColumns() {
        std::array<ColumnRef, kColumnCount> columns{};
        std::size_t at = 0;
        for (std::size_t m = 0; m < kMethodCount; ++m)
            for (std::size_t c = 0; c < Methods[m].ColumnCount(); ++c) columns[at++] = {m, c};
        return columns;
    }
    static constexpr std::array<ColumnRef, kColumnCount> kColumns = ListColumns();

    // The index of a column in kColumns; nothing for a name no method has.
    static constexpr std::optional<std::size_t> FindColumn(std::string_view name) {
        for (std::size_t i = 0; i < kColumnCount; ++i)
            if (kColumns[i].name() == name) return i;
        return std::nullopt;
    }

    // Where a method's first column sits in kColumns.
    static constexpr std::size_t FirstColumnOf(std::size_t method) {
        std::size_t at = 0;
        for (std::size_t m = 0; m < method; ++m) at += Methods[m].ColumnCount();
        return at;
    }

    // Columns asked for, in the order asked, with the methods they need, so
    // that a row computes only those.
    class Selection {
    public:
        void Add(std::size_t column) {
            columns_.push_back(column);
            methods_.set(kColumns[column].methodIndex);
        }
        bool Contains(std::size_t column) const {
            return std::find(columns_.begin(), columns_.end(), column) != columns_.end();
        }
        const std::vector<std::size_t>& columns() const { return columns_; }
        const std::bitset<kMethodCount>& methods() const { return methods_; }

        static Selection All() {
            Selection all;
            for (std::size_t i = 0; i < kColumnCount; ++i) all.Add(i);
            return all;
        }

    private:
        std::vector<std::size_t> columns_;
        std::bitset<kMethodCount> methods_;
    };

    // Indexed like kColumns.
    using Values = std::array<double, kColumnCount>;

    // Fills the values of the methods `selection` needs and NA everywhere
    // else; NA also where a value is undefined or the table lacks the
    // observations a method needs.
    static void Compute(const Table& table, const MethodSettings& settings, const Selection& selection,
                        Values& values) {
        values.fill(kNotAvailable);
        for (std::size_t m = 0; m < kMethodCount; ++m) {
            if (!selection.methods().test(m)) continue;
            const MethodType& method = Methods[m];
            if (!method.Observed(table) || !method.Tests(settings)) continue;
            const MethodResult result = method.compute(table, settings);
            const std::size_t first = FirstColumnOf(m);
            for (std::size_t c = 0; c < method.ColumnCount(); ++c)
                values[first + c] = ValueOf(result, method.columns[c].part);
        }
    }

    // The table is in step: names unique; within a method an interval's
    // lower bound comes right before its upper one and is named <stem>_lo,
    // <stem>_hi; a p value is the method's last column; every column says
    // what it is and what it agrees with.
    static constexpr bool InStep() {
        return NamesAreUnique() && IntervalsArePaired() && MethodsAreWhole() && ReferencesGiven();
    }

private:
    static constexpr bool EndsWith(std::string_view text, std::string_view end) {
        return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
    }

    static constexpr bool NamesAreUnique() {
        for (std::size_t i = 0; i < kColumnCount; ++i)
            for (std::size_t j = i + 1; j < kColumnCount; ++j)
                if (kColumns[i].name() == kColumns[j].name()) return false;
        return true;
    }

    static constexpr bool IntervalsArePaired() {
        for (std::size_t i = 0; i < kColumnCount; ++i) {
            const ColumnRef& column = kColumns[i];
            if (EndsWith(column.name(), "_lo") != (column.part() == Part::Lower)) return false;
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

    static constexpr bool MethodsAreWhole() {
        for (std::size_t m = 0; m < kMethodCount; ++m) {
            const MethodType& method = Methods[m];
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

    static constexpr bool ReferencesGiven() {
        for (const ColumnRef& column : kColumns)
            if (column.reference().empty() || column.info().what.empty()) return false;
        return true;
    }
};

}  // namespace brokval::stats
