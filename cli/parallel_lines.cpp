#include "cli/parallel_lines.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>
#include <utility>

#include "calc/fpu_environment.h"
#include "cli/progress_line.h"

namespace brokval {

ParallelLines::ParallelLines(ModeRun& whole, const RunStarter& start, LineSharing sharing)
    : whole_(whole), start_(start), workers_(std::max(sharing.workers, 1u)),
      blockLines_(std::max<std::size_t>(sharing.blockLines, 1)), window_(std::max<std::size_t>(sharing.windowBlocks, 1)) {}

bool ParallelLines::StartWorkers() {
    if (!threads_.empty()) return true;
    // The runs are made only now: a run may hold sizeable per-line state
    // (the Clopper-Pearson bounds already seen), not worth making for an
    // input of one block.
    if (runs_.empty()) {
        if (whole_.KeepsLines())
            for (Block& block : window_) block.kept = start_();
        for (unsigned i = 0; i < workers_; ++i) runs_.push_back(start_());
    }
    // Under a memory limit fewer threads may start than were asked for:
    // the run goes on with those that did, or with none on the main thread.
    try {
        for (const std::unique_ptr<ModeRun>& run : runs_) threads_.emplace_back([this, &run] { Work(*run); });
    } catch (const std::system_error&) {
    }
    return !threads_.empty();
}

ParallelLines::~ParallelLines() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    workToDo_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void ParallelLines::Work(ModeRun& run) {
    // A new thread's arithmetic is set as the main thread's, every digit
    // depending on it.
    UseExtendedPrecisionArithmetic();
    std::unique_lock lock(mutex_);
    for (;;) {
        workToDo_.wait(lock, [this] { return stopping_ || taken_ < filled_; });
        if (stopping_) return;
        Block& block = window_[taken_++ % window_.size()];
        const bool drop = dropping_;
        lock.unlock();
        try {
            if (!drop) Handle(block, run);
        } catch (...) {
            // Told where the block is delivered (out of memory is a failure
            // to read the input, as on one thread).
            block.failure = std::current_exception();
        }
        lock.lock();
        block.done = true;
        blockDone_.notify_all();
    }
}

void ParallelLines::Handle(Block& block, ModeRun& run) {
    run.ReadInputAs(block.layout);
    long number = 0;
    const LineMessage message = [&block, &number, this](std::string_view text) {
        AppendLineMessage(block.messages, where_, number, text);
    };
    std::size_t begin = 0;
    for (const Line& line : block.lines) {
        if (line.takenUp) {  // its result was made as it was read
            begin = line.end;
            continue;
        }
        number = line.number;
        bool good = false;
        if (line.tooLong) {
            message(LineTooLongText());
        } else {
            const std::string_view text(block.text.data() + begin, line.end - begin);
            good = run.HandleLine(block.out, text, {where_, line.number}, message);
        }
        block.results.push_back({block.out.size(), block.messages.size(), !good});
        begin = line.end;
    }
    if (block.kept) block.kept->Absorb(run);
}

void ParallelLines::DeliverOldest(BatchOutput& output, std::FILE* messages, BatchStatus& status) {
    Block& block = window_[delivered_ % window_.size()];
    {
        std::unique_lock lock(mutex_);
        blockDone_.wait(lock, [&block] { return block.done; });
    }
    if (block.failure) std::rethrow_exception(std::exchange(block.failure, nullptr));
    // Line by line as one thread would: a line's messages, then its row, then
    // the write that may fail and end the run before the next line.
    std::size_t outBegin = 0;
    std::size_t messagesBegin = 0;
    for (const Result& result : block.results) {
        if (output.Failed()) break;
        if (result.messagesEnd > messagesBegin)
            progress::WriteMessages(messages, std::string_view(block.messages).substr(
                                                  messagesBegin, result.messagesEnd - messagesBegin));
        output.Buffer().append(block.out, outBegin, result.outEnd - outBegin);
        if (result.bad) status.badLine = true;
        output.FlushIfFull();
        outBegin = result.outEnd;
        messagesBegin = result.messagesEnd;
    }
    if (!output.Failed() && block.kept) whole_.Absorb(*block.kept);

    block.text.clear();
    block.lines.clear();
    block.out.clear();
    block.messages.clear();
    block.results.clear();
    const std::lock_guard lock(mutex_);
    block.done = false;
    ++delivered_;
    if (output.Failed()) dropping_ = true;
}

bool ParallelLines::StartInput(Block& block, const std::string& line, bool tooLong) {
    const std::string_view text(line);
    const LineMessage message = [&block, this](std::string_view said) {
        AppendLineMessage(block.messages, where_, 1, said);
    };
    const InputStart start = whole_.StartInput(block.out, tooLong ? nullptr : &text, {where_, 1}, message);
    layout_ = start.layout;
    if (start.header || start.endsRun) {
        block.lines.back().takenUp = true;
        block.results.push_back({block.out.size(), block.messages.size(), false});
    }
    return !start.endsRun;
}

void ParallelLines::Process(std::FILE* in, const std::string& name, BatchOutput& output, std::FILE* messages,
                            BatchStatus& status) {
    where_ = name.empty() ? std::string() : name + ": ";
    std::string line;
    line.reserve(kLongestLine);
    long number = 0;
    int readError = 0;
    bool ended = false;
    bool stopped = false;
    while (!ended && !output.Failed()) {
        if (filled_ - delivered_ == window_.size()) {
            DeliverOldest(output, messages, status);
            continue;
        }
        Block& block = window_[filled_ % window_.size()];
        while (block.lines.size() < blockLines_) {
            errno = 0;
            const LineRead read = ReadLine(in, line);
            // A line cut short by a failed read is not a line of the user's.
            if (read == LineRead::Error) readError = ReasonOf(errno);
            if (read == LineRead::Error || read == LineRead::End) {
                ended = true;
                break;
            }
            block.text += line;
            block.lines.push_back({block.text.size(), ++number, read == LineRead::TooLong});
            // Every line of the input is read as its first line says.
            if (number == 1 && !StartInput(block, line, read == LineRead::TooLong)) {
                ended = stopped = true;
                break;
            }
        }
        block.layout = layout_;
        if (block.lines.empty()) continue;
        // An input that ends within its first block (a script's one table)
        // is not worth starting threads for: the main thread handles it.
        if ((ended && threads_.empty() && filled_ == delivered_) || !StartWorkers()) {
            // The run that keeps the lines handles them: nothing to hand over.
            std::unique_ptr<ModeRun> kept = std::move(block.kept);
            Handle(block, whole_);
            block.kept = std::move(kept);
            const std::lock_guard lock(mutex_);
            block.done = true;
            ++filled_;
            ++taken_;
        } else {
            {
                const std::lock_guard lock(mutex_);
                ++filled_;
            }
            workToDo_.notify_one();
        }
        // Whatever is finished at the front goes out now, not at the window's end.
        while (filled_ > delivered_ && !output.Failed()) {
            {
                const std::lock_guard lock(mutex_);
                if (!window_[delivered_ % window_.size()].done) break;
            }
            DeliverOldest(output, messages, status);
        }
    }
    while (filled_ > delivered_ && !output.Failed()) DeliverOldest(output, messages, status);
    if (output.Failed()) {
        // The run ends at once: a block still being handled (a planning line
        // may take a minute) is not waited for, nor handled any further.
        const std::lock_guard lock(mutex_);
        dropping_ = true;
        return;
    }
    if (stopped) {
        status.failure = true;
        status.stopped = true;
        return;
    }
    if (readError != 0 && !output.Failed()) {
        std::fprintf(messages, "%s: cannot read %s: %s\n", kBatchProgramName,
                     name.empty() ? "standard input" : name.c_str(), std::strerror(readError));
        status.failure = true;
    }
}

}  // namespace brokval
