#pragma once

#include <string>
#include <string_view>

namespace brokval {

// The log is appended to line by line. The user may have typed after the last
// line break; such an open last line is kept as it is and the new line starts
// on a line of its own, so the log then still ends without a line break.

// True when the text has characters after its last line break ("\n"),
// i.e. it is not empty and does not end with one.
bool LogEndsOpen(std::string_view logText);

// What appending `line` adds at the log's end: line + "\n" when the log is
// empty or ends with a line break, "\n" + line when it ends open.
// Lets a text control append without its whole text being copied.
std::string LogAppendPiece(bool logEndsOpen, std::string_view line);

// Appends `line` to the log's text by the rule above.
void AppendLogLine(std::string& logText, std::string_view line);

}  // namespace brokval
