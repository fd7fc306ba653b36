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

}  // namespace brokval
