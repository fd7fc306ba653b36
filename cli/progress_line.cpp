#include "cli/progress_line.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "cli/batch_stream.h"

namespace brokval::progress {

namespace {

using Clock = std::chrono::steady_clock;

// Work shorter than this is not worth a line on the screen.
constexpr auto kShownAfter = std::chrono::seconds(1);
constexpr auto kTick = std::chrono::milliseconds(200);
// Kept within one line of a narrow terminal, so that the carriage return
// and "erase to the end of line" clear all of it.
constexpr std::size_t kWidest = 76;
constexpr std::string_view kClear = "\r\x1b[K";

struct Work {
    std::string what;
    Clock::time_point since;
};

struct Board {
    std::mutex mutex;
    std::condition_variable stop;
    bool stopping = false;
    std::map<const void*, Work> work;
    std::thread ticker;
};

std::atomic<Board*> board{nullptr};
std::atomic<bool> shown{false};

void Write(std::string_view text) {
    // The line goes straight to the descriptor, past the stream's buffer.
    while (!text.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
        if (written <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

void ClearLocked() {
    if (shown.exchange(false)) Write(kClear);
}

// The oldest work shown when it has run long enough, with its seconds.
void ShowLocked(Board& b) {
    const Work* oldest = nullptr;
    for (const auto& [worker, work] : b.work)
        if (oldest == nullptr || work.since < oldest->since) oldest = &work;
    const Clock::time_point now = Clock::now();
    if (oldest == nullptr || now - oldest->since < kShownAfter) {
        ClearLocked();
        return;
    }
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - oldest->since).count();
    std::string line = std::string(kBatchProgramName) + ": " + oldest->what + ", " + std::to_string(seconds) + " s";
    if (line.size() > kWidest) line.resize(kWidest);
    static std::string onScreen;
    if (shown && line == onScreen) return;
    Write(std::string(kClear) + line);
    onScreen = line;
    shown = true;
}

void Tick(Board& b) {
    std::unique_lock lock(b.mutex);
    while (!b.stop.wait_for(lock, kTick, [&b] { return b.stopping; })) ShowLocked(b);
}

}  // namespace

void StartOnTerminal() {
    if (board.load() != nullptr || ::isatty(STDERR_FILENO) != 1) return;
    auto* b = new Board;
    b->ticker = std::thread([b] { Tick(*b); });
    board = b;
}

void Stop() {
    Board* b = board.exchange(nullptr);
    if (b == nullptr) return;
    {
        const std::lock_guard lock(b->mutex);
        b->stopping = true;
        ClearLocked();
    }
    b->stop.notify_all();
    b->ticker.join();
    delete b;
}

void Begin(const void* worker, std::string what) {
    Board* b = board.load();
    if (b == nullptr) return;
    const std::lock_guard lock(b->mutex);
    b->work[worker] = {std::move(what), Clock::now()};
}

void End(const void* worker) {
    Board* b = board.load();
    if (b == nullptr) return;
    const std::lock_guard lock(b->mutex);
    b->work.erase(worker);
    ShowLocked(*b);
}

void WriteMessages(std::FILE* to, std::string_view text) {
    Board* b = board.load();
    if (b == nullptr || to != stderr) {
        std::fwrite(text.data(), 1, text.size(), to);
        return;
    }
    const std::lock_guard lock(b->mutex);
    ClearLocked();
    std::fwrite(text.data(), 1, text.size(), to);
    std::fflush(to);
}

void ClearFromSignalHandler() {
    if (shown.load()) {
        const ssize_t ignored = ::write(STDERR_FILENO, kClear.data(), kClear.size());
        (void)ignored;
    }
}

}  // namespace brokval::progress
