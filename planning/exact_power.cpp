#include "planning/exact_power.h"

#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <cmath>
#include <vector>

#include "stats/boost_policy.h"
#include "stats/two_groups.h"

namespace brokval::planning {

namespace {

// Fisher's rule for tables of equal probability that rounding parts.
constexpr long double kTieTolerance = 1 + 1e-7L;
// A p value equal to alpha is a rejection; this much relative room keeps an
// exact tie (p = 1/20 at alpha = 0.05) one although both are rounded.
constexpr long double kLevelTolerance = 1 + 1e-12L;

// Binomial(n, p) probabilities of 0 to n, from the most probable count
// outwards by the ratio of neighbouring terms.
std::vector<long double> BinomialProbabilities(std::int64_t n, double p) {
    std::vector<long double> probability(static_cast<std::size_t>(n + 1), 0.0L);
    if (p == 0 || p == 1) {
        probability[p == 0 ? 0 : static_cast<std::size_t>(n)] = 1;
        return probability;
    }
    const long double lp = p;
    const long double odds = lp / (1 - lp);
    const std::int64_t mode = std::clamp(static_cast<std::int64_t>(std::floor((n + 1) * lp)), std::int64_t{0}, n);
    boost::math::binomial_distribution<long double, stats::ExtendedQuietPolicy> distribution(
        static_cast<long double>(n), lp);
    probability[mode] = boost::math::pdf(distribution, static_cast<long double>(mode));
    for (std::int64_t k = mode; k < n; ++k)
        probability[k + 1] = probability[k] * (static_cast<long double>(n - k) / (k + 1)) * odds;
    for (std::int64_t k = mode; k > 0; --k)
        probability[k - 1] = probability[k] * (static_cast<long double>(k) / (n - k + 1)) / odds;
    return probability;
}

// The joint probabilities of the outcomes with x1 + x2 = m, read by x1.
struct Outcomes {
    std::vector<long double> group1;
    std::vector<long double> group2;
    std::int64_t n1 = 0;
    std::int64_t n2 = 0;

    Outcomes(const Proportions& p, const GroupSizes& n)
        : group1(BinomialProbabilities(n.n1, p.p1)), group2(BinomialProbabilities(n.n2, p.p2)), n1(n.n1), n2(n.n2) {}

