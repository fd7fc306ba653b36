#include "cli/batch_stream.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "cli/table_line.h"

namespace brokval {

namespace {

constexpr std::size_t kFlushThreshold = 1 << 16;

// The errno of a call that reported failure. A failure without a reason is
// still a failure: it is never shown as "Success".
int ReasonOf(int error) { return error != 0 ? error : EIO; }

}  // namespace

void BatchOutput::Fail() {
    if (error_ == 0) error_ = ReasonOf(errno);
}

void BatchOutput::Flush() {
    if (buffer_.empty() || Failed()) return;
    errno = 0;
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), out_) != buffer_.size()) Fail();
    buffer_.clear();
}

void BatchOutput::FlushIfFull() {
    if (buffer_.size() >= kFlushThreshold) Flush();
}

bool BatchOutput::Close() {
    Flush();
    errno = 0;
    if (!Failed() && std::fflush(out_) != 0) Fail();
    errno = 0;
    if (std::fclose(out_) != 0) Fail();
    return !Failed();
}

void ProcessLineStream(std::FILE* in, const std::string& name, const LineHandler& handle, BatchOutput& output,
                       std::FILE* messages, BatchStatus& status) {
    char* line = nullptr;
    std::size_t capacity = 0;
    long lineNumber = 0;
    const std::string where = name.empty() ? std::string() : name + ": ";
    const LineMessage message = [&](std::string_view text) {
        std::fprintf(messages, "%sline %ld: %.*s\n", where.c_str(), lineNumber, static_cast<int>(text.size()),
                     text.data());
    };

    int readError = 0;
    while (!output.Failed()) {
        errno = 0;
        const ssize_t length = getline(&line, &capacity, in);
        // getline hands back what it has when a read fails mid-line; that
        // part is not a line of the user's and must not become a row.
        if (std::ferror(in)) {
            readError = ReasonOf(errno);
            break;
        }
        if (length < 0) break;
        ++lineNumber;
        std::string_view text(line, static_cast<std::size_t>(length));
        if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
        if (!handle(output.Buffer(), text, message)) status.badLine = true;
        output.FlushIfFull();
    }
    std::free(line);
    if (readError != 0) {
        std::fprintf(messages, "%s: cannot read %s: %s\n", kBatchProgramName,
                     name.empty() ? "standard input" : name.c_str(), std::strerror(readError));
        status.failure = true;
    }
}

LineHandler TableLineHandler(BatchRowWriter writeRow) {
    return [writeRow = std::move(writeRow)](std::string& out, std::string_view text, const LineMessage& message) {
        const TableLine table = SplitTableLine(text);
        if (table.kind == LineKind::Skipped) return true;
        if (table.kind == LineKind::WrongFieldCount) {
            message("expected 6 comma-separated fields, found " + std::to_string(table.fieldCount) +
                    "; line skipped");
            return false;
        }
        writeRow(out, table.fields, [&message] { message(kSqrtDomainErrorText); });
        return true;
    };
}

void ProcessBatchStream(std::FILE* in, const std::string& name, const BatchRowWriter& writeRow,
                        BatchOutput& output, std::FILE* messages, BatchStatus& status) {
    ProcessLineStream(in, name, TableLineHandler(writeRow), output, messages, status);
}

}  // namespace brokval
