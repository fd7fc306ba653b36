#include "planning/paired_power.h"

#include <algorithm>
#include <cmath>

#include "stats/binomial_log_density.h"
#include "stats/two_groups.h"

namespace brokval::planning {

namespace {

// A p value equal to alpha is a rejection; this much relative room keeps an
// exact tie (p = 1/32 at alpha = 1/32) one although both are rounded.
constexpr long double kLevelTolerance = 1 + 1e-12L;
// Numbers of discordant pairs less probable than this, relative to the most
// probable number, are left out of the power's sum.
constexpr long double kNegligibleCount = 1e-40L;

long double StandardNormalCdf(long double x) { return std::erfc(-x / std::sqrt(2.0L)) / 2; }

// a * b / c with 0 where the factor b is 0 (a probability 0 stays 0,
// whatever the ratio of neighbouring terms would be).
long double ScaledOrZero(long double value, long double numerator, long double denominator) {
    return numerator == 0 || value == 0 ? 0.0L : value * numerator / denominator;
}

// One binomial tail P(X <= k) with its last term P(X = k), X ~ Bin(m, u),
// q = 1 - u, carried along as m and k grow.
struct Tail {
    long double u = 0;
    long double q = 0;
    long double atMost = 0;
    long double at = 0;

    // From m - 1 to m pairs at the same k >= 0: P_m(X <= k) = P_{m-1}(X <= k) - u P_{m-1}(X = k).
    void AddTrial(std::int64_t m, std::int64_t k) {
        atMost = std::max(0.0L, atMost - u * at);
        at = ScaledOrZero(at, q * static_cast<long double>(m), static_cast<long double>(m - k));
    }
    // The term of k + 1 at m pairs.
    long double Next(std::int64_t m, std::int64_t k) const {
        if (k < 0) return std::pow(q, static_cast<long double>(m));
        return ScaledOrZero(at, u * static_cast<long double>(m - k), q * static_cast<long double>(k + 1));
    }
    void Extend(long double next) {
        atMost += next;
        at = next;
    }
};

double ExactPowerOf(const DiscordantProbabilities& p, std::int64_t pairs, const TestLevel& level, McNemarTest test) {
    if (pairs > kExactPowerLargestPairs) return stats::kNotAvailable;
    return PowerFromConditional(ConditionalMcNemarPowers(p, pairs, test, level), p, pairs);
}

}  // namespace

double McNemarNormalPower(const DiscordantProbabilities& p, std::int64_t pairs, const TestLevel& level) {
    const long double p12 = p.p12;
    const long double p21 = p.p21;
    const long double discordant = p12 + p21;
    const long double difference = p12 - p21;
    const long double spread = discordant - difference * difference;
    if (!(spread > 0)) return stats::kNotAvailable;
    long double shift = std::fabs(difference);
    if (level.alternative == Alternative::Greater) shift = difference;
    if (level.alternative == Alternative::Less) shift = -difference;
    const long double n = static_cast<long double>(pairs);
    return static_cast<double>(
        StandardNormalCdf((shift * std::sqrt(n) - level.z * std::sqrt(discordant)) / std::sqrt(spread)));
}

double McNemarExactPower(const DiscordantProbabilities& p, std::int64_t pairs, const TestLevel& level) {
    return ExactPowerOf(p, pairs, level, McNemarTest::Exact);
}

double McNemarMidPPower(const DiscordantProbabilities& p, std::int64_t pairs, const TestLevel& level) {
    return ExactPowerOf(p, pairs, level, McNemarTest::MidP);
}

// Given m discordant pairs, the test rejects the splits with at most k of
// them on the first measurement ("less"), with at least m - k ("greater"),
// or both (two-sided), k the largest count whose p under Bin(m, 1/2) is at
// most alpha. k only grows with m, by at most 1 a pair, so every tail is
// carried from m to m + 1 in a few operations: the null's P(Y <= k), the
// lower tail under u = p12/(p12 + p21) and the upper one, P(X >= m - k),
// as the lower tail under 1 - u.
std::vector<long double> ConditionalMcNemarPowers(const DiscordantProbabilities& p, std::int64_t largest,
                                                  McNemarTest test, const TestLevel& level) {
    std::vector<long double> power(static_cast<std::size_t>(largest + 1), 0.0L);
    const long double discordant = static_cast<long double>(p.p12) + p.p21;
    if (!(discordant > 0)) return power;
    const long double first = p.p12 / discordant;
    const long double second = p.p21 / discordant;
    const bool lowerRejected = level.alternative != Alternative::Greater;
    const bool upperRejected = level.alternative != Alternative::Less;
    const long double limit = level.alpha * kLevelTolerance;
    // The p of the split with k on the first measurement, from P(Y <= k) and P(Y <= k - 1).
    const auto pValue = [&](long double atMost, long double below) {
        const long double oneSided = test == McNemarTest::Exact ? atMost : (atMost + below) / 2;
        return level.twoSided() ? 2 * oneSided : oneSided;
    };
    Tail null{0.5L, 0.5L};
    Tail lower{first, second};
    Tail upper{second, first};
    std::int64_t k = -1;
    for (std::int64_t m = 0; m <= largest; ++m) {
        if (m > 0 && k >= 0) {
            null.AddTrial(m, k);
            lower.AddTrial(m, k);
            upper.AddTrial(m, k);
        }
        while (k + 1 <= m) {
            const long double next = null.Next(m, k);
            if (pValue(null.atMost + next, null.atMost) > limit) break;
            const long double lowerNext = lower.Next(m, k);
            const long double upperNext = upper.Next(m, k);
            null.Extend(next);
            lower.Extend(lowerNext);
            upper.Extend(upperNext);
            ++k;
        }
        if (k >= 0)
            power[static_cast<std::size_t>(m)] =
                std::min(1.0L, (lowerRejected ? lower.atMost : 0.0L) + (upperRejected ? upper.atMost : 0.0L));
    }
    return power;
}

double PowerFromConditional(const std::vector<long double>& conditional, const DiscordantProbabilities& p,
                            std::int64_t pairs) {
    const long double psi = static_cast<long double>(p.p12) + p.p21;
    const long double rest = 1 - psi;
    if (!(psi > 0)) return static_cast<double>(conditional[0]);
    if (!(rest > 0)) return static_cast<double>(conditional[static_cast<std::size_t>(pairs)]);
    // From the most probable number of discordant pairs outwards, by the
    // ratio of neighbouring binomial terms.
    const std::int64_t mode = std::clamp(static_cast<std::int64_t>(std::floor((pairs + 1) * psi)), std::int64_t{0},
                                         pairs);
    const long double peak = std::exp(stats::LogBinomialProbability(mode, pairs, psi, rest));
    const long double odds = psi / rest;
    long double sum = peak * conditional[static_cast<std::size_t>(mode)];
    long double term = peak;
    for (std::int64_t m = mode; m < pairs && term >= peak * kNegligibleCount; ++m) {
        term *= static_cast<long double>(pairs - m) / static_cast<long double>(m + 1) * odds;
        sum += term * conditional[static_cast<std::size_t>(m + 1)];
    }
    term = peak;
    for (std::int64_t m = mode; m > 0 && term >= peak * kNegligibleCount; --m) {
        term *= static_cast<long double>(m) / static_cast<long double>(pairs - m + 1) / odds;
        sum += term * conditional[static_cast<std::size_t>(m - 1)];
    }
    return static_cast<double>(std::min(1.0L, sum));
}

}  // namespace brokval::planning
