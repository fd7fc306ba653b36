#include "planning/sample_size.h"

#include <algorithm>
#include <optional>

#include "planning/margin_power.h"

namespace brokval::planning {

namespace {

struct Trial {
    bool admissible = false;  // n2 within the largest group size
    GroupSizes sizes;
    double power = 0;
    bool reaches = false;
};

Trial Try(const PlanningMethod& method, const Proportions& p, double target, const SizeRatio& ratio,
          const TestLevel& level, std::int64_t n1, std::int64_t largest) {
    Trial trial;
    const std::optional<std::int64_t> n2 = ratio.SecondGroupSize(n1, largest);
    if (!n2) return trial;
    trial.admissible = true;
    trial.sizes = {n1, *n2};
    trial.power = method.power(p, trial.sizes, level);
    trial.reaches = trial.power >= target;  // false for NA
    return trial;
}

SampleSize Found(const Trial& trial) { return {SampleSizeOutcome::Found, trial.sizes, trial.power}; }

SampleSize EveryCount(const PlanningMethod& method, const Proportions& p, double target, const SizeRatio& ratio,
                      const TestLevel& level) {
    for (std::int64_t n1 = 1; n1 <= method.largestSearchedGroup; ++n1) {
        const Trial trial = Try(method, p, target, ratio, level, n1, method.largestSearchedGroup);
        if (!trial.admissible) break;
        if (trial.reaches) return Found(trial);
    }
    return {SampleSizeOutcome::BeyondLimit, {}, 0};
}

// The largest n1 whose n2 = ceil(ratio n1) is still a group size; 0 when
// even n1 = 1 gives none.
std::int64_t LargestFirstGroup(const SizeRatio& ratio) {
    if (ratio.SecondGroupSize(kLargestGroupSize, kLargestGroupSize)) return kLargestGroupSize;
    std::int64_t admissible = 0;
    std::int64_t beyond = kLargestGroupSize + 1;
    while (beyond - admissible > 1) {
        const std::int64_t middle = admissible + (beyond - admissible) / 2;
        (ratio.SecondGroupSize(middle, kLargestGroupSize) ? admissible : beyond) = middle;
    }
    return admissible;
}

// The normal-theory power rises with n1, but not strictly: rounding n2 up
// and the shifts of the pooled variance make it dip by a little near where
// it crosses a low target (at ratio 0.3 by up to three sizes below 150).
// So the search doubles until the target is reached, halves the last step,
// then tries each size of a margin below what it found; where nothing is
// reached, the small sizes, where a one-sided power against the direction of
// p1 - p2 is largest, are tried one by one.
std::int64_t MarginBelow(std::int64_t found) { return std::min({found - 1, 16 + found / 16, std::int64_t{64}}); }
constexpr std::int64_t kSmallSizes = 64;

SampleSize Bisection(const PlanningMethod& method, const Proportions& p, double target, const SizeRatio& ratio,
                     const TestLevel& level) {
    const std::int64_t largest = LargestFirstGroup(ratio);
    const auto at = [&](std::int64_t n1) { return Try(method, p, target, ratio, level, n1, kLargestGroupSize); };
    if (largest == 0) return {SampleSizeOutcome::NotReached, {}, 0};
    Trial reached = at(1);
    if (reached.reaches) return Found(reached);
    std::int64_t below = 1;  // short of the target
    std::int64_t above = 0;  // reaches it
    while (above == 0 && below < largest) {
        const std::int64_t n1 = std::min(2 * below, largest);
        const Trial trial = at(n1);
        if (trial.reaches) {
            above = n1;
            reached = trial;
        } else {
            below = n1;
        }
    }
    if (above == 0) {
        for (std::int64_t n1 = 2; n1 <= std::min(largest, kSmallSizes); ++n1)
            if (const Trial trial = at(n1); trial.reaches) return Found(trial);
        return {SampleSizeOutcome::NotReached, {}, 0};
    }
    while (above - below > 1) {
        const std::int64_t middle = below + (above - below) / 2;
        const Trial trial = at(middle);
        if (trial.reaches) {
            above = middle;
            reached = trial;
        } else {
            below = middle;
        }
    }
    for (std::int64_t n1 = above - MarginBelow(above); n1 < above; ++n1)
        if (const Trial trial = at(n1); trial.reaches) return Found(trial);
    return Found(reached);
}

}  // namespace

SampleSize FindSampleSize(const PlanningMethod& method, const Proportions& p, double target,
                          const SizeRatio& ratio, const TestLevel& level) {
    if (!InAlternative(p, level)) return {SampleSizeOutcome::NoDifference, {}, 0};
    return method.exact ? EveryCount(method, p, target, ratio, level) : Bisection(method, p, target, ratio, level);
}

}  // namespace brokval::planning
