#pragma once

#include <array>
#include <cstdint>

#include "stats/confidence_level.h"
#include "stats/two_groups.h"

namespace brokval::stats {

// The Clopper-Pearson bounds of groups already computed, for whoever
// computes many rows: batch files repeat groups (a control group on every
// line), and the beta quantiles cost most of a row. Holds a few thousand,
// each replaced by the next group that falls on its place. Not shared: each
// loop over rows (each thread) owns its own.
class ClopperPearsonMemo {
public:
    // ClopperPearsonInterval(x, n, level), computed once per group and level
    // while it stays in its place.
    Bounds Interval(std::int64_t x, std::int64_t n, const ConfidenceLevel& level);

private:
    struct Kept {
        std::int64_t x = -1;
        std::int64_t n = -1;
        double alpha = 0;
        Bounds bounds;
    };
    std::array<Kept, 4096> kept_{};
};

}  // namespace brokval::stats
