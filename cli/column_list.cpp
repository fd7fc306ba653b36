#include "cli/column_list.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <vector>

#include "input/quoted.h"

namespace brokval {

namespace {

using input::Quoted;

std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// "odds_ratio" -> "odds ratio", to be found at the start of what a column is.
std::string AsWords(std::string_view name) {
    std::string words;
    for (char c : name) words += c == '_' || c == '-' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return words;
}

// A typo is at most two edits away, and fewer than half the name.
constexpr std::size_t kTypoEdits = 2;

// The columns of one catalogue a name was probably meant to be.
template <typename Catalogue>
std::string SuggestColumnsIn(std::string_view name) {
    const auto appendColumns = [](std::string& columns, const auto& method) {
        for (std::size_t c = 0; c < method.ColumnCount(); ++c)
            columns += (columns.empty() ? "" : ",") + std::string(method.columns[c].name);
    };
    // A method's name stands for its columns.
    for (const auto& method : Catalogue::kMethodTable) {
        if (method.name != name || method.ColumnCount() < 2) continue;
        std::string columns;
        appendColumns(columns, method);
        return columns;
    }
    // The leading words of methods' names, where they are no method's name
    // themselves, stand for all of those methods' columns ("or" for or_c
    // and or_c_midp of pairs), before a column that is merely a letter away.
    std::string family;
    bool isMethod = false;
    for (const auto& method : Catalogue::kMethodTable) {
        const std::string_view methodName = method.name;
        isMethod = isMethod || methodName == name;
        if (methodName.starts_with(name) && methodName.substr(name.size()).starts_with('_'))
            appendColumns(family, method);
    }
    if (!isMethod && !family.empty()) return family;
    std::string_view closest;
    std::size_t closestDistance = kTypoEdits + 1;
    for (const auto& column : Catalogue::kColumns) {
        const std::size_t distance = EditDistance(name, column.name());
        if (distance < closestDistance && 2 * distance <= name.size()) {
            closest = column.name();
            closestDistance = distance;
        }
    }
    if (!closest.empty()) return std::string(closest);
    const std::string words = AsWords(name);
    if (words.size() < 4) return {};
    for (const auto& column : Catalogue::kColumns)
        if (AsWords(column.info().what).starts_with(words)) return std::string(column.name());
    return {};
}

// The method of that name with several columns (an estimate and its
// bounds, or two bounds), if any.
template <typename Catalogue>
std::optional<std::size_t> MethodNamed(std::string_view name) {
    for (std::size_t m = 0; m < std::size(Catalogue::kMethodTable); ++m)
        if (Catalogue::kMethodTable[m].name == name && Catalogue::kMethodTable[m].ColumnCount() >= 2) return m;
    return std::nullopt;
}

template <typename Catalogue, typename Parse>
Parse ParseColumnListIn(std::string_view list, std::string_view listing) {
    using Selection = typename Catalogue::Selection;
    if (list == "all") return {Selection::All(), {}};
    Selection selection;
    for (;;) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        if (name.empty()) return {std::nullopt, "empty column name in --columns"};
        const std::optional<std::size_t> column = Catalogue::FindColumn(name);
        // A method's name that names no column stands for all its columns
        // ("mn": mn_lo,mn_hi), as a statistician names an interval.
        const std::optional<std::size_t> method = column ? std::nullopt : MethodNamed<Catalogue>(name);
        if (method) {
            const std::size_t first = Catalogue::FirstColumnOf(*method);
            for (std::size_t c = first; c < first + Catalogue::kMethodTable[*method].ColumnCount(); ++c) {
                if (selection.Contains(c))
                    return {std::nullopt, "column " + Quoted(Catalogue::kColumns[c].name()) + " named twice in --columns"};
                selection.Add(c);
            }
        } else if (!column) {
            if (name == "all") return {std::nullopt, "--columns all cannot be combined with other names"};
            const std::string suggestion = SuggestColumnsIn<Catalogue>(name);
            if (!suggestion.empty())
                return {std::nullopt, "unknown column " + Quoted(name) + "; did you mean " + Quoted(suggestion) + "?"};
            return {std::nullopt,
                    "unknown column " + Quoted(name) + " (brokval-calc " + std::string(listing) + " names them)"};
        } else {
            if (selection.Contains(*column))
                return {std::nullopt, "column " + Quoted(name) + " named twice in --columns"};
            selection.Add(*column);
        }
        if (comma == std::string_view::npos) return {selection, {}};
        list.remove_prefix(comma + 1);
    }
}

}  // namespace

std::string SuggestColumns(std::string_view name) { return SuggestColumnsIn<stats::IndependentColumns>(name); }

ColumnListParse ParseColumnList(std::string_view list) {
    return ParseColumnListIn<stats::IndependentColumns, ColumnListParse>(list, "--list-columns");
}

PairedColumnListParse ParsePairedColumnList(std::string_view list) {
    return ParseColumnListIn<stats::PairedColumns, PairedColumnListParse>(list, "--list-columns --paired");
}

}  // namespace brokval
