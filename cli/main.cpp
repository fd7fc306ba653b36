// brokval-calc: the calculator's core for scripts and for checking logs in
// bulk, for planning a comparison and for pooling strata. One line in, one
// tab-separated row a line out.
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "calc/fpu_environment.h"
#include "cli/batch_stream.h"
#include "cli/mode_runs.h"
#include "cli/options.h"
#include "cli/parallel_lines.h"
#include "cli/progress_line.h"
#include "cli/usable_cores.h"

namespace {

using namespace brokval;

// A descriptor 0 to 2 that the caller left closed would be taken by the
// next file opened: an input, or the plot, into which the drawing
// libraries' warnings on standard error would then be written. /dev/null
// holds its place, opened the other way round so that the stream still
// behaves as closed: reading standard input or writing the results fails
// with "Bad file descriptor" as before, and messages go nowhere.
void HoldClosedStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor: this one, 0 to fd - 1 being open.
        const int opened = ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
        if (opened != fd && opened >= 0) ::close(opened);
    }
}

// Every planning row is on the output as soon as it is done, so an
// interrupt loses only the rows not yet finished.
extern "C" void EndOnInterrupt(int) {
    progress::ClearFromSignalHandler();
    ::_exit(130);
}

void EndOnInterruptWithTheRowsDone() {
    struct sigaction action {};
    if (::sigaction(SIGINT, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) return;  // started to ignore it
    action = {};
    action.sa_handler = EndOnInterrupt;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
}

// Under a limit on the address space (ulimit -v) every thread's stack
// counts against it, and each thread's own malloc arena reserves 64 MiB:
// the threads share the main arena, and their stacks take at most a quarter
// of the limit, so that a run one thread could do within it still succeeds.
unsigned ThreadsWithinTheAddressSpace(unsigned threads) {
    rlimit space{};
    if (threads <= 1 || ::getrlimit(RLIMIT_AS, &space) != 0 || space.rlim_cur == RLIM_INFINITY) return threads;
    ::mallopt(M_ARENA_MAX, 1);
    rlimit stack{};
    rlim_t stackBytes = 8 << 20;
    if (::getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur != RLIM_INFINITY && stack.rlim_cur > 0)
        stackBytes = stack.rlim_cur;
    const rlim_t fitting = space.rlim_cur / 4 / stackBytes;
    return static_cast<unsigned>(std::min<rlim_t>(threads, std::max<rlim_t>(fitting, 1)));
}

// How the lines are shared out among `threads` workers. A table line takes
// microseconds: blocks of many lines keep the workers from waiting on each
// other. A planning line may take a minute: one line a block, and a wide
// window, so that its neighbours are computed meanwhile.
LineSharing SharingFor(const ModeRun& run, unsigned threads) {
    if (run.RowsWrittenWhenDone()) return {threads, 1, 16 * std::size_t{threads}};
    return {threads, 256, 4 * std::size_t{threads}};
}

// Every input in turn through the mode's run, then its end; the exit status.
int Run(const Options& options) {
    static char stdoutBuffer[1 << 16];
    std::setvbuf(stdout, stdoutBuffer, _IOFBF, sizeof stdoutBuffer);

    NoteHypotheses(options.settings);
    const std::unique_ptr<ModeRun> run = options.mode->start(options.settings);
    BatchOutput output(stdout);
    output.Buffer() = run->Header();
    if (run->RowsWrittenWhenDone()) {
        output.WriteEachRow();
        EndOnInterruptWithTheRowsDone();
        progress::StartOnTerminal();
    }
    BatchStatus status;

    const unsigned threads = ThreadsWithinTheAddressSpace(
        options.settings.threads != 0 ? options.settings.threads : UsableCoresOfThisProcess());
    std::unique_ptr<ParallelLines> parallel;
    if (threads > 1)
        parallel = std::make_unique<ParallelLines>(
            *run, [&options] { return options.mode->start(options.settings); }, SharingFor(*run, threads));

    std::vector<std::string> files = options.settings.files;
    if (files.empty()) files.emplace_back("-");
    for (const std::string& file : files) {
        // The results can no longer be delivered, or an input's first line ended the run.
        if (output.Failed() || status.stopped) break;
        const std::string where = file == "-" ? "" : file + ": ";
        const LineHandler handle = [&run, &where](std::string& out, std::string_view line, long lineNumber,
                                                  const LineMessage& message) {
            return run->HandleLine(out, line, {where, lineNumber}, message);
        };
        const FirstLineHandler first = [&run, &where](std::string& out, const std::string_view* line,
                                                      const LineMessage& message) {
            const InputStart start = run->StartInput(out, line, {where, 1}, message);
            if (start.endsRun) return FirstLine::EndsRun;
            return start.header ? FirstLine::TakenUp : FirstLine::Handled;
        };
        const auto process = [&](std::FILE* in, const std::string& name) {
            if (parallel)
                parallel->Process(in, name, output, stderr, status);
            else
                ProcessLineStream(in, name, handle, output, stderr, status, first);
        };
        if (file == "-") {
            process(stdin, "");
            continue;
        }
        std::FILE* in = std::fopen(file.c_str(), "rb");
        if (in == nullptr) {
            std::fprintf(stderr, "%s: cannot open %s: %s\n", kBatchProgramName, file.c_str(), std::strerror(errno));
            status.failure = true;
            continue;
        }
        process(in, file);
        std::fclose(in);
    }
    if (!output.Failed() && !status.stopped && !run->Finish(output, status.failure)) status.failure = true;
    if (!output.Close()) {
        std::fprintf(stderr, "%s: cannot write the results: %s\n", kBatchProgramName, std::strerror(output.Error()));
        // Lines still being handled are not waited for: nothing more can be delivered.
        progress::Stop();
        if (parallel) std::_Exit(2);
        status.failure = true;
    }
    progress::Stop();
    if (status.failure) return 2;
    return status.badLine ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    HoldClosedStandardDescriptors();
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
