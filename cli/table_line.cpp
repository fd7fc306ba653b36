#include "cli/table_line.h"

#include <algorithm>

namespace brokval {

namespace {

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::size_t CodePoints(std::string_view text) {
    // every byte but UTF-8's continuation bytes starts a character
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

bool HasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

}  // namespace

TableLine SplitTableLine(std::string_view line, bool labelled, std::size_t expectedFields) {
    TableLine result;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == '#') return result;

    std::size_t start = 0;
    if (labelled) {
        const std::size_t comma = line.find(',');
        result.label = Trimmed(line.substr(0, comma));
        if (comma == std::string_view::npos) {
            result.kind = LineKind::WrongFieldCount;
            return result;
        }
        start = comma + 1;
    }
    for (;;) {
        const std::size_t comma = line.find(',', start);
        const std::string_view field = line.substr(start, comma == std::string_view::npos ? line.npos : comma - start);
        if (result.fieldCount < result.fields.size()) result.fields[result.fieldCount] = field;
        ++result.fieldCount;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    result.kind = result.fieldCount == expectedFields ? LineKind::Table : LineKind::WrongFieldCount;
    if (result.kind == LineKind::Table && CodePoints(result.label) > kLongestLabel)
        result.kind = LineKind::LabelTooLong;
    if (result.kind == LineKind::Table && HasControlCharacter(result.label))
        result.kind = LineKind::LabelWithControlCharacter;
    return result;
}

}  // namespace brokval
