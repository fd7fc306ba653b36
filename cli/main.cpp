// brokval-calc: the calculator's core for scripts and for checking logs in
// bulk. One table a line in, one tab-separated row a line out.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "calc/fpu_environment.h"
#include "cli/batch_stream.h"
#include "cli/options.h"

namespace {

using namespace brokval;

// The header, and the row writer for every table, of a mode that reads tables.
struct RowMode {
    std::string header;
    BatchRowWriter writeRow;
};

RowMode RowModeOf(const Mode& mode) {
    if (const auto* rows = std::get_if<ColumnRows>(&mode)) {
        const ColumnRowFormat& format = rows->format;
        return {ColumnsHeader(format), [&format](std::string& out, const CountFieldTexts& fields,
                                                 const SqrtDomainReport&) { return AppendColumnsRow(out, fields, format); }};
    }
    const RowFormat format = std::get<WindowRows>(mode).format;
    return {WindowRowHeader(format),
            [format](std::string& out, const CountFieldTexts& fields, const SqrtDomainReport& report) {
                AppendWindowRow(out, fields, format, report);
                return std::string();
            }};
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
            ProcessBatchStream(stdin, "", rows.writeRow, output, stderr, status);
            continue;
        }
        std::FILE* in = std::fopen(file.c_str(), "rb");
        if (in == nullptr) {
            std::fprintf(stderr, "%s: cannot open %s: %s\n", kBatchProgramName, file.c_str(), std::strerror(errno));
            status.failure = true;
            continue;
        }
        ProcessBatchStream(in, file, rows.writeRow, output, stderr, status);
        std::fclose(in);
    }
    if (!output.Close()) {
        std::fprintf(stderr, "%s: cannot write the results: %s\n", kBatchProgramName, std::strerror(output.Error()));
        status.failure = true;
    }
    if (status.failure) return 2;
    return status.badLine ? 1 : 0;
}
