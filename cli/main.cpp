// brokval-calc: the calculator's core for scripts and for checking logs in
// bulk. One table a line in, one tab-separated row a line out.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "brokval/version.h"
#include "calc/fpu_environment.h"
#include "cli/batch_row.h"
#include "cli/batch_stream.h"

namespace {

using namespace brokval;

constexpr const char* kProgram = kBatchProgramName;

constexpr const char* kHelp =
    "Usage: brokval-calc [--labels | --hex] [FILE...]\n"
    "       brokval-calc --version | --help\n"
    "\n"
    "Completes and computes two-group count tables as the Brokval window does.\n"
    "Reads the named files, or standard input when none is named (\"-\" also\n"
    "means standard input).\n"
    "\n"
    "Input: one table a line, six comma-separated fields in the window's field\n"
    "order: X11,X12,X21,X22,Xp1,Xp2 (category 1 of group 1 and 2, category 2 of\n"
    "group 1 and 2, the totals of group 1 and 2). Any two of a group's three\n"
    "fields suffice; the third is derived. Each field is read exactly as the\n"
    "window reads it: leading blanks are skipped, anything after the number\n"
    "(a trailing blank too) or an empty field makes the count missing.\n"
    "Blank lines and lines starting with # are skipped.\n"
    "\n"
    "Output: tab-separated, a header line first. Per table the six counts after\n"
    "completion, then\n"
    "  (default)  p1, half-width, lower and upper bound of group 1; the same for\n"
    "             group 2 and for the difference (six decimals); Cohen's d\n"
    "             (three decimals);\n"
    "  --labels   the ten result texts exactly as the window shows them;\n"
    "  --hex      p1 p2 se1 se2 diff sd d pPooled seDiff and the half-width,\n"
    "             lower and upper bound of group 1, group 2 and the difference,\n"
    "             as 16-digit hexadecimal bit patterns of the doubles;\n"
    "or, for a table that cannot be completed, \"Fejl i data indtastningen\".\n"
    "\n"
    "Messages go to standard error. Those about one line start with the file's\n"
    "name when files are named, and with the line alone for standard input:\n"
    "  FILE: line N: expected 6 comma-separated fields, found K; line skipped\n"
    "  FILE: line N: sqrt: DOMAIN error\n"
    "The second comes for each square-root domain error (a group total of 0);\n"
    "the results are still written. A file that cannot be opened or read is\n"
    "named with the reason (\"brokval-calc: cannot open FILE: REASON\",\n"
    "\"brokval-calc: cannot read FILE: REASON\"; standard input is called\n"
    "\"standard input\"); a line cut short by a read error gives no row, and the\n"
    "next file is read. When the results cannot be written, \"brokval-calc:\n"
    "cannot write the results: REASON\" ends the run.\n"
    "\n"
    "Exit status: 0 on success (a data-entry error is a result), 1 when a line\n"
    "did not hold six fields (it is reported and skipped), 2 when a file could\n"
    "not be read, the output could not be written, or an option is unknown.\n";

struct Options {
    RowFormat format = RowFormat::Numbers;
    std::vector<std::string> files;
};

int Usage(const char* message, const char* argument) {
    std::fprintf(stderr, "%s: %s '%s'\nTry '%s --help'.\n", kProgram, message, argument, kProgram);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    UseExtendedPrecisionArithmetic();

    Options options;
    bool labels = false;
    bool hex = false;
    bool onlyFiles = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (onlyFiles || argument == "-" || argument.empty() || argument.front() != '-') {
            options.files.emplace_back(argument);
        } else if (argument == "--") {
            onlyFiles = true;
        } else if (argument == "--help" || argument == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (argument == "--version") {
            std::printf("%s %s\n", kProgram, kBrokvalVersion);
            return 0;
        } else if (argument == "--labels") {
            labels = true;
        } else if (argument == "--hex") {
            hex = true;
        } else {
            return Usage("unknown option", argv[i]);
        }
    }
    if (labels && hex) return Usage("--labels and --hex cannot be combined:", "--labels --hex");
    if (labels) options.format = RowFormat::Labels;
    if (hex) options.format = RowFormat::Hex;

    static char stdoutBuffer[1 << 16];
    std::setvbuf(stdout, stdoutBuffer, _IOFBF, sizeof stdoutBuffer);

    BatchOutput output(stdout);
    output.Buffer() = BatchHeader(options.format);
    const BatchRowWriter writeRow = [&options](std::string& out, const CountFieldTexts& fields,
                                               const SqrtDomainReport& report) {
        AppendBatchRow(out, fields, options.format, report);
    };
    BatchStatus status;
    if (options.files.empty()) options.files.emplace_back("-");
    for (const std::string& file : options.files) {
        if (output.Failed()) break;  // the results can no longer be delivered
        if (file == "-") {
            ProcessBatchStream(stdin, "", writeRow, output, stderr, status);
            continue;
        }
        std::FILE* in = std::fopen(file.c_str(), "rb");
        if (in == nullptr) {
            std::fprintf(stderr, "%s: cannot open %s: %s\n", kProgram, file.c_str(), std::strerror(errno));
            status.failure = true;
            continue;
        }
        ProcessBatchStream(in, file, writeRow, output, stderr, status);
        std::fclose(in);
    }
    if (!output.Close()) {
        std::fprintf(stderr, "%s: cannot write the results: %s\n", kProgram, std::strerror(output.Error()));
        status.failure = true;
    }
    if (status.failure) return 2;
    return status.badLine ? 1 : 0;
}
