#include "cli/batch_stream.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "cli/progress_line.h"
#include "input/table_line.h"
#include "input/text_line.h"

namespace brokval {

namespace {

constexpr std::size_t kFlushThreshold = 1 << 16;

}  // namespace

int ReasonOf(int error) { return error != 0 ? error : EIO; }

void AppendLineMessage(std::string& to, std::string_view where, long lineNumber, std::string_view text) {
    to += where;
    to += "line ";
    to += std::to_string(lineNumber);
    to += ": ";
    to += text;
    to += '\n';
}

std::string LineTooLongText() {
    return "longer than " + std::to_string(kLongestLine) + " bytes" + std::string(input::kLineSkipped);
}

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
    if (eachRow_) {
        Flush();
        errno = 0;
        if (!Failed() && std::fflush(out_) != 0) Fail();
        return;
    }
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

// Memory stays bounded whatever the input, and a failed read is told from
// the end of the input by the stream's error flag, never by the count.
LineRead ReadLine(std::FILE* in, std::string& line) {
    line.clear();
    bool any = false;
    bool tooLong = false;
    int c;
    while ((c = getc_unlocked(in)) != EOF) {
        any = true;
        if (c == '\n') break;
        if (line.size() < kLongestLine)
            line.push_back(static_cast<char>(c));
        else
            tooLong = true;
    }
    if (std::ferror(in)) return LineRead::Error;
    if (!any) return LineRead::End;
    return tooLong ? LineRead::TooLong : LineRead::Line;
}

void ProcessLineStream(std::FILE* in, const std::string& name, const LineHandler& handle, BatchOutput& output,
                       std::FILE* messages, BatchStatus& status, const FirstLineHandler& first) {
    std::string line;
    line.reserve(kLongestLine);
    long lineNumber = 0;
    const std::string where = name.empty() ? std::string() : name + ": ";
    std::string said;
    const LineMessage message = [&](std::string_view text) {
        said.clear();
        AppendLineMessage(said, where, lineNumber, text);
        progress::WriteMessages(messages, said);
    };

    int readError = 0;
    while (!output.Failed()) {
        errno = 0;
        const LineRead read = ReadLine(in, line);
        // A line cut short by a failed read is not a line of the user's and
        // must not become a row.
        if (read == LineRead::Error) {
            readError = ReasonOf(errno);
            break;
        }
        if (read == LineRead::End) break;
        ++lineNumber;
        if (lineNumber == 1 && first) {
            const std::string_view text(line);
            const FirstLine told = first(output.Buffer(), read == LineRead::TooLong ? nullptr : &text, message);
            if (told == FirstLine::EndsRun) {
                status.failure = true;
                status.stopped = true;
                break;
            }
            if (told == FirstLine::TakenUp) {
                output.FlushIfFull();
                continue;
            }
        }
        if (read == LineRead::TooLong) {
            message(LineTooLongText());
            status.badLine = true;
            continue;
        }
        if (!handle(output.Buffer(), line, lineNumber, message)) status.badLine = true;
        output.FlushIfFull();
    }
    if (readError != 0) {
        std::fprintf(messages, "%s: cannot read %s: %s\n", kBatchProgramName,
                     name.empty() ? "standard input" : name.c_str(), std::strerror(readError));
        status.failure = true;
    }
}

LineHandler TableLineHandler(BatchRowWriter writeRow, LineHandling handling) {
    return [writeRow = std::move(writeRow), handling = std::move(handling)](
               std::string& out, std::string_view text, long lineNumber, const LineMessage& message) {
        const input::TableLine table = input::SplitTableLine(text, handling.labelled);
        if (table.kind == input::LineKind::Skipped) return true;
        if (table.kind != input::LineKind::Table) {
            message(input::TableLineProblem(table, handling.labelled) + std::string(input::kLineSkipped));
            return false;
        }
        if (handling.collect) handling.collect({table.fields, table.label, lineNumber});
        if (!writeRow) return true;
        if (handling.labelled) {
            out += table.label;
            out += '\t';
        }
        const std::string problem = writeRow(out, table.fields, [&message] { message(kSqrtDomainErrorText); });
        if (problem.empty()) return true;
        message(problem + "; statistics NA");
        return false;
    };
}

void ProcessBatchStream(std::FILE* in, const std::string& name, const BatchRowWriter& writeRow,
                        BatchOutput& output, std::FILE* messages, BatchStatus& status, const LineHandling& handling) {
    ProcessLineStream(in, name, TableLineHandler(writeRow, handling), output, messages, status);
}

}  // namespace brokval
