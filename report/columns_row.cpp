#include "report/columns_row.h"

#include "report/number_text.h"
#include "report/two_groups_of.h"
#include "report/window_row.h"

namespace brokval {

std::string ColumnsHeader(const ColumnRowFormat& format) {
    std::string header = kCountHeader;
    for (std::size_t column : format.selection.columns()) {
        header += '\t';
        header += stats::kColumns[column].name();
    }
    return header + '\n';
}

void AppendColumnsRow(std::string& out, const CountFieldTexts& fields, const ColumnRowFormat& format) {
    const CountCompletion completion = CompleteCountTable(fields);
    if (!AppendCompletedCounts(out, completion)) return;
    stats::ColumnValues values;
    stats::ComputeColumns(TwoGroupsOf(completion.table), format.level, format.selection, values);
    for (std::size_t column : format.selection.columns()) {
        out += '\t';
        AppendShortestNumber(out, values[column]);
    }
    out += '\n';
}

}  // namespace brokval
