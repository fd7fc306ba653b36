#pragma once

#include <cstdint>
#include <vector>

#include "planning/paired_design.h"
#include "planning/test_level.h"

namespace brokval::planning {

// The power of McNemar's tests for n pairs. "greater" is p12 > p21.

// Connor (1987): Phi((|p12 - p21| sqrt(n) - z sqrt(p12 + p21)) /
// sqrt(p12 + p21 - (p12 - p21)^2)), z = z_q; the far tail is left out, as
// in Connor's sample size. One-sided, the signed difference in the side's
// direction. NA when p12 + p21 - (p12 - p21)^2 = 0.
double McNemarNormalPower(const DiscordantProbabilities& p, std::int64_t pairs, const TestLevel& level);

// The exact power: the discordant pairs are Bin(n, p12 + p21) and, given m of
// them, those on the first measurement Bin(m, p12/(p12 + p21)); the power
// sums the splits the test rejects (p <= alpha). NA beyond
// kExactPowerLargestPairs.
inline constexpr std::int64_t kExactPowerLargestPairs = 1000000;
double McNemarExactPower(const DiscordantProbabilities& p, std::int64_t pairs, const TestLevel& level);
double McNemarMidPPower(const DiscordantProbabilities& p, std::int64_t pairs, const TestLevel& level);

// Which exact McNemar test a power is of.
enum class McNemarTest { Exact, MidP };

// The power of the test given m discordant pairs, for every m from 0 to
// `largest`: the probability of a rejected split. Read by the exact powers
// and by the sample size, which scans n with them.
std::vector<long double> ConditionalMcNemarPowers(const DiscordantProbabilities& p, std::int64_t largest,
                                                  McNemarTest test, const TestLevel& level);

// The power at n pairs from the conditional powers (indexed up to n at least).
double PowerFromConditional(const std::vector<long double>& conditional, const DiscordantProbabilities& p,
                            std::int64_t pairs);

}  // namespace brokval::planning
