#pragma once

#include <string>

#include "calc/count_completion.h"
#include "input/columns_table.h"
#include "stats/columns.h"
#include "stats/confidence_level.h"

namespace brokval {

// Rows of named statistics (--columns) instead of the window's results.
struct ColumnRowFormat {
    stats::ColumnSelection selection;
    stats::ConfidenceLevel level = stats::MakeConfidenceLevel(0.95L);
};

std::string ColumnsHeader(const ColumnRowFormat& format);

// Reads and completes one table by the rules of input/columns_table.h and
// appends its row: the six counts, then the selected values. A table without
// statistics still gets its row, so that rows stay aligned with the lines:
// NA for each count that is missing or not a count and for every statistic.
// Returns why the table has no statistics, empty when it has them.
std::string AppendColumnsRow(std::string& out, const CountFieldTexts& fields, const ColumnRowFormat& format);

}  // namespace brokval
