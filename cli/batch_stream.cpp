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

std::string LineProblem(const TableLine& table, bool labelled) {
    switch (table.kind) {
        case LineKind::LabelTooLong:
            return "label longer than " + std::to_string(kLongestLabel) + " characters";
        case LineKind::LabelWithControlCharacter:
            return "label holds a tab or another control character";
        default:
            break;
    }
    return std::string(labelled ? "expected a label and 6 comma-separated fields after it"
                                : "expected 6 comma-separated fields") +
           ", found " + std::to_string(table.fieldCount);
}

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
        if (!handle(output.Buffer(), text, lineNumber, message)) status.badLine = true;
        output.FlushIfFull();
    }
    std::free(line);
    if (readError != 0) {
        std::fprintf(messages, "%s: cannot read %s: %s\n", kBatchProgramName,
                     name.empty() ? "standard input" : name.c_str(), std::strerror(readError));
        status.failure = true;
    }
}

LineHandler TableLineHandler(BatchRowWriter writeRow, LineHandling handling) {
    return [writeRow = std::move(writeRow), handling = std::move(handling)](
               std::string& out, std::string_view text, long lineNumber, const LineMessage& message) {
        const TableLine table = SplitTableLine(text, handling.labelled);
        if (table.kind == LineKind::Skipped) return true;
        if (table.kind != LineKind::Table) {
            message(LineProblem(table, handling.labelled) + "; line skipped");
            return false;
        }
        if (handling.collect) handling.collect({table.fields, table.label, lineNumber});
        if (!writeRow) return true;
        if (handling.labelled) {
            out += table.label;
            out += '\t';
        }
        writeRow(out, table.fields, [&message] { message(kSqrtDomainErrorText); });
        return true;
    };
}

void ProcessBatchStream(std::FILE* in, const std::string& name, const BatchRowWriter& writeRow,
                        BatchOutput& output, std::FILE* messages, BatchStatus& status, const LineHandling& handling) {
    ProcessLineStream(in, name, TableLineHandler(writeRow, handling), output, messages, status);
}

}  // namespace brokval
