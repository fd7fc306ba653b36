#include "planning/unconditional_power.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "planning/binomial_counts.h"
#include "stats/two_groups.h"
#include "stats/unconditional_supremum.h"
#include "stats/unconditional_tests.h"

namespace brokval::planning {

namespace {

// Boschloo's statistic: a table is at least as extreme as the observed when
// its Fisher p is at most the observed's times this (as p_fisher's ties).
constexpr long double kTieTolerance = 1 + 1e-7L;
// A p equal to alpha is a rejection; the supremum is certified to 2^-43, so
// this much relative room keeps an exact tie one.
constexpr long double kLevelTolerance = 1 + 1e-12L;

using Rank = std::uint32_t;

}  // namespace

// Orders every outcome from the most extreme and finds the region's edge.
// An outcome's id is its place in the margin-by-margin layout of the region.
class RegionBuilder {
public:
    RegionBuilder(UnconditionalRegion& region, UnconditionalTest test, const TestLevel& level)
        : r_(region), test_(test), level_(level), n1_(region.n1_), n2_(region.n2_), n_(n1_ + n2_) {
        r_.marginStart_.resize(static_cast<std::size_t>(n_ + 2));
        for (std::int64_t s = 0; s <= n_; ++s) r_.marginStart_[s + 1] = r_.marginStart_[s] + Hi(s) - Lo(s) + 1;
        const std::size_t count = static_cast<std::size_t>(r_.marginStart_[n_ + 1]);
        r_.rejected_.assign(count, 0);
        Order();
    }

    void Build() {
        const long double alpha = level_.alpha * kLevelTolerance;
        if (!test_.bergerBoos) {
            MarkLeading(LeadingRejected(alpha));
            return;
        }
        // p_bb <= p + gamma: what the test without the correction rejects at
        // alpha - gamma, this one rejects.
        const long double gamma = level_.gamma;
        logChoose_.resize(static_cast<std::size_t>(n_ + 1));
        for (std::int64_t k = 0; k <= n_; ++k)
            logChoose_[k] = std::lgamma(static_cast<long double>(n_ + 1)) - std::lgamma(static_cast<long double>(k + 1)) -
                            std::lgamma(static_cast<long double>(n_ - k + 1));
        const Rank surely = level_.alpha > gamma ? LeadingRejected((level_.alpha - gamma) * kLevelTolerance) : 0;
        for (std::int64_t s = 0; s <= (Mirrored() ? n_ / 2 : n_); ++s) {
            const stats::NuisanceRange range = stats::SupremumRange(s, n_, true, gamma, level_.alternative);
            MarginBounds bounds(*this, s, range);
            const auto rejects = [&](Rank rank) { return bounds.Rejects(reach_[rank], alpha - gamma); };
            const Rank* first = &marginRanks_[r_.marginStart_[s]];
            const Rank* last = &marginRanks_[r_.marginStart_[s + 1]];
            // The margin's outcomes rejected are a leading part of its ranks,
            // mostly ending at or just after those surely rejected: so the
            // edge is galloped to from there, then bisected.
            const Rank* lo = std::lower_bound(first, last, surely);
            const Rank* hi = last;
            for (std::ptrdiff_t step = 1; lo < hi; step *= 2) {
                const Rank* probe = lo + std::min<std::ptrdiff_t>(step - 1, hi - lo - 1);
                if (!rejects(*probe)) {
                    hi = probe;
                    break;
                }
                lo = probe + 1;
            }
            while (lo < hi) {
                const Rank* mid = lo + (hi - lo) / 2;
                if (rejects(*mid))
                    lo = mid + 1;
                else
                    hi = mid;
            }
            for (const Rank* rank = first; rank < lo; ++rank) Mark(order_[*rank]);
        }
    }

private:
    std::int64_t Lo(std::int64_t s) const { return std::max<std::int64_t>(0, s - n2_); }
    std::int64_t Hi(std::int64_t s) const { return std::min(n1_, s); }
    bool Mirrored() const { return level_.alternative == stats::Alternative::TwoSided; }

    // Marks an outcome, and for a two-sided test its mirror image with both
    // categories swapped, (y1, y2) -> (n1 - y1, n2 - y2), which is as extreme.
    void Mark(Rank id) {
        r_.rejected_[id] = 1;
        if (!Mirrored()) return;
        const std::int64_t s = marginOf_[id];
        const std::int64_t y1 = Lo(s) + (id - r_.marginStart_[s]);
        r_.rejected_[r_.marginStart_[n_ - s] + (n1_ - y1) - Lo(n_ - s)] = 1;
    }

