#include "cli/report_heading.h"

#include "input/quoted.h"

namespace brokval {

namespace {

// The text itself where quoting would only add the quotes; an empty one quoted.
std::string Shown(std::string_view text) {
    const std::string quoted = input::Quoted(text);
    return quoted.size() == text.size() + 2 && !text.empty() ? std::string(text) : quoted;
}

}  // namespace

std::string ReportHeading(const LinePlace& place, std::string_view label, const input::FrameLayout* layout,
                          const input::FrameRow* row) {
    std::string heading = std::string(place.where) + "line " + std::to_string(place.lineNumber);
    if (!label.empty()) heading += ": " + Shown(label);
    if (layout == nullptr || row == nullptr) return heading;
    if (layout->groupColumn) heading += "; group " + Shown(row->group);
    for (std::size_t i = 0; i < layout->carriedColumns.size(); ++i) {
        const std::size_t column = layout->carriedColumns[i];
        heading += "; " + Shown(layout->carriedNames[i]) + " " +
                   (column < row->fields.size() ? Shown(row->fields[column]) : std::string("NA"));
    }
    return heading;
}

}  // namespace brokval
