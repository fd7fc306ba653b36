#include "report/wrapped_lines.h"

#include <vector>

namespace brokval {

namespace {

bool StartsCodePoint(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// The byte offset after the first `count` code points of `text`.
std::size_t BytesOf(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t seen = 0; at < text.size(); ++at) {
        if (StartsCodePoint(text[at])) {
            if (seen == count) break;
            ++seen;
        }
    }
    return at;
}

}  // namespace

std::size_t CodePoints(std::string_view text) {
    std::size_t count = 0;
    for (const char byte : text) count += StartsCodePoint(byte) ? 1 : 0;
    return count;
}

void AppendWrapped(std::string& out, std::string_view text, std::size_t indent, std::size_t hanging) {
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t blank = text.find(' ', at);
        const std::size_t end = blank == std::string_view::npos ? text.size() : blank;
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    std::string line(indent, ' ');
    std::size_t width = indent;
    bool lineHasWord = false;
    const auto endLine = [&] {
        out += line;
        out += '\n';
        line.assign(hanging, ' ');
        width = hanging;
        lineHasWord = false;
    };
    for (std::string_view word : words) {
        std::size_t length = CodePoints(word);
        if (lineHasWord && width + 1 + length > kReportWidth) endLine();
        // A word wider than a whole line is cut where the line ends.
        while (width + (lineHasWord ? 1 : 0) + length > kReportWidth) {
            if (lineHasWord) {
                line += ' ';
                ++width;
            }
            const std::size_t room = kReportWidth - width;
            const std::size_t bytes = BytesOf(word, room);
            line += word.substr(0, bytes);
            word.remove_prefix(bytes);
            length -= room;
            lineHasWord = true;
            endLine();
        }
        if (lineHasWord) {
            line += ' ';
            ++width;
        }
        line += word;
        width += length;
        lineHasWord = true;
    }
    if (lineHasWord || words.empty()) endLine();
}

std::string Padded(std::string_view text, std::size_t width) {
    std::string padded(text);
    const std::size_t length = CodePoints(text);
    if (length < width) padded.append(width - length, ' ');
    return padded;
}

}  // namespace brokval
