#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace brokval::input {

// One input line of the batch calculator: six comma-separated field texts in
// the order Edit1 to Edit6 (four counts for pairs), each taken exactly as it
// stands between commas; with labels, a label before them.
enum class LineKind { Table, Skipped, WrongFieldCount, LabelTooLong, LabelWithControlCharacter, LabelNotUtf8 };

// A label is at most this many characters (UTF-8 code points) long.
inline constexpr std::size_t kLongestLabel = 64;

struct TableLine {
    LineKind kind = LineKind::Skipped;
    std::string_view label;  // with labels: the first field, blanks at both ends trimmed
    std::array<std::string_view, 6> fields{};
    std::size_t fieldCount = 0;  // as found after the label, also when it is not six
};

// `line` is without its line feed; a carriage return before it is dropped
// here. Blank lines and lines starting with '#' are skipped. With `labelled`
// the text up to the first comma is the label, read as UTF-8; a tab or other
// control character in it would break the output's columns, and a
// bidirectional control would reorder the row on the screen. A table has
// `expectedFields` fields after the label.
TableLine SplitTableLine(std::string_view line, bool labelled = false, std::size_t expectedFields = 6);

// Table when `label` keeps the label rule, else the first rule it breaks;
// a data frame's label and group columns are held to it too, since both are
// written into the output's columns.
LineKind LabelKind(std::string_view label);

// Why a line of any kind but Table and Skipped gives no row, before
// kLineSkipped.
std::string TableLineProblem(const TableLine& line, bool labelled);

}  // namespace brokval::input
