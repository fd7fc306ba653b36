#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace brokval {

// Why saving failed, worded for the error box:
//   Cannot create file "<full path>". <the system's error text>
//     the file could not be created or opened for writing (nothing written);
//   Failed to Save Stream
//     writing or closing failed (the file keeps what reached it).
class LogFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bytes of the saved log: every character kept, line breaks as LF (a CR LF,
// a lone CR and the Unicode line and paragraph separators count as breaks too,
// as a text control may hand them out), the last line ending with a break only
// if the text's does; converted to Windows-1252, "?" for what it lacks.
std::string LogFileBytes(std::string_view logTextUtf8);

// Writes the log to `path` (UTF-8 bytes), creating the file or replacing an
// existing one without a question. Throws LogFileError.
void SaveLogToFile(const std::string& path, std::string_view logTextUtf8);

}  // namespace brokval
