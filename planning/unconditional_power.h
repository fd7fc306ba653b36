#pragma once

// The exact power of the exact unconditional tests of p1 = p2 (the p_ss,
// p_ss_bb, p_boschloo and p_boschloo_bb columns): the probability of the
// outcomes whose p is at most alpha, every outcome (y1, y2) enumerated.
//
// The rejection region is built once for the sizes and the level. Without
// Berger and Boos' correction an outcome's p is the supremum over pi of the
// probability of the outcomes at least as extreme, a set that only grows as
// the outcome is less extreme: so p rises along the ordering, and the region
// is the most extreme outcomes up to an edge found by bisecting the ranks
// (about log2((n1 + 1)(n2 + 1)) suprema). With the correction the supremum
// is over the interval of the outcome's own margin, so p no longer follows
// the rank across margins, only within one: each margin's rejected outcomes
// are those up to an edge of its own, bisected within the margin from what
// the test without the correction rejects at alpha - gamma, which this one
// rejects too (its p is at most that p plus gamma).

#include <cstdint>
#include <vector>

#include "planning/design.h"
#include "planning/test_level.h"
#include "stats/unconditional_rejection.h"

namespace brokval::planning {

// The largest group size whose exact unconditional power is computed; NA
// beyond it. The region holds every outcome, (n1 + 1)(n2 + 1) of them.
inline constexpr std::int64_t kUnconditionalPowerLargestGroup = 1000;

struct UnconditionalTest {
    stats::UnconditionalStatistic statistic = stats::UnconditionalStatistic::PooledZ;
    bool bergerBoos = false;
};

class UnconditionalRegion {
public:
    // Both sizes at least 1; level.gamma is Berger and Boos' gamma.
    UnconditionalRegion(const GroupSizes& n, UnconditionalTest test, const TestLevel& level);

    bool Rejects(std::int64_t y1, std::int64_t y2) const;
    // P((X1, X2) rejected) for X1 ~ Bin(n1, p1), X2 ~ Bin(n2, p2).
    long double Power(const Proportions& p) const;
    // How many suprema building the region took.
    std::int64_t SupremaComputed() const { return suprema_; }

private:
    std::int64_t n1_, n2_;
    // Each margin s's outcomes by x1 from its lowest, margin after margin.
    std::vector<std::int64_t> marginStart_;
    std::vector<char> rejected_;
    std::int64_t suprema_ = 0;

    friend class RegionBuilder;
};

double SuissaShusterPower(const Proportions& p, const GroupSizes& n, const TestLevel& level);
double SuissaShusterBergerBoosPower(const Proportions& p, const GroupSizes& n, const TestLevel& level);
double BoschlooPower(const Proportions& p, const GroupSizes& n, const TestLevel& level);
double BoschlooBergerBoosPower(const Proportions& p, const GroupSizes& n, const TestLevel& level);

}  // namespace brokval::planning
