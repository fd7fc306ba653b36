#pragma once

#include "planning/paired_design.h"
#include "planning/paired_methods.h"
#include "planning/sample_size.h"
#include "planning/test_level.h"

namespace brokval::planning {

// The largest number of pairs the exact methods' sample size is searched to.
inline constexpr std::int64_t kExactSearchLargestPairs = 20000;

struct PairedSampleSize {
    SampleSizeOutcome outcome = SampleSizeOutcome::NotReached;  // NoDifference: p12 = p21
    std::int64_t pairs = 0;  // when found
    double power = 0;        // the power at that many pairs, when found
};

// The smallest n >= 1 whose power is at least `target`. Connor's power rises
// with n and is bisected; the exact methods try every n from 1 upward to
// kExactSearchLargestPairs.
PairedSampleSize FindPairedSampleSize(const PairedPlanningMethod& method, const DiscordantProbabilities& p,
                                      double target, const TestLevel& level);

}  // namespace brokval::planning
