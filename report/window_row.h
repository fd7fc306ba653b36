#pragma once

#include <string>

#include "calc/count_completion.h"
#include "calc/square_root.h"

namespace brokval {

// What each output row holds after the six counts.
enum class RowFormat {
    Numbers,  // the 13 results without padding, d with three decimals
    Labels,   // the ten label texts exactly as the window shows them
    Hex,      // the 18 doubles as bit patterns, for auditing to the last bit
};

std::string WindowRowHeader(RowFormat format);

// The header's first six names, X11 to Xp2, tab-separated.
inline constexpr const char* kCountHeader = "X11\tX12\tX21\tX22\tXp1\tXp2";

// Appends the six counts of a completion, tab-separated. For a table that
// cannot be completed it ends the row with the data-entry error text and a
// line feed and returns false; otherwise the row is left open for results.
bool AppendCompletedCounts(std::string& out, const CountCompletion& completion);

// Completes, computes and formats one table, appending one tab-separated row
// with its line feed to `out`. `report` is called for each square-root
// domain error, in the order the window would show them.
void AppendWindowRow(std::string& out, const CountFieldTexts& fields, RowFormat format,
                    const SqrtDomainReport& report);

}  // namespace brokval