    void MarkLeading(Rank count) {
        for (Rank rank = 0; rank < count; ++rank) Mark(order_[rank]);
    }

    // How many of the leading ranks have a p (over the whole range) of at
    // most `alpha`: p rises along the ranks.
    Rank LeadingRejected(long double alpha) {
        const stats::NuisanceRange range = stats::SupremumRange(0, n_, false, 0, level_.alternative);
        Rank lo = 0, hi = static_cast<Rank>(order_.size());
        while (lo < hi) {
            const Rank mid = lo + (hi - lo) / 2;
            if (std::min(1.0L, Supremum(reach_[mid], range)) <= alpha)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    }

    // Whether the supremum over a margin's range of the probability of the
    // outcomes up to a rank is at most a level: first against two bounds
    // that cost a sum over the margins, the probability at one point of the
    // range (below the supremum) and each binomial weight at its largest on
    // the range (above it), and only between them by the supremum itself.
    class MarginBounds {
    public:
        MarginBounds(RegionBuilder& b, std::int64_t s, const stats::NuisanceRange& range)
            : b_(b), range_(range), at_(static_cast<std::size_t>(b.n_ + 1)), largest_(at_.size()) {
            long double share = static_cast<long double>(s) / b.n_;
            if (b.Mirrored() && share > 0.5L) share = 1 - share;
            const Logs point(std::clamp(share, range.lo, range.hi)), lo(range.lo), hi(range.hi);
            for (std::int64_t k = 0; k <= b.n_; ++k) {
                const long double peak = static_cast<long double>(k) / b.n_;
                at_[k] = b.Weight(k, point);
                largest_[k] = peak <= range.lo ? b.Weight(k, lo) : peak >= range.hi ? b.Weight(k, hi) : b.Weight(k, Logs(peak));
            }
        }

        bool Rejects(Rank reach, long double level) {
            const std::vector<long double>& c = b_.Coefficients(reach);
            long double below = 0, above = 0;
            for (std::size_t k = 0; k < c.size(); ++k) {
                below += c[k] * at_[k];
                above += c[k] * largest_[k];
            }
            if (below > level * (1 + 1e-9L)) return false;
            if (above < level * (1 - 1e-9L)) return true;
            ++b_.r_.suprema_;
            return std::min(1.0L, stats::SupremumOfBernstein(c, range_.lo, range_.hi).value) <= level;
        }

    private:
        RegionBuilder& b_;
        stats::NuisanceRange range_;
        std::vector<long double> at_, largest_;
    };

    // A proportion with its logarithm and that of its complement.
    struct Logs {
        long double pi, log, logComplement;
        explicit Logs(long double p) : pi(p), log(std::log(p)), logComplement(std::log1p(-p)) {}
    };

    // Bin(k; N, pi).
    long double Weight(std::int64_t k, const Logs& p) const {
        if (p.pi <= 0) return k == 0 ? 1.0L : 0.0L;
        if (p.pi >= 1) return k == n_ ? 1.0L : 0.0L;
        return std::exp(logChoose_[k] + k * p.log + (n_ - k) * p.logComplement);
    }

    // The supremum over `range` of the probability of the outcomes of rank
    // up to `reach`.
    long double Supremum(Rank reach, const stats::NuisanceRange& range) {
        ++r_.suprema_;
        return stats::SupremumOfBernstein(Coefficients(reach), range.lo, range.hi).value;
    }

    // b_s of the outcomes of rank up to `reach`.
    const std::vector<long double>& Coefficients(Rank reach) {
        coefficients_.assign(static_cast<std::size_t>(n_ + 1), 0.0L);
        for (std::int64_t s = 0; s <= (Mirrored() ? n_ / 2 : n_); ++s) {
            const Rank* first = &marginRanks_[r_.marginStart_[s]];
            const Rank* last = &marginRanks_[r_.marginStart_[s + 1]];
            const Rank* end = std::upper_bound(first, last, reach);
            const long double b = end == first ? 0.0L : std::min(1.0L, marginShare_[(end - first - 1) + r_.marginStart_[s]]);
            coefficients_[s] = b;
            if (Mirrored()) coefficients_[n_ - s] = b;
        }
        return coefficients_;
    }

    // Each outcome's extremeness (larger is more extreme) and hypergeometric
    // share in its margin; then the ranks, what each rank's p counts, and
    // each margin's ranks with their running shares.
    void Order() {
        const std::size_t count = r_.rejected_.size();
        std::vector<long double> extremeness(count);
        std::vector<long double> share(count);
        marginOf_.resize(count);
        std::vector<long double> terms;
        for (std::int64_t s = 0; s <= n_; ++s) {
            const std::int64_t lo = Lo(s), hi = Hi(s), start = r_.marginStart_[s];
            MarginTerms(s, terms);
            const long double total = std::accumulate(terms.begin(), terms.end(), 0.0L);
            for (std::int64_t y = lo; y <= hi; ++y) {
                share[start + y - lo] = terms[y - lo] / total;
                marginOf_[start + y - lo] = static_cast<Rank>(s);
            }
            if (test_.statistic == stats::UnconditionalStatistic::PooledZ)
                PooledZExtremeness(s, &extremeness[start]);
            else
                FisherExtremeness(terms, total, &extremeness[start]);
        }
        order_.resize(count);
        std::iota(order_.begin(), order_.end(), Rank{0});
        std::sort(order_.begin(), order_.end(), [&](Rank a, Rank b) {
            return extremeness[a] != extremeness[b] ? extremeness[a] > extremeness[b] : a < b;
        });
        // The outcomes at least as extreme as rank r's are the ranks up to reach_[r].
        reach_.resize(count);
        const bool fisher = test_.statistic == stats::UnconditionalStatistic::FisherP;
        Rank last = 0;
        for (Rank rank = 0; rank < count; ++rank) {
            const long double e = extremeness[order_[rank]];
            const long double least = fisher ? e * kTieTolerance : e;  // e is minus a p for Fisher's
            if (last < rank) last = rank;
            while (last + 1 < count && extremeness[order_[last + 1]] >= least) ++last;
            reach_[rank] = last;
        }
        marginRanks_.resize(count);
        marginShare_.resize(count);
        std::vector<std::int64_t> cursor(r_.marginStart_.begin(), r_.marginStart_.end() - 1);
        for (Rank rank = 0; rank < count; ++rank) {
            const Rank id = order_[rank];
            const std::int64_t place = cursor[marginOf_[id]]++;
            marginRanks_[place] = rank;
            marginShare_[place] = share[id] + (place == r_.marginStart_[marginOf_[id]] ? 0.0L : marginShare_[place - 1]);
        }
    }

    // C(n1, y) C(n2, s - y) for y = lo .. hi relative to the most probable.
    void MarginTerms(std::int64_t s, std::vector<long double>& terms) const {
        const std::int64_t lo = Lo(s), hi = Hi(s);
        terms.assign(static_cast<std::size_t>(hi - lo + 1), 0.0L);
        const std::int64_t mode = std::clamp((n1_ + 1) * (s + 1) / (n_ + 2), lo, hi);
        const auto n1 = static_cast<long double>(n1_);
        const auto below = static_cast<long double>(n2_ - s);
        const auto margin = static_cast<long double>(s);
        terms[mode - lo] = 1;
        for (std::int64_t y = mode; y < hi; ++y) {
            const auto k = static_cast<long double>(y);
            terms[y + 1 - lo] = terms[y - lo] * ((n1 - k) * (margin - k)) / ((k + 1) * (below + k + 1));
        }
        for (std::int64_t y = mode; y > lo; --y) {
            const auto k = static_cast<long double>(y);
            terms[y - 1 - lo] = terms[y - lo] * (k * (below + k)) / ((n1 - k + 1) * (margin - k + 1));
        }
    }

    // z^2 = N (y1 n2 - y2 n1)^2 / (n1 n2 m (N - m)) without its constant
    // factor, signed for a one-sided test: D^2 / V with D = y1 N - m n1 and
    // V = m (N - m), 0 where V is. D^2 and V are exact in long double and
    // distinct values of D^2 / V differ by far more than its rounding, so the
    // order and the ties are those of the exact comparison.
    void PooledZExtremeness(std::int64_t s, long double* e) const {
        const std::int64_t v = s * (n_ - s);
        for (std::int64_t y = Lo(s); y <= Hi(s); ++y) {
            const std::int64_t d = y * n_ - s * n1_;
            const long double z2 = v == 0 ? 0.0L : static_cast<long double>(d * d) / static_cast<long double>(v);
            const int sign = v == 0 || d == 0 ? 0 : (d > 0 ? 1 : -1);
            switch (level_.alternative) {
                case stats::Alternative::TwoSided: *e++ = z2; break;
                case stats::Alternative::Greater: *e++ = sign * z2; break;
                case stats::Alternative::Less: *e++ = -sign * z2; break;
            }
        }
    }

    // Minus Fisher's p of each table in its margin: two-sided the tables no
    // more probable (tie tolerance), one-sided the tail towards the side.
    void FisherExtremeness(const std::vector<long double>& terms, long double total, long double* e) {
        const std::size_t count = terms.size();
        switch (level_.alternative) {
            case stats::Alternative::Greater: {
                long double tail = 0;
                for (std::size_t y = count; y-- > 0;) e[y] = -((tail += terms[y]) / total);
                return;
            }
            case stats::Alternative::Less: {
                long double tail = 0;
                for (std::size_t y = 0; y < count; ++y) e[y] = -((tail += terms[y]) / total);
                return;
            }
            case stats::Alternative::TwoSided: break;
        }
        // The terms rise to the mode and fall after it: ascending order is a
        // merge of the two ends.
        ascending_.clear();
        for (std::size_t left = 0, right = count - 1; left <= right && right < count;) {
            const bool takeLeft = terms[left] <= terms[right];
            ascending_.push_back(takeLeft ? left : right);
            if (takeLeft)
                ++left;
            else
                --right;
        }
        long double rarer = terms[ascending_[0]];
        std::size_t last = 0;
        for (std::size_t t = 0; t < count; ++t) {
            const long double cutoff = terms[ascending_[t]] * kTieTolerance;
            while (last + 1 < count && terms[ascending_[last + 1]] <= cutoff) rarer += terms[ascending_[++last]];
            e[ascending_[t]] = -(rarer / total);
        }
    }

    UnconditionalRegion& r_;
    UnconditionalTest test_;
    TestLevel level_;
    std::int64_t n1_, n2_, n_;
    std::vector<Rank> order_;        // ids, the most extreme first
    std::vector<Rank> reach_;        // by rank
    std::vector<Rank> marginOf_;     // by id
    std::vector<Rank> marginRanks_;  // each margin's ranks, ascending, in the layout of the ids
    std::vector<long double> marginShare_;  // the running hypergeometric share along them
    std::vector<long double> coefficients_;
    std::vector<long double> logChoose_;  // log C(N, k)
    std::vector<std::size_t> ascending_;
};

UnconditionalRegion::UnconditionalRegion(const GroupSizes& n, UnconditionalTest test, const TestLevel& level)
    : n1_(n.n1), n2_(n.n2) {
    RegionBuilder builder(*this, test, level);
    builder.Build();
}

bool UnconditionalRegion::Rejects(std::int64_t y1, std::int64_t y2) const {
    const std::int64_t s = y1 + y2;
    return rejected_[marginStart_[s] + y1 - std::max<std::int64_t>(0, s - n2_)] != 0;
}

long double UnconditionalRegion::Power(const Proportions& p) const {
    const BinomialCounts group1(n1_, p.p1, 0);
    const BinomialCounts group2(n2_, p.p2, 0);
    long double power = 0;
    for (std::int64_t y1 = 0; y1 <= n1_; ++y1) {
        const long double p1 = group1.probability[y1];
        if (p1 == 0) continue;
        long double row = 0;
        for (std::int64_t y2 = 0; y2 <= n2_; ++y2)
            if (Rejects(y1, y2)) row += group2.probability[y2];
        power += p1 * row;
    }
    return power;
}

namespace {

double UnconditionalPower(const Proportions& p, const GroupSizes& n, const TestLevel& level, UnconditionalTest test) {
    if (n.n1 > kUnconditionalPowerLargestGroup || n.n2 > kUnconditionalPowerLargestGroup) return stats::kNotAvailable;
    return static_cast<double>(std::min(1.0L, UnconditionalRegion(n, test, level).Power(p)));
}

}  // namespace

double SuissaShusterPower(const Proportions& p, const GroupSizes& n, const TestLevel& level) {
    return UnconditionalPower(p, n, level, {stats::UnconditionalStatistic::PooledZ, false});
}

double SuissaShusterBergerBoosPower(const Proportions& p, const GroupSizes& n, const TestLevel& level) {
    return UnconditionalPower(p, n, level, {stats::UnconditionalStatistic::PooledZ, true});
}

double BoschlooPower(const Proportions& p, const GroupSizes& n, const TestLevel& level) {
    return UnconditionalPower(p, n, level, {stats::UnconditionalStatistic::FisherP, false});
}

double BoschlooBergerBoosPower(const Proportions& p, const GroupSizes& n, const TestLevel& level) {
    return UnconditionalPower(p, n, level, {stats::UnconditionalStatistic::FisherP, true});
}

}  // namespace brokval::planning
