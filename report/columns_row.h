#pragma once

#include <string>

#include "calc/count_completion.h"
#include "input/columns_table.h"
#include "stats/clopper_pearson_memo.h"
#include "stats/columns.h"
#include "stats/method_settings.h"

namespace brokval {

// Rows of named statistics (--columns) instead of the window's results.
struct ColumnRowFormat {
    stats::ColumnSelection selection;
    stats::MethodSettings settings{stats::MakeConfidenceLevel(0.95L)};
};

std::string ColumnsHeader(const ColumnRowFormat& format);

// Appends the row of one table read by the rules of input/columns_table.h:
// the six counts, then the selected values. A table without statistics
// still gets its row, so that rows stay aligned with the lines: NA for each
// count that is missing or not a count and for every statistic. The exact
// intervals keep their bounds in `memo` when one is given.
void AppendColumnsRow(std::string& out, const input::ColumnsTable& table, const ColumnRowFormat& format,
                      stats::ClopperPearsonMemo* memo = nullptr);

// What a complete table's row leaves NA because a group exceeds what a
// selected method takes: "p_ss, p_boschloo take at most 5000 observations a
// group; NA", empty when nothing does.
std::string LimitNote(const input::ColumnsTable& table, const ColumnRowFormat& format);

// The rows of one loop over tables: the format, and the bounds the exact
// intervals have computed, which the rows of a batch file share (the same
// group on many lines). One builder per loop; each thread owns its own.
class ColumnsRowBuilder {
public:
    explicit ColumnsRowBuilder(const ColumnRowFormat& format) : format_(format) {}

    void Append(std::string& out, const input::ColumnsTable& table) { AppendColumnsRow(out, table, format_, &memo_); }

private:
    const ColumnRowFormat& format_;
    stats::ClopperPearsonMemo memo_;
};

}  // namespace brokval