    long double Probability(std::int64_t m, std::int64_t x1) const { return group1[x1] * group2[m - x1]; }
    long double Sum(std::int64_t m, std::int64_t from, std::int64_t to) const {
        long double sum = 0;
        for (std::int64_t x1 = from; x1 <= to; ++x1) sum += Probability(m, x1);
        return sum;
    }
    std::int64_t Lowest(std::int64_t m) const { return std::max<std::int64_t>(0, m - n2); }
    std::int64_t Highest(std::int64_t m) const { return std::min(n1, m); }
};

// The hypergeometric terms of one margin relative to its most probable
// table, indexed by x1 - lo; returns the index of that table.
std::int64_t MarginTerms(std::int64_t n1, std::int64_t n2, std::int64_t m, std::int64_t lo, std::int64_t hi,
                         std::vector<long double>& term) {
    const std::int64_t mode = std::clamp((n1 + 1) * (m + 1) / (n1 + n2 + 2), lo, hi);
    term.resize(static_cast<std::size_t>(hi - lo + 1));
    term[mode - lo] = 1;
    for (std::int64_t k = mode; k < hi; ++k)
        term[k + 1 - lo] = term[k - lo] * (static_cast<long double>((n1 - k) * (m - k)) /
                                           static_cast<long double>((k + 1) * (n2 - m + k + 1)));
    for (std::int64_t k = mode; k > lo; --k)
        term[k - 1 - lo] = term[k - lo] * (static_cast<long double>(k * (n2 - m + k)) /
                                           static_cast<long double>((n1 - k + 1) * (m - k + 1)));
    return mode - lo;
}

// Work space reused from margin to margin.
struct FisherScratch {
    std::vector<long double> term;
    std::vector<long double> ascending;  // the terms from the least probable table up
    std::vector<std::int64_t> table;     // x1 of each
};

// The rejected outcomes of one margin under the two-sided test. The terms
// rise to the mode and fall after it, so ascending order is a merge of the
// two ends; the p value of a table is the sum of the ascending terms up to
// the last within the tie tolerance of its own, which only moves forward.
long double TwoSidedRejected(const Outcomes& outcomes, std::int64_t m, long double alpha, FisherScratch& s) {
    const std::int64_t lo = outcomes.Lowest(m);
    const std::int64_t hi = outcomes.Highest(m);
    MarginTerms(outcomes.n1, outcomes.n2, m, lo, hi, s.term);
    const std::size_t count = s.term.size();
    s.ascending.resize(count);
    s.table.resize(count);
    long double total = 0;
    for (std::int64_t left = lo, right = hi, t = 0; left <= right; ++t) {
        const bool takeLeft = s.term[left - lo] <= s.term[right - lo];
        const std::int64_t k = takeLeft ? left++ : right--;
        s.ascending[t] = s.term[k - lo];
        s.table[t] = k;
        total += s.ascending[t];
    }
    const long double allowed = alpha * total * kLevelTolerance;
    long double rarer = 0;  // the sum of the ascending terms up to `last`
    std::size_t last = 0;
    rarer = s.ascending[0];
    long double power = 0;
    for (std::size_t t = 0; t < count; ++t) {
        const long double cutoff = s.ascending[t] * kTieTolerance;
        while (last + 1 < count && s.ascending[last + 1] <= cutoff) rarer += s.ascending[++last];
        if (rarer > allowed) break;
        power += outcomes.Probability(m, s.table[t]);
    }
    return power;
}

// The rejected outcomes of one margin under a one-sided test: the tail
// P(X1 >= x1) ("greater", `step` -1 from the top) or P(X1 <= x1) ("less",
// `step` +1 from the bottom) stays within alpha.
long double OneSidedRejected(const Outcomes& outcomes, std::int64_t m, long double alpha, int step,
                             FisherScratch& s) {
    const std::int64_t lo = outcomes.Lowest(m);
    const std::int64_t hi = outcomes.Highest(m);
    MarginTerms(outcomes.n1, outcomes.n2, m, lo, hi, s.term);
    long double total = 0;
    for (const long double t : s.term) total += t;
    const long double allowed = alpha * total * kLevelTolerance;
    long double tail = 0;
    long double power = 0;
    for (std::int64_t k = step > 0 ? lo : hi; lo <= k && k <= hi; k += step) {
        tail += s.term[k - lo];
        if (tail > allowed) break;
        power += outcomes.Probability(m, k);
    }
    return power;
}

bool BeyondExactLimit(const GroupSizes& n) {
    return n.n1 > kExactPowerLargestGroup || n.n2 > kExactPowerLargestGroup;
}

}  // namespace

double FisherExactPower(const Proportions& p, const GroupSizes& n, const TestLevel& level) {
    if (BeyondExactLimit(n)) return stats::kNotAvailable;
    const Outcomes outcomes(p, n);
    FisherScratch scratch;
    long double power = 0;
    // A margin of 0 or n1 + n2 holds one table, whose p is 1.
    for (std::int64_t m = 1; m < n.n1 + n.n2; ++m) {
        switch (level.alternative) {
            case Alternative::TwoSided: power += TwoSidedRejected(outcomes, m, level.alpha, scratch); break;
            case Alternative::Greater: power += OneSidedRejected(outcomes, m, level.alpha, -1, scratch); break;
            case Alternative::Less: power += OneSidedRejected(outcomes, m, level.alpha, 1, scratch); break;
        }
    }
    return static_cast<double>(std::min(1.0L, power));
}

double ZExactPower(const Proportions& p, const GroupSizes& n, const TestLevel& level) {
    if (BeyondExactLimit(n)) return stats::kNotAvailable;
    const Outcomes outcomes(p, n);
    const std::int64_t total = n.n1 + n.n2;
    const long double critical = level.z;
    long double power = 0;
    for (std::int64_t m = 1; m < total; ++m) {
        const std::int64_t lo = outcomes.Lowest(m);
        const std::int64_t hi = outcomes.Highest(m);
        // z = (x1 N - m n1) / spread rises with x1.
        const long double spread = std::sqrt(static_cast<long double>(n.n1 * n.n2) *
                                             static_cast<long double>(m * (total - m)) / total);
        const auto z = [&](std::int64_t x1) { return static_cast<long double>(x1 * total - m * n.n1) / spread; };
        // The first x1 of the upper rejection region z >= critical, and the
        // last of the lower one z <= -critical.
        const auto firstAtLeast = [&](long double bound) {
            std::int64_t k = static_cast<std::int64_t>(
                std::ceil((static_cast<long double>(m * n.n1) + bound * spread) / total));
            k = std::clamp(k, lo, hi + 1);
            while (k > lo && z(k - 1) >= bound) --k;
            while (k <= hi && z(k) < bound) ++k;
            return k;
        };
        const auto lastAtMost = [&](long double bound) {
            std::int64_t k = static_cast<std::int64_t>(
                std::floor((static_cast<long double>(m * n.n1) + bound * spread) / total));
            k = std::clamp(k, lo - 1, hi);
            while (k < hi && z(k + 1) <= bound) ++k;
            while (k >= lo && z(k) > bound) --k;
            return k;
        };
        if (level.alternative != Alternative::Less) power += outcomes.Sum(m, firstAtLeast(critical), hi);
        if (level.alternative != Alternative::Greater) power += outcomes.Sum(m, lo, lastAtMost(-critical));
    }
    return static_cast<double>(std::min(1.0L, power));
}

}  // namespace brokval::planning
