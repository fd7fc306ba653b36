#include "planning/exact_power.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "planning/binomial_counts.h"
#include "stats/hypergeometric_margins.h"
#include "stats/two_groups.h"

namespace brokval::planning {

namespace {

// A p value equal to alpha is a rejection; this much relative room keeps an
// exact tie (p = 1/20 at alpha = 0.05) one although both are rounded.
constexpr long double kLevelTolerance = 1 + 1e-12L;
// Outcomes of a group less probable than this are left out: even all of them
// together do not reach the last digit of a power above 1e-28. Below that
// the power is computed again with almost every outcome.
constexpr long double kNegligibleOutcome = 1e-50L;
constexpr long double kSmallPower = 1e-28L;
constexpr long double kNegligibleForSmallPower = 1e-300L;
// A table of a margin this much less probable (relative to alpha, per table
// of the margin) than the margin's most probable one has a p far below alpha.
constexpr long double kFarBelowLevel = 1e-20L;

using Group = BinomialCounts;

// The outcomes (x1, x2) with the margin x1 + x2 = m that are not negligible.
struct Outcomes {
    Group group1;
    Group group2;
    std::int64_t n1 = 0;
    std::int64_t n2 = 0;

    Outcomes(const Proportions& p, const GroupSizes& n, long double negligible)
        : group1(n.n1, p.p1, negligible), group2(n.n2, p.p2, negligible), n1(n.n1), n2(n.n2) {}

    std::int64_t FirstMargin() const { return std::max<std::int64_t>(1, group1.lo + group2.lo); }
    std::int64_t LastMargin() const { return std::min(n1 + n2 - 1, group1.hi + group2.hi); }
    // The tables of margin m, and x1 of its outcomes that are not negligible.
    stats::HypergeometricMargins Margins(std::int64_t m) const { return {n1, n2, m}; }
    std::int64_t Lowest(std::int64_t m) const { return Margins(m).lo(); }
    std::int64_t Highest(std::int64_t m) const { return Margins(m).hi(); }
    std::int64_t LowestLikely(std::int64_t m) const { return std::max(group1.lo, m - group2.hi); }
    std::int64_t HighestLikely(std::int64_t m) const { return std::min(group1.hi, m - group2.lo); }

    // P(X1 = x1, X2 = m - x1) summed over x1 in [from, to].
    long double Sum(std::int64_t m, std::int64_t from, std::int64_t to) const {
        from = std::max(from, LowestLikely(m));
        to = std::min(to, HighestLikely(m));
        long double sum = 0;
        for (std::int64_t x1 = from; x1 <= to; ++x1) sum += group1.probability[x1] * group2.probability[m - x1];
        return sum;
    }
};

// The hypergeometric terms of a margin relative to its most probable table,
// P(x1) proportional to C(n1, x1) C(n2, m - x1), from that table outwards
// while they are at least `smallest`; in double where `smallest` is a normal
// double, else in long double. The ratio of neighbours is formed in double
// (a few units in its 16th digit).
template <typename Real>
struct MarginTerms {
    std::vector<Real> term;  // by x1; set in [lo, hi]
    std::int64_t lo = 0;
    std::int64_t hi = 0;
    Real total = 0;

    explicit MarginTerms(std::int64_t n1) : term(static_cast<std::size_t>(n1 + 1)) {}

