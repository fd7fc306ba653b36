#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "stats/columns.h"
#include "stats/paired_columns.h"

namespace brokval {

// The selection a --columns value names, or the reason it names none (one
// line, without the program's name).
struct ColumnListParse {
    std::optional<stats::ColumnSelection> selection;
    std::string error;
};
ColumnListParse ParseColumnList(std::string_view list);

// The columns a name that is not a column was probably meant to be, as a
// --columns value ("or", "newcombe_lo,newcombe_hi"); empty when none is close.
std::string SuggestColumns(std::string_view name);

// The same for the paired columns (--paired --columns).
struct PairedColumnListParse {
    std::optional<stats::PairedColumnSelection> selection;
    std::string error;
};
PairedColumnListParse ParsePairedColumnList(std::string_view list);

}  // namespace brokval
