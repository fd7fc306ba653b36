#include "log/log_append.h"

namespace brokval {

bool LogEndsOpen(std::string_view logText) { return !logText.empty() && logText.back() != '\n'; }

std::string LogAppendPiece(bool logEndsOpen, std::string_view line) {
    std::string piece;
    piece.reserve(line.size() + 1);
    if (logEndsOpen) {
        piece += '\n';
        piece += line;
    } else {
        piece += line;
        piece += '\n';
    }
    return piece;
}

void AppendLogLine(std::string& logText, std::string_view line) {
    logText += LogAppendPiece(LogEndsOpen(logText), line);
}

}  // namespace brokval
