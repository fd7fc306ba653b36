#pragma once

#include <string>

#include "calc/count_completion.h"
#include "stats/columns.h"
#include "stats/confidence_level.h"

namespace brokval {

// Rows of named statistics (--columns) instead of the window's results.
struct ColumnRowFormat {
    stats::ColumnSelection selection;
    stats::ConfidenceLevel level = stats::MakeConfidenceLevel(0.95L);
};

std::string ColumnsHeader(const ColumnRowFormat& format);

// Completes one table and appends its row: the six counts, then the selected
// values, or the data-entry error text.
void AppendColumnsRow(std::string& out, const CountFieldTexts& fields, const ColumnRowFormat& format);

// The shortest text that reads back to the same double; NA for an undefined
// value, Inf and -Inf for the infinities.
void AppendShortestNumber(std::string& out, double value);

// The catalogue, one line per column: name, what it is, its reference.
std::string ColumnListing();

}  // namespace brokval
