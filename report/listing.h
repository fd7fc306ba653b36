#pragma once

#include <string>
#include <string_view>

namespace brokval {

// One line of a listing in three columns: a name, what it is, and the
// reference it agrees with. A text wider than its column keeps two blanks
// after it, so the next column never runs into it.
void AppendListingLine(std::string& out, std::string_view name, std::string_view what, std::string_view reference);

// The --columns catalogue, one line per column.
std::string ColumnListing();

}  // namespace brokval
