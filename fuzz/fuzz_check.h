#pragma once

#include <cstdio>
#include <cstdlib>

// A broken invariant ends the run with a message, so libFuzzer keeps the
// input as a crash artifact.
#define FUZZ_CHECK(condition)                                                                          \
    do {                                                                                               \
        if (!(condition)) {                                                                            \
            std::fprintf(stderr, "invariant broken: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                              \
        }                                                                                              \
    } while (false)
