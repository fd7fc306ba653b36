#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace brokval {

// One input line of the batch calculator: six comma-separated field texts in
// the order Edit1 to Edit6, each taken exactly as it stands between commas.
enum class LineKind { Table, Skipped, WrongFieldCount };

struct TableLine {
    LineKind kind = LineKind::Skipped;
    std::array<std::string_view, 6> fields{};
    std::size_t fieldCount = 0;  // as found, also when it is not six
};

// `line` is without its line feed; a carriage return before it is dropped
// here. Blank lines and lines starting with '#' are skipped.
TableLine SplitTableLine(std::string_view line);

}  // namespace brokval
