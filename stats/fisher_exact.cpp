#include "stats/fisher_exact.h"

#include <algorithm>

namespace brokval::stats {

namespace {

constexpr long double kTieTolerance = 1 + 1e-7L;
// A side's walk ends once what is left of it cannot change the sum of the
// rarer tables in its 17th digit.
constexpr long double kNegligibleShare = 1e-17L;
// An observed table this much less probable than the most probable one has a
// p below every positive double: even 2^33 such tables sum to less than that.
constexpr long double kBelowEveryDouble = 1e-350L;

// The tables with margins n1, n2 and m1 are those with x1 = k for k in
// [lo, hi]; P(k) is proportional to C(n1, k) C(n2, m1 - k). The walk uses the
// ratio of neighbouring terms, each factor an exact integer below 2^33. The
// ratio is formed in double (a few units in the 16th digit, so even a million
// steps stay far inside the tolerance of 1e-7) and the terms are carried in
// long double, whose range holds the terms of p values below every double.
struct Margins {
    std::int64_t n1 = 0;
    std::int64_t n2 = 0;
    std::int64_t m1 = 0;
    std::int64_t lo = 0;
    std::int64_t hi = 0;

    // P(k + step) / P(k) for step +1 or -1.
    double Ratio(std::int64_t k, int step) const {
        if (step > 0)
            return (static_cast<double>(n1 - k) * static_cast<double>(m1 - k)) /
                   (static_cast<double>(k + 1) * static_cast<double>(n2 - m1 + k + 1));
        return (static_cast<double>(k) * static_cast<double>(n2 - m1 + k)) /
               (static_cast<double>(n1 - k + 1) * static_cast<double>(m1 - k + 1));
    }
    std::int64_t End(int step) const { return step > 0 ? hi : lo; }
};

struct SideSums {
    long double all = 0;    // every term on the side
    long double rarer = 0;  // those no more probable than the observed table
};

// Sums the terms on one side of the most probable table, relative to it.
// The distribution is log-concave, so the ratios shrink outwards and what
// is left beyond a term t with ratio r < 1 is below t r / (1 - r).
SideSums SumSide(const Margins& m, std::int64_t mode, int step, long double cutoff, long double observed) {
    SideSums sums;
    long double term = 1;
    for (std::int64_t k = mode; k != m.End(step); k += step) {
        const double ratio = m.Ratio(k, step);
        term *= ratio;
        sums.all += term;
        if (term > cutoff) continue;
        sums.rarer += term;
        if (ratio < 1 && term * ratio <= kNegligibleShare * std::max(sums.rarer, observed) * (1 - ratio)) break;
    }
    return sums;
}

}  // namespace

double FisherExactTwoSided(const TwoGroups& g) {
    const std::int64_t m1 = g.category1();
    if (m1 == 0 || g.category2() == 0) return 1.0;
    Margins m{g.n1, g.n2, m1, std::max<std::int64_t>(0, m1 - g.n2), std::min(g.n1, m1)};
    if (m.lo == m.hi) return 1.0;

    // The most probable table: floor((n1 + 1)(m1 + 1) / (N + 2)), in 128 bits.
    const auto product = static_cast<unsigned __int128>(g.n1 + 1) * static_cast<unsigned __int128>(m1 + 1);
    const auto divisor = static_cast<unsigned __int128>(g.total() + 2);
    const std::int64_t mode = std::clamp(static_cast<std::int64_t>(product / divisor), m.lo, m.hi);

    // The observed table's probability relative to the mode's.
    const int towardObserved = g.x1 >= mode ? 1 : -1;
    long double observed = 1;
    for (std::int64_t k = mode; k != g.x1; k += towardObserved) {
        observed *= m.Ratio(k, towardObserved);
        if (observed < kBelowEveryDouble) return 0.0;
    }

    const long double cutoff = observed * kTieTolerance;
    const SideSums up = SumSide(m, mode, 1, cutoff, observed);
    const SideSums down = SumSide(m, mode, -1, cutoff, observed);
    const long double modeRarer = 1 <= cutoff ? 1 : 0;
    const long double p = (modeRarer + up.rarer + down.rarer) / (1 + up.all + down.all);
    return static_cast<double>(std::min(1.0L, p));
}

}  // namespace brokval::stats
