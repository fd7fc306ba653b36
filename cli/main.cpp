// brokval-calc: the calculator's core for scripts and for checking logs in
// bulk, and for planning a comparison. One line in, one tab-separated row
// a line out.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "calc/fpu_environment.h"
#include "cli/batch_stream.h"
#include "cli/options.h"
#include "planning/planning_line.h"
#include "report/planning_rows.h"

namespace {

using namespace brokval;

// The header, and what becomes of every line, of a mode that reads lines.
struct RowMode {
    std::string header;
    LineHandler handle;
};

// A planning line: read, skipped with its message, or a row whose exact
// methods may add the message about their size limit.
template <typename Line>
LineHandler PlanningLineHandler(Line (*read)(std::string_view),
                                void (*append)(std::string&, const Line&, const PlanningFormat&, std::string&),
                                const PlanningFormat& format) {
    return [read, append, &format](std::string& out, std::string_view text, const LineMessage& message) {
        const Line line = read(text);
        if (line.status == planning::LineStatus::Blank) return true;
        if (line.status == planning::LineStatus::Invalid) {
            message(line.message);
            return false;
        }
        std::string limit;
        append(out, line, format, limit);
        if (!limit.empty()) message(limit);
        return true;
    };
}

RowMode RowModeOf(const Mode& mode) {
    if (const auto* rows = std::get_if<SampleSizeRows>(&mode))
        return {SampleSizeHeader(rows->format),
                PlanningLineHandler(planning::ReadSampleSizeLine, AppendSampleSizeRow, rows->format)};
    if (const auto* rows = std::get_if<PowerRows>(&mode))
        return {PowerHeader(rows->format), PlanningLineHandler(planning::ReadPowerLine, AppendPowerRow, rows->format)};
    if (const auto* rows = std::get_if<ColumnRows>(&mode)) {
        const ColumnRowFormat& format = rows->format;
        return {ColumnsHeader(format), TableLineHandler([&format](std::string& out, const CountFieldTexts& fields,
                                                                  const SqrtDomainReport&) {
                    AppendColumnsRow(out, fields, format);
                })};
    }
    const RowFormat format = std::get<WindowRows>(mode).format;
    return {WindowRowHeader(format),
            TableLineHandler([format](std::string& out, const CountFieldTexts& fields, const SqrtDomainReport& report) {
                AppendWindowRow(out, fields, format, report);
            })};
}

}  // namespace

int main(int argc, char** argv) {
    UseExtendedPrecisionArithmetic();

    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const OptionsParse parse = ParseOptions(arguments);
    if (const auto* error = std::get_if<UsageError>(&parse)) {
        std::fputs(UsageErrorText(*error).c_str(), stderr);
        return 2;
    }
    Options options = std::get<Options>(parse);
    if (const auto* show = std::get_if<ShowText>(&options.mode)) {
        std::fputs(show->text.c_str(), stdout);
        return 0;
    }

    static char stdoutBuffer[1 << 16];
    std::setvbuf(stdout, stdoutBuffer, _IOFBF, sizeof stdoutBuffer);

    const RowMode rows = RowModeOf(options.mode);
    BatchOutput output(stdout);
    output.Buffer() = rows.header;
    BatchStatus status;
    if (options.files.empty()) options.files.emplace_back("-");
    for (const std::string& file : options.files) {
        if (output.Failed()) break;  // the results can no longer be delivered
        if (file == "-") {
            ProcessLineStream(stdin, "", rows.handle, output, stderr, status);
            continue;
        }
        std::FILE* in = std::fopen(file.c_str(), "rb");
        if (in == nullptr) {
            std::fprintf(stderr, "%s: cannot open %s: %s\n", kBatchProgramName, file.c_str(), std::strerror(errno));
            status.failure = true;
            continue;
        }
        ProcessLineStream(in, file, rows.handle, output, stderr, status);
        std::fclose(in);
    }
    if (!output.Close()) {
        std::fprintf(stderr, "%s: cannot write the results: %s\n", kBatchProgramName, std::strerror(output.Error()));
        status.failure = true;
    }
    if (status.failure) return 2;
    return status.badLine ? 1 : 0;
}
