#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cli/batch_stream.h"
#include "cli/mode_table.h"

namespace brokval {

// How the lines are shared out: blocks of lines, each handled by one worker,
// and a window of blocks read ahead of the oldest one not yet written. The
// window bounds the memory whatever the input's length.
struct LineSharing {
    unsigned workers = 2;
    std::size_t blockLines = 256;
    std::size_t windowBlocks = 8;
};

// The lines of a mode's run handled by several workers and delivered in
// input order: rows, messages, the status and what the run keeps for its end
// exactly as one thread handling the lines in turn gives them. Each worker
// has a run of its own, so no per-line state is shared.
class ParallelLines {
public:
    using RunStarter = std::function<std::unique_ptr<ModeRun>()>;

    // `whole` is the run whose Header and Finish frame the output; `start`
    // makes another run of the same mode. The workers start with the first
    // input longer than one block.
    ParallelLines(ModeRun& whole, const RunStarter& start, LineSharing sharing);
    ~ParallelLines();
    ParallelLines(const ParallelLines&) = delete;
    ParallelLines& operator=(const ParallelLines&) = delete;

    // As ProcessLineStream, with the lines handled by the workers.
    void Process(std::FILE* in, const std::string& name, BatchOutput& output, std::FILE* messages,
                 BatchStatus& status);

private:
    struct Line {
        std::size_t end = 0;  // in Block::text
        long number = 0;
        bool tooLong = false;
        bool takenUp = false;  // the input's first line, taken up when it was read (a header)
    };
    struct Result {
        std::size_t outEnd = 0;
        std::size_t messagesEnd = 0;
        bool bad = false;
    };
    struct Block {
        std::string text;  // the lines, one after the other
        std::vector<Line> lines;
        std::shared_ptr<const input::FrameLayout> layout;  // how the input's lines are read
        std::string out;
        std::string messages;
        std::vector<Result> results;
        std::unique_ptr<ModeRun> kept;  // what the run keeps of these lines, taken over in order
        std::exception_ptr failure;  // what the handling threw
        bool done = false;
    };

    // Tells the run framing the output the input's first line, the last one
    // in `block`, before any line of the input is shared out; false when the
    // run ends there.
    bool StartInput(Block& block, const std::string& line, bool tooLong);
    // Starts the workers unless they run; false when not one could start.
    bool StartWorkers();
    void Work(ModeRun& run);
    void Handle(Block& block, ModeRun& run);
    // Waits for the oldest block in the window and writes it out.
    void DeliverOldest(BatchOutput& output, std::FILE* messages, BatchStatus& status);

    ModeRun& whole_;
    RunStarter start_;
    unsigned workers_;
    std::size_t blockLines_;
    std::vector<Block> window_;
    std::vector<std::unique_ptr<ModeRun>> runs_;
    std::string where_;  // "FILE: " of the input being read
    std::shared_ptr<const input::FrameLayout> layout_;  // the input's, as its first line told

    std::mutex mutex_;
    std::condition_variable workToDo_;
    std::condition_variable blockDone_;
    std::size_t filled_ = 0;      // blocks handed to the workers, from the start
    std::size_t taken_ = 0;       // blocks a worker took
    std::size_t delivered_ = 0;   // blocks written out or dropped
    bool dropping_ = false;       // the output failed: the blocks in flight are not handled
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace brokval
