#include "report/columns_row.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "report/number_text.h"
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

void AppendColumnsRow(std::string& out, const input::ColumnsTable& table, const ColumnRowFormat& format,
                      stats::ClopperPearsonMemo* memo) {
    for (std::size_t i = 0; i < table.counts.size(); ++i) {
        if (i > 0) out += '\t';
        if (table.counts[i])
            out += std::to_string(*table.counts[i]);
        else
            out += "NA";
    }
    stats::ColumnValues values;
    if (table.groups) {
        stats::MethodSettings settings = format.settings;
        settings.clopperPearsonMemo = memo;
        stats::ComputeColumns(*table.groups, settings, format.selection, values);
    }
    else
        values.fill(stats::kNotAvailable);
    for (std::size_t column : format.selection.columns()) {
        out += '\t';
        AppendShortestNumber(out, values[column]);
    }
    out += '\n';
}

std::string LimitNote(const input::ColumnsTable& table, const ColumnRowFormat& format) {
    if (!table.groups) return "";
    // The columns beyond their limit, grouped by the limit, in the order first met.
    std::vector<std::pair<std::int64_t, std::string>> byLimit;
    for (const std::size_t column : format.selection.columns()) {
        const stats::Method& method = stats::kColumns[column].method();
        if (!method.BeyondLimit(*table.groups)) continue;
        auto same = std::find_if(byLimit.begin(), byLimit.end(),
                                 [&](const auto& entry) { return entry.first == method.largestGroup; });
        if (same == byLimit.end()) same = byLimit.insert(byLimit.end(), {method.largestGroup, ""});
        same->second += (same->second.empty() ? "" : ", ") + std::string(stats::kColumns[column].name());
    }
    if (byLimit.empty()) return "";
    std::string note;
    for (const auto& [largest, names] : byLimit) {
        const bool one = names.find(',') == std::string::npos;
        if (note.empty())
            note = names + (one ? " takes" : " take") + " at most " + std::to_string(largest) + " observations a group";
        else note += " and " + names + " at most " + std::to_string(largest);
    }
    return note + "; NA";
}

}  // namespace brokval
