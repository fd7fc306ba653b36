#pragma once

#include <string_view>
#include <vector>

namespace brokval::input {

// The blanks a field may have at both ends: spaces and tabs.
inline constexpr std::string_view kBlanks = " \t";

// What every message about a line that gives no row ends with.
inline constexpr std::string_view kLineSkipped = "; line skipped";

// `text` without the blanks at both ends.
std::string_view Trim(std::string_view text);

// `line` (without its line feed) without the one carriage return a file
// written on Windows puts before it.
std::string_view WithoutCarriageReturn(std::string_view line);

// Where a comment may start: the count tables take a line whose first byte
// is '#' as a comment (so " #" is a table line with a bad field count), the
// planning lines, whose fields may have blanks in front, also an indented one.
enum class CommentStart { FirstByte, FirstNonBlank };

// A line that gives neither a row nor a message: blanks only, or a comment.
// `line` without its line feed and carriage return.
bool IsBlankOrComment(std::string_view line, CommentStart comment);

// The comma-separated fields of `line`, each exactly as it stands; a line
// without a comma is one field.
std::vector<std::string_view> SplitAtCommas(std::string_view line);

}  // namespace brokval::input
