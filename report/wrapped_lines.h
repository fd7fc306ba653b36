#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brokval {

// The widest line of a report: a terminal's 80 columns.
inline constexpr std::size_t kReportWidth = 80;

// The columns a UTF-8 text takes: its code points (the report's texts hold
// no wide or combining characters but what a label brings).
std::size_t CodePoints(std::string_view text);

// Appends `text` as lines of at most kReportWidth code points, the first
// indented by `indent` blanks, the others by `hanging`; broken at blanks,
// and a word too long for a line (a label without blanks) between code points.
void AppendWrapped(std::string& out, std::string_view text, std::size_t indent = 0, std::size_t hanging = 4);

// "name" padded with blanks to `width` code points (nothing added to a longer one).
std::string Padded(std::string_view text, std::size_t width);

}  // namespace brokval