    void Compute(const Outcomes& o, std::int64_t m, Real smallest) {
        const stats::HypergeometricMargins margins = o.Margins(m);
        const std::int64_t mode = margins.Mode();
        term[mode] = 1;
        Real sum = 1;
        Real t = 1;
        for (hi = mode; hi < margins.hi() && t >= smallest;) {
            t *= margins.Ratio<double>(hi, 1);
            term[++hi] = t;
            sum += t;
        }
        t = 1;
        for (lo = mode; lo > margins.lo() && t >= smallest;) {
            t *= margins.Ratio<double>(lo, -1);
            term[--lo] = t;
            sum += t;
        }
        total = sum;
    }
};

// Tables outside the computed terms are rejected at any level: all of them
// together are far less probable than alpha.
long double SmallestTermNeeded(const Outcomes& o, std::int64_t m, long double alpha) {
    return alpha * kFarBelowLevel / static_cast<long double>(o.Highest(m) - o.Lowest(m) + 1);
}

template <typename Real>
struct TwoSidedScratch {
    std::vector<Real> ascending;  // the terms from the least probable table up
    std::vector<std::int64_t> table;     // x1 of each
    std::vector<char> fromBelow;         // whether it came from the end below the mode
};

// The two-sided test rejects the tables of margin m with x1 <= below or
// x1 >= above. The terms rise to the mode and fall after it, so ascending
// order is a merge of the two ends; a table's p is the sum of the ascending
// terms up to the last within the tie tolerance of its own, which only moves
// forward, and p rises along the order.
template <typename Real>
long double TwoSidedRejected(const Outcomes& o, std::int64_t m, long double alpha, MarginTerms<Real>& terms,
                             TwoSidedScratch<Real>& s) {
    terms.Compute(o, m, static_cast<Real>(SmallestTermNeeded(o, m, alpha)));
    const std::size_t count = static_cast<std::size_t>(terms.hi - terms.lo + 1);
    s.ascending.resize(count);
    s.table.resize(count);
    s.fromBelow.resize(count);
    for (std::int64_t left = terms.lo, right = terms.hi, t = 0; left <= right; ++t) {
        const bool takeLeft = terms.term[left] <= terms.term[right];
        const std::int64_t k = takeLeft ? left : right;
        left += takeLeft;
        right -= !takeLeft;
        s.ascending[t] = terms.term[k];
        s.table[t] = k;
        s.fromBelow[t] = takeLeft;
    }
    const Real allowed = static_cast<Real>(alpha * terms.total * kLevelTolerance);
    std::int64_t below = terms.lo - 1;
    std::int64_t above = terms.hi + 1;
    Real rarer = s.ascending[0];  // the ascending terms up to `last`
    std::size_t last = 0;
    for (std::size_t t = 0; t < count; ++t) {
        const Real cutoff = static_cast<Real>(s.ascending[t] * stats::kTieTolerance);
        while (last + 1 < count && s.ascending[last + 1] <= cutoff) rarer += s.ascending[++last];
        if (rarer > allowed) break;
        (s.fromBelow[t] ? below : above) = s.table[t];
    }
    return o.Sum(m, o.Lowest(m), below) + o.Sum(m, above, o.Highest(m));
}

// A one-sided test rejects the tables whose tail P(X1 >= x1) ("greater",
// `step` -1 from the top) or P(X1 <= x1) ("less", `step` +1 from the bottom)
// stays within alpha.
template <typename Real>
long double OneSidedRejected(const Outcomes& o, std::int64_t m, long double alpha, int step,
                             MarginTerms<Real>& terms) {
    terms.Compute(o, m, static_cast<Real>(SmallestTermNeeded(o, m, alpha)));
    const Real allowed = static_cast<Real>(alpha * terms.total * kLevelTolerance);
    Real tail = 0;
    std::int64_t k = step > 0 ? terms.lo : terms.hi;
    for (; terms.lo <= k && k <= terms.hi; k += step) {
        tail += terms.term[k];
        if (tail > allowed) break;
    }
    // k is the first table kept; past the computed terms every table is rejected.
    if (k < terms.lo || k > terms.hi) return o.Sum(m, o.Lowest(m), o.Highest(m));
    return step > 0 ? o.Sum(m, o.Lowest(m), k - 1) : o.Sum(m, k + 1, o.Highest(m));
}

bool BeyondExactLimit(const GroupSizes& n) {
    return n.n1 > kExactPowerLargestGroup || n.n2 > kExactPowerLargestGroup;
}

template <typename Real>
long double FisherRejected(const Outcomes& outcomes, const TestLevel& level) {
    MarginTerms<Real> terms(outcomes.n1);
    TwoSidedScratch<Real> scratch;
    long double power = 0;
    // A margin of 0 or n1 + n2 holds one table, whose p is 1.
    for (std::int64_t m = outcomes.FirstMargin(); m <= outcomes.LastMargin(); ++m) {
        switch (level.alternative) {
            case Alternative::TwoSided: power += TwoSidedRejected(outcomes, m, level.alpha, terms, scratch); break;
            case Alternative::Greater: power += OneSidedRejected(outcomes, m, level.alpha, -1, terms); break;
            case Alternative::Less: power += OneSidedRejected(outcomes, m, level.alpha, 1, terms); break;
        }
    }
    return power;
}

long double FisherPower(const Proportions& p, const GroupSizes& n, const TestLevel& level, long double negligible) {
    const Outcomes outcomes(p, n, negligible);
    // No margin holds more than n1 + 1 tables: the smallest term any needs,
    // against the smallest normal double.
    const bool inDouble = level.alpha * kFarBelowLevel / static_cast<long double>(n.n1 + 1) > 1e-290L;
    return inDouble ? FisherRejected<double>(outcomes, level) : FisherRejected<long double>(outcomes, level);
}

long double ZPower(const Proportions& p, const GroupSizes& n, const TestLevel& level, long double negligible) {
    const Outcomes outcomes(p, n, negligible);
    const std::int64_t total = n.n1 + n.n2;
    const long double critical = level.z;
    long double power = 0;
    for (std::int64_t m = outcomes.FirstMargin(); m <= outcomes.LastMargin(); ++m) {
        const std::int64_t lo = outcomes.Lowest(m);
        const std::int64_t hi = outcomes.Highest(m);
        // z = (x1 N - m n1) / spread rises with x1.
        const long double spread = std::sqrt(static_cast<long double>(n.n1 * n.n2) *
                                             static_cast<long double>(m * (total - m)) / total);
        const auto z = [&](std::int64_t x1) { return static_cast<long double>(x1 * total - m * n.n1) / spread; };
        const auto estimate = [&](long double bound) {
            return (static_cast<long double>(m * n.n1) + bound * spread) / total;
        };
        if (level.alternative != Alternative::Less) {
            // The first x1 with z >= critical.
            std::int64_t k = std::clamp(static_cast<std::int64_t>(std::ceil(estimate(critical))), lo, hi + 1);
            while (k > lo && z(k - 1) >= critical) --k;
            while (k <= hi && z(k) < critical) ++k;
            power += outcomes.Sum(m, k, hi);
        }
        if (level.alternative != Alternative::Greater) {
            // The last x1 with z <= -critical.
            std::int64_t k = std::clamp(static_cast<std::int64_t>(std::floor(estimate(-critical))), lo - 1, hi);
            while (k < hi && z(k + 1) <= -critical) ++k;
            while (k >= lo && z(k) > -critical) --k;
            power += outcomes.Sum(m, lo, k);
        }
    }
    return power;
}

// The power with the negligible outcomes left out, again with almost all
// when it is that small.
using PowerSum = long double (*)(const Proportions&, const GroupSizes&, const TestLevel&, long double);
double ExactPower(PowerSum sum, const Proportions& p, const GroupSizes& n, const TestLevel& level) {
    if (BeyondExactLimit(n)) return stats::kNotAvailable;
    long double power = sum(p, n, level, kNegligibleOutcome);
    if (power < kSmallPower) power = sum(p, n, level, kNegligibleForSmallPower);
    return static_cast<double>(std::min(1.0L, power));
}

}  // namespace

double FisherExactPower(const Proportions& p, const GroupSizes& n, const TestLevel& level) {
    return ExactPower(FisherPower, p, n, level);
}

double ZExactPower(const Proportions& p, const GroupSizes& n, const TestLevel& level) {
    return ExactPower(ZPower, p, n, level);
}


}  // namespace brokval::planning
