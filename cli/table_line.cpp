#include "cli/table_line.h"

namespace brokval {

TableLine SplitTableLine(std::string_view line) {
    TableLine result;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == '#') return result;

    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        const std::string_view field = line.substr(start, comma == std::string_view::npos ? line.npos : comma - start);
        if (result.fieldCount < result.fields.size()) result.fields[result.fieldCount] = field;
        ++result.fieldCount;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    result.kind = result.fieldCount == result.fields.size() ? LineKind::Table : LineKind::WrongFieldCount;
    return result;
}

}  // namespace brokval
