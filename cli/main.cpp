// brokval-calc: the calculator's core for scripts and for checking logs in
// bulk. One table a line in, one tab-separated row a line out.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brokval/version.h"
#include "calc/fpu_environment.h"
#include "cli/batch_row.h"
#include "cli/batch_stream.h"
#include "cli/column_options.h"

namespace {

using namespace brokval;

constexpr const char* kProgram = kBatchProgramName;

constexpr const char* kHelp =
    "Usage: brokval-calc [--labels | --hex] [FILE...]\n"
    "       brokval-calc --columns LIST [--level L] [FILE...]\n"
    "       brokval-calc --list-columns | --version | --help\n"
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
    "  --columns LIST\n"
    "             the statistics named in LIST (comma-separated, each name once)\n"
    "             in the order given, instead of the window's results;\n"
    "             \"--columns all\" gives the whole catalogue. Intervals and\n"
    "             tests of the two proportions p1 = X11/Xp1 and p2 = X12/Xp2:\n"
    "             Wilson and Clopper-Pearson per group; Wald, Newcombe and\n"
    "             Agresti-Caffo for p1 - p2; the z, chi-square, Yates and\n"
    "             Fisher tests; Cohen's h; risk and odds ratio with intervals.\n"
    "             Each number is the shortest text that reads back to the same\n"
    "             double; NA where a value is undefined for the table (a group\n"
    "             total of 0 makes every comparison NA), Inf and -Inf for\n"
    "             infinite ratios. Not with --labels or --hex;\n"
    "or, for a table that cannot be completed, \"Fejl i data indtastningen\".\n"
    "\n"
    "  --level L  the confidence level of the --columns intervals, a number\n"
    "             strictly between 0 and 1 (default 0.95; z is the normal\n"
    "             quantile at 1 - (1 - L)/2). Only with --columns: the window's\n"
    "             results keep z = 1.96.\n"
    "  --list-columns\n"
    "             lists the catalogue: each name, what it is, and the reference\n"
    "             its value agrees with.\n"
    "\n"
    "Example:\n"
    "  $ echo '40,30,60,,,100' | brokval-calc --columns diff,p_z,p_fisher\n"
    "  X11  X12  X21  X22  Xp1  Xp2  diff  p_z                  p_fisher\n"
    "  40   30   60   70   100  100  0.1   0.13820766697402578  0.18193241490144094\n"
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
    "not be read, the output could not be written, or an option is wrong (an\n"
    "unknown option, an unknown or repeated column name, --columns with\n"
    "--labels or --hex, --level without --columns, a level outside (0, 1)).\n";

struct Options {
    RowFormat format = RowFormat::Numbers;
    std::optional<ColumnRowFormat> columns;  // --columns replaces the window's results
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
    ColumnOptions columnOptions;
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
        } else if (argument == "--list-columns") {
            std::fputs(ColumnListing().c_str(), stdout);
            return 0;
        } else if (columnOptions.Take(argc, argv, i)) {
            continue;
        } else if (argument == "--labels") {
            labels = true;
        } else if (argument == "--hex") {
            hex = true;
        } else {
            return Usage("unknown option", argv[i]);
        }
    }
    if (labels && hex) return Usage("--labels and --hex cannot be combined:", "--labels --hex");
    if (const std::optional<std::string> error = columnOptions.Check(labels, hex)) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error->c_str());
        return 2;
    }
    options.columns = columnOptions.format();
    if (labels) options.format = RowFormat::Labels;
    if (hex) options.format = RowFormat::Hex;

    static char stdoutBuffer[1 << 16];
    std::setvbuf(stdout, stdoutBuffer, _IOFBF, sizeof stdoutBuffer);

    BatchOutput output(stdout);
    output.Buffer() = options.columns ? ColumnsHeader(*options.columns) : BatchHeader(options.format);
    const BatchRowWriter writeRow = [&options](std::string& out, const CountFieldTexts& fields,
                                               const SqrtDomainReport& report) {
        if (options.columns)
            AppendColumnsRow(out, fields, *options.columns);
        else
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
