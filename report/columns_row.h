#pragma once

#include <string>

#include "calc/count_completion.h"
#include "report/columns_table.h"
#include "stats/clopper_pearson_memo.h"
#include "stats/columns.h"
#include "stats/confidence_level.h"

namespace brokval {

// Rows of named statistics (--columns) instead of the window's results.
struct ColumnRowFormat {
    stats::ColumnSelection selection;
    stats::ConfidenceLevel level = stats::MakeConfidenceLevel(0.95L);
};

std::string ColumnsHeader(const ColumnRowFormat& format);

// Reads and completes one table by the rules of report/columns_table.h and
// appends its row: the six counts, then the selected values. A table without
// statistics still gets its row, so that rows stay aligned with the lines:
// NA for each count that is missing or not a count and for every statistic.
// Returns why the table has no statistics, empty when it has them. The
// exact intervals keep their bounds in `memo` when one is given.
std::string AppendColumnsRow(std::string& out, const CountFieldTexts& fields, const ColumnRowFormat& format,
                             stats::ClopperPearsonMemo* memo = nullptr);

// The rows of one loop over tables: the format, and the bounds the exact
// intervals have computed, which the rows of a batch file share (the same
// group on many lines). One builder per loop; each thread owns its own.
class ColumnsRowBuilder {
public:
    explicit ColumnsRowBuilder(const ColumnRowFormat& format) : format_(format) {}

    std::string Append(std::string& out, const CountFieldTexts& fields) {
        return AppendColumnsRow(out, fields, format_, &memo_);
    }

private:
    const ColumnRowFormat& format_;
    stats::ClopperPearsonMemo memo_;
};

}  // namespace brokval
