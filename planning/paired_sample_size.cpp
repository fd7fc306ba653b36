#include "planning/paired_sample_size.h"

#include <vector>

namespace brokval::planning {

const PairedPlanningMethod* FindPairedPlanningMethod(std::string_view name) {
    for (const PairedPlanningMethod& method : kPairedPlanningMethods)
        if (method.name == name) return &method;
    return nullptr;
}

std::vector<const PairedPlanningMethod*> AllPairedPlanningMethods() {
    std::vector<const PairedPlanningMethod*> methods;
    for (const PairedPlanningMethod& method : kPairedPlanningMethods) methods.push_back(&method);
    return methods;
}

namespace {

bool Reaches(double power, double target) { return power >= target; }  // false for NA

// The conditional powers do not depend on n: computed once to the limit,
// each n costs only the sum over its likely numbers of discordant pairs.
PairedSampleSize EveryCount(const PairedPlanningMethod& method, const DiscordantProbabilities& p, double target,
                            const TestLevel& level) {
    const std::vector<long double> conditional =
        ConditionalMcNemarPowers(p, kExactSearchLargestPairs, method.test, level);
    for (std::int64_t n = 1; n <= kExactSearchLargestPairs; ++n) {
        const double power = PowerFromConditional(conditional, p, n);
        if (Reaches(power, target)) return {SampleSizeOutcome::Found, n, power};
    }
    return {SampleSizeOutcome::BeyondLimit, 0, 0};
}

PairedSampleSize Bisection(const PairedPlanningMethod& method, const DiscordantProbabilities& p, double target,
                           const TestLevel& level) {
    const auto at = [&](std::int64_t n) { return method.power(p, n, level); };
    if (!Reaches(at(kLargestPairCount), target)) return {SampleSizeOutcome::NotReached, 0, 0};
    std::int64_t below = 0;  // short of the target (0: no pairs)
    std::int64_t above = kLargestPairCount;
    while (above - below > 1) {
        const std::int64_t middle = below + (above - below) / 2;
        (Reaches(at(middle), target) ? above : below) = middle;
    }
    return {SampleSizeOutcome::Found, above, at(above)};
}

}  // namespace

PairedSampleSize FindPairedSampleSize(const PairedPlanningMethod& method, const DiscordantProbabilities& p,
                                      double target, const TestLevel& level) {
    if (p.p12 == p.p21) return {SampleSizeOutcome::NoDifference, 0, 0};
    return method.exact ? EveryCount(method, p, target, level) : Bisection(method, p, target, level);
}

}  // namespace brokval::planning
