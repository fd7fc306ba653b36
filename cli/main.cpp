// brokval-calc: the calculator's core for scripts and for checking logs in
// bulk, for planning a comparison and for pooling strata. One line in, one
// tab-separated row a line out.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "calc/fpu_environment.h"
#include "cli/batch_stream.h"
#include "cli/options.h"

namespace {

using namespace brokval;

// Every input in turn through the mode's run, then its end; the exit status.
int Run(const Options& options) {
    static char stdoutBuffer[1 << 16];
    std::setvbuf(stdout, stdoutBuffer, _IOFBF, sizeof stdoutBuffer);

    const std::unique_ptr<ModeRun> run = options.mode->start(options.settings);
    BatchOutput output(stdout);
    output.Buffer() = run->Header();
    BatchStatus status;

    std::vector<std::string> files = options.settings.files;
    if (files.empty()) files.emplace_back("-");
    for (const std::string& file : files) {
        if (output.Failed()) break;  // the results can no longer be delivered
        const std::string where = file == "-" ? "" : file + ": ";
        const LineHandler handle = [&run, &where](std::string& out, std::string_view line, long lineNumber,
                                                  const LineMessage& message) {
            return run->HandleLine(out, line, {where, lineNumber}, message);
        };
        if (file == "-") {
            ProcessLineStream(stdin, "", handle, output, stderr, status);
            continue;
        }
        std::FILE* in = std::fopen(file.c_str(), "rb");
        if (in == nullptr) {
            std::fprintf(stderr, "%s: cannot open %s: %s\n", kBatchProgramName, file.c_str(), std::strerror(errno));
            status.failure = true;
            continue;
        }
        ProcessLineStream(in, file, handle, output, stderr, status);
        std::fclose(in);
    }
    if (!output.Failed() && !run->Finish(output, status.failure)) status.failure = true;
    if (!output.Close()) {
        std::fprintf(stderr, "%s: cannot write the results: %s\n", kBatchProgramName, std::strerror(output.Error()));
        status.failure = true;
    }
    if (status.failure) return 2;
    return status.badLine ? 1 : 0;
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
    const Options& options = std::get<Options>(parse);
    if (options.text != nullptr) {
        std::fputs(options.Text().c_str(), stdout);
        return 0;
    }
    try {
        return Run(options);
    } catch (const std::bad_alloc&) {
        // Keeping the tables for pooling or a plot can outgrow the memory
        // allowed; that is a failure to read the input, not a crash.
        std::fprintf(stderr, "%s: out of memory while reading the input\n", kBatchProgramName);
        return 2;
    }
}
