#include "cli/columns_row.h"

#include <charconv>
#include <cmath>

#include "cli/batch_row.h"

namespace brokval {

std::string ColumnsHeader(const ColumnRowFormat& format) {
    std::string header = kBatchCountHeader;
    for (stats::Column column : format.selection.columns()) {
        header += '\t';
        header += stats::ColumnCatalogue()[static_cast<std::size_t>(column)].name;
    }
    return header + '\n';
}

void AppendShortestNumber(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NA";
    } else if (std::isinf(value)) {
        out += value > 0 ? "Inf" : "-Inf";
    } else {
        char buffer[32];
        out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    }
}

void AppendColumnsRow(std::string& out, const CountFieldTexts& fields, const ColumnRowFormat& format) {
    const CountCompletion completion = CompleteCountTable(fields);
    if (!AppendCompletedCounts(out, completion)) return;
    const CountTable& t = completion.table;
    const stats::TwoGroups groups{t.X11, t.Xp1, t.X12, t.Xp2};
    stats::ColumnValues values;
    stats::ComputeColumns(groups, format.level, format.selection, values);
    for (stats::Column column : format.selection.columns()) {
        out += '\t';
        AppendShortestNumber(out, values[static_cast<std::size_t>(column)]);
    }
    out += '\n';
}

std::string ColumnListing() {
    constexpr std::size_t kNameWidth = 13;
    constexpr std::size_t kWhatWidth = 58;
    std::string listing;
    for (const stats::ColumnInfo& info : stats::ColumnCatalogue()) {
        listing += info.name;
        listing.append(kNameWidth - info.name.size(), ' ');
        listing += info.what;
        listing.append(info.what.size() < kWhatWidth ? kWhatWidth - info.what.size() : 2, ' ');
        listing += info.reference;
        listing += '\n';
    }
    return listing;
}

}  // namespace brokval
