#include "log/log_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "log/windows1252.h"

namespace brokval {

namespace {

std::string NormaliseLineBreaks(std::string_view text) {
    // UTF-8 of U+2028 LINE SEPARATOR and U+2029 PARAGRAPH SEPARATOR. Their lead
    // byte never continues another sequence, so a byte search finds exactly them.
    constexpr std::string_view kLineSeparator = "\xE2\x80\xA8";
    constexpr std::string_view kParagraphSeparator = "\xE2\x80\xA9";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("\r\n")) {
            out += '\n';
            i += 2;
        } else if (rest.front() == '\r') {
            out += '\n';
            i += 1;
        } else if (rest.starts_with(kLineSeparator) || rest.starts_with(kParagraphSeparator)) {
            out += '\n';
            i += 3;
        } else {
            out += rest.front();
            i += 1;
        }
    }
    return out;
}

// The path as the user would read it in the message: absolute, with "." and
// ".." taken out, links left as they are.
std::string FullPath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(path), error);
    if (error) return path;
    return absolute.lexically_normal().string();
}

// The system's text for an error, without a closing full stop, blanks or line break.
std::string SystemErrorText(int error) {
    std::string text = std::strerror(error);
    while (!text.empty() && (static_cast<unsigned char>(text.back()) <= ' ' || text.back() == '.')) text.pop_back();
    return text;
}

[[noreturn]] void ThrowCannotCreate(const std::string& path, int error) {
    throw LogFileError("Cannot create file \"" + FullPath(path) + "\". " + SystemErrorText(error));
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) return false;  // no progress: treat like a full device
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::string LogFileBytes(std::string_view logTextUtf8) {
    return Utf8ToWindows1252(NormaliseLineBreaks(logTextUtf8));
}

void SaveLogToFile(const std::string& path, std::string_view logTextUtf8) {
    // Converted before the file is touched, so nothing can fail between
    // emptying the file and writing it except the writing itself.
    const std::string bytes = LogFileBytes(logTextUtf8);

    // The system would take the name only up to a NUL and so write another file.
    if (path.find('\0') != std::string::npos) ThrowCannotCreate(path, EINVAL);

    int fd;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) ThrowCannotCreate(path, errno);

    const bool written = WriteAll(fd, bytes);
    // Closed also after a failed write. A failing close can be the first report
    // of data that never reached the disk (a full disk, a network file system),
    // and on Linux the descriptor is gone either way, so it is not retried.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) throw LogFileError("Failed to Save Stream");
}

}  // namespace brokval
