#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "calc/count_completion.h"
#include "calc/square_root.h"

namespace brokval {

// The name in front of the messages that are about the whole run.
inline constexpr const char* kBatchProgramName = "brokval-calc";

// Gathers the rows and hands them to `out` in large writes. The first write
// that fails ends the run: its reason is kept at once, because every later
// library call may overwrite errno.
class BatchOutput {
public:
    explicit BatchOutput(std::FILE* out) : out_(out) {}

    std::string& Buffer() { return buffer_; }
    // Hands the rows over once 64 KiB have gathered, or after every row
    // when each is to be written as soon as it is done.
    void FlushIfFull();
    // Every row reaches `out`, through its buffer too, as soon as it is done.
    void WriteEachRow() { eachRow_ = true; }
    // Hands over the rest and closes `out`, the last chance to hear that a
    // write failed. False when any write failed.
    bool Close();

    bool Failed() const { return error_ != 0; }
    int Error() const { return error_; }  // errno of the write that failed

private:
    void Flush();
    void Fail();

    std::FILE* out_;
    std::string buffer_;
    int error_ = 0;
    bool eachRow_ = false;
};

struct BatchStatus {
    bool badLine = false;  // a line was skipped, or its table had no statistics
    bool failure = false;  // an input could not be read, or the output not written
    bool stopped = false;  // an input's first line ended the run: no input after it is read
};

// Appends the row for one table to `out`; `report` is called for each
// square-root domain error. Returns what is wrong with the table when its row
// holds no statistics (a bad line), empty otherwise.
using BatchRowWriter =
    std::function<std::string(std::string& out, const CountFieldTexts& fields, const SqrtDomainReport& report)>;

// The longest a line may be, line feed not counted: six counts with generous
// padding, a label, or a planning line fit many times over. A longer line is
// skipped without being held: the reading keeps at most this much of a line.
inline constexpr std::size_t kLongestLine = 4096;

// One table line as read, for a run that gathers the tables (pooling, the
// forest plot) besides or instead of writing a row for each.
struct TableInput {
    const CountFieldTexts& fields;
    std::string_view label;  // empty without labels
    long lineNumber = 0;
};
using TableCollector = std::function<void(const TableInput& table)>;

struct LineHandling {
    bool labelled = false;    // the first field of every line is a label, written first in the row
    TableCollector collect;   // called for every table line, when set
};

// How a message about a line reads on standard error: "FILE: line 12: text"
// and its line feed; `where` is "FILE: " or empty for standard input.
void AppendLineMessage(std::string& to, std::string_view where, long lineNumber, std::string_view text);

// What is said of a line longer than kLongestLine.
std::string LineTooLongText();

enum class LineRead { Line, TooLong, End, Error };

// Reads one line into `line` (without its line feed), keeping at most
// kLongestLine bytes of it; the rest of a longer line is read and dropped.
LineRead ReadLine(std::FILE* in, std::string& line);

// The errno of a call that reported failure. A failure without a reason is
// still a failure: it is never shown as "Success".
int ReasonOf(int error);

// Reports one message about the line being handled.
using LineMessage = std::function<void(std::string_view text)>;
// Appends the row for one line (without its line feed) to `out`, or reports
// why there is none; false when the line was skipped as unreadable.
// `lineNumber` counts from 1 in each input.
using LineHandler =
    std::function<bool(std::string& out, std::string_view line, long lineNumber, const LineMessage& message)>;

// What is done with an input's first line, told before it is handled (null
// when it is too long to be read): handled as any line, taken up (a header,
// with no table), or the end of the run (told why on the way).
enum class FirstLine { Handled, TakenUp, EndsRun };
using FirstLineHandler =
    std::function<FirstLine(std::string& out, const std::string_view* line, const LineMessage& message)>;

// Reads `in` to its end, or to the first read error, or until the output
// fails, handing every line to `handle`, the first to `first` before. A line is a line when it ends with
// a line feed or at a clean end of input; a line cut short by a read error is
// dropped and the error reported. A line longer than kLongestLine is
// reported and skipped, and the lines after it are read. `name` is the file as the user named it,
// empty for standard input: it is put in front of every message about a
// line, and named in a read error.
void ProcessLineStream(std::FILE* in, const std::string& name, const LineHandler& handle, BatchOutput& output,
                       std::FILE* messages, BatchStatus& status, const FirstLineHandler& first = {});

// Count tables, six comma-separated fields a line (after a label when
// labelled): blank and comment lines give nothing, a line of another shape
// is reported and skipped. Without a row writer no rows are written.
LineHandler TableLineHandler(BatchRowWriter writeRow, LineHandling handling = {});

// ProcessLineStream with the TableLineHandler.
void ProcessBatchStream(std::FILE* in, const std::string& name, const BatchRowWriter& writeRow,
                        BatchOutput& output, std::FILE* messages, BatchStatus& status,
                        const LineHandling& handling = {});

}  // namespace brokval
