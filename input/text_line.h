#pragma once

#include <cstddef>
#include <string_view>

namespace brokval::input {

// The blanks a field may have at both ends: spaces and tabs.
inline constexpr std::string_view kBlanks = " \t";

// What every message about a line that gives no row ends with.
inline constexpr std::string_view kLineSkipped = "; line skipped";

// `text` without the blanks at both ends.
inline std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// `line` (without its line feed) without the one carriage return a file
// written on Windows puts before it.
inline std::string_view WithoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// Where a comment may start: the count tables take a line whose first byte
// is '#' as a comment (so " #" is a table line with a bad field count), the
// planning lines, whose fields may have blanks in front, also an indented one.
enum class CommentStart { FirstByte, FirstNonBlank };

// A line that gives neither a row nor a message: blanks only, or a comment.
// `line` without its line feed and carriage return.
inline bool IsBlankOrComment(std::string_view line, CommentStart comment) {
    const std::size_t first = line.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return true;
    return line[comment == CommentStart::FirstByte ? 0 : first] == '#';
}

}  // namespace brokval::input
