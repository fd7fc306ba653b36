#pragma once

#include <cstdint>

namespace brokval::planning {

// The probabilities of the two discordant cells a paired study is planned
// for: positive on the first measurement only (p12) and on the second only
// (p21), each in [0, 1], p12 + p21 <= 1. p1 - p2 = p12 - p21.
struct DiscordantProbabilities {
    double p12 = 0;
    double p21 = 0;
};

// The largest number of pairs Brokval takes, 2^31 - 1.
inline constexpr std::int64_t kLargestPairCount = 2147483647;

}  // namespace brokval::planning
