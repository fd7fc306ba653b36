#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace brokval {

// A line on standard error, when it is a terminal, naming the work that
// has taken more than a second (which line, which method), cleared when the
// work is done. Off until started; every call below is then free.
namespace progress {

// Starts showing the line while the run lasts; nothing when standard error
// is not a terminal.
void StartOnTerminal();
// Stops showing it and clears it.
void Stop();

// `worker` (any address unique to the one doing the work) has begun `what`
// ("line 3: fisher") or is done with it.
void Begin(const void* worker, std::string what);
void End(const void* worker);

// Writes messages to `to`, the progress line cleared first when it is on
// the same terminal.
void WriteMessages(std::FILE* to, std::string_view text);

// For a signal handler: clears the line if it is shown (async-signal-safe).
void ClearFromSignalHandler();

}  // namespace progress

}  // namespace brokval
