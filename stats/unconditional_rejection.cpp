#include "stats/unconditional_rejection.h"

#include <algorithm>
#include <cmath>

#include "stats/binomial_log_density.h"

namespace brokval::stats {

namespace {

constexpr long double kTieTolerance = 1 + 1e-7L;
constexpr long double kLeftOutShare = 1e-24L;

using Wide = __int128;

// The tables of margin s, x1 = y in [lo, hi], with P(y) proportional to
// C(n1, y) C(n2, s - y), relative to the most probable one, from it
// outwards while they are at least `smallest` (the range [first, last]).
class MarginTerms {
public:
    MarginTerms(std::int64_t n1, std::int64_t n2) : n1_(n1), n2_(n2), term_(static_cast<std::size_t>(n1 + 1)) {}

    void Compute(std::int64_t s, long double smallest) {
        lo = std::max<std::int64_t>(0, s - n2_);
        hi = std::min(n1_, s);
        const std::int64_t mode = std::clamp((n1_ + 1) * (s + 1) / (n1_ + n2_ + 2), lo, hi);
        const auto n1 = static_cast<long double>(n1_);
        const auto below = static_cast<long double>(n2_ - s);
        const auto margin = static_cast<long double>(s);
        term_[mode] = 1;
        total = 1;
        long double t = 1;
        for (last = mode; last < hi && t >= smallest; ++last) {
            const auto k = static_cast<long double>(last);
            t *= ((n1 - k) * (margin - k)) / ((k + 1) * (below + k + 1));
            term_[last + 1] = t;
            total += t;
        }
        t = 1;
        for (first = mode; first > lo && t >= smallest; --first) {
            const auto k = static_cast<long double>(first);
            t *= (k * (below + k)) / ((n1 - k + 1) * (margin - k + 1));
            term_[first - 1] = t;
            total += t;
        }
    }

    long double operator[](std::int64_t y) const { return term_[static_cast<std::size_t>(y)]; }

    // The terms from `from` to `to`, within the computed ones.
    long double Sum(std::int64_t from, std::int64_t to) const {
        long double sum = 0;
        for (std::int64_t y = std::max(from, first); y <= std::min(to, last); ++y) sum += term_[y];
        return sum;
    }

    std::int64_t lo = 0, hi = 0, first = 0, last = 0;
    long double total = 0;

private:
    std::int64_t n1_, n2_;
    std::vector<long double> term_;
};

// The first y in [from, to] where a predicate that turns from false to true
// holds; to + 1 where it never does.
template <typename Predicate>
std::int64_t FirstWhere(std::int64_t from, std::int64_t to, Predicate holds) {
    std::int64_t lo = from, hi = to + 1;
    while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (holds(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// z of an outcome as its numerator D = y1 N - m n1 and the product
// V = m (N - m): z = D sqrt(N / (n1 n2 V)), 0 where V is 0.
struct PooledZ {
    std::int64_t d = 0;
    std::int64_t v = 0;

    int sign() const { return v == 0 || d == 0 ? 0 : (d > 0 ? 1 : -1); }
};

// |z| >= |z0|, exactly.
bool AtLeastAsFar(const PooledZ& z, const PooledZ& z0) {
    if (z0.sign() == 0) return true;
    if (z.sign() == 0) return false;
    return Wide{z.d} * z.d * z0.v >= Wide{z0.d} * z0.d * z.v;
}

// z >= z0, exactly.
bool AtLeastAsLarge(const PooledZ& z, const PooledZ& z0) {
    if (z.sign() != z0.sign()) return z.sign() > z0.sign();
    if (z.sign() == 0) return true;
    const Wide lhs = Wide{z.d} * z.d * z0.v;
    const Wide rhs = Wide{z0.d} * z0.d * z.v;
    return z.sign() > 0 ? lhs >= rhs : lhs <= rhs;
}

// The rejected tables of a margin: x1 <= lower or x1 >= upper.
struct Tails {
    std::int64_t lower = 0;
    std::int64_t upper = 0;
};

class Builder {
public:
    Builder(const TwoGroups& g, Alternative alternative)
        : g_(g), alternative_(alternative), n_(g.total()), terms_(g.n1, g.n2) {
        // The observed table's probability at the pooled proportion is a
        // lower bound of the supremum; terms far below it cannot count.
        const std::int64_t m1 = g.category1();
        long double observed = 1;
        if (m1 > 0 && m1 < n_) {
            const long double pi = static_cast<long double>(m1) / n_;
            const long double q = static_cast<long double>(n_ - m1) / n_;
            observed = std::exp(LogBinomialProbability(g.x1, g.n1, pi, q) + LogBinomialProbability(g.x2, g.n2, pi, q));
        }
        smallest_ = kLeftOutShare * observed / static_cast<long double>(n_ + 1);
    }

    template <typename TailsOfMargin>
    std::vector<long double> Coefficients(TailsOfMargin tailsOf) {
        std::vector<long double> b(static_cast<std::size_t>(n_ + 1), 0.0L);
        // A two-sided ordering does not change when both categories swap,
        // (y1, y2) -> (n1 - y1, n2 - y2), which takes margin s to N - s.
        const bool mirrored = alternative_ == Alternative::TwoSided;
        for (std::int64_t s = 0; s <= (mirrored ? n_ / 2 : n_); ++s) {
            terms_.Compute(s, smallest_);
            const Tails tails = tailsOf(s);
            b[s] = (terms_.Sum(terms_.lo, tails.lower) + terms_.Sum(tails.upper, terms_.hi)) / terms_.total;
            if (mirrored) b[n_ - s] = b[s];
        }
        return b;
    }

    std::optional<std::vector<long double>> ByPooledZ() {
        const PooledZ z0 = ZOf(g_.x1, g_.category1());
        if (alternative_ == Alternative::TwoSided && z0.sign() == 0) return std::nullopt;
        return Coefficients([&](std::int64_t s) {
            const std::int64_t lo = terms_.lo, hi = terms_.hi;
            switch (alternative_) {
                case Alternative::Greater:
                    return Tails{lo - 1, FirstWhere(lo, hi, [&](std::int64_t y) { return AtLeastAsLarge(ZOf(y, s), z0); })};
                case Alternative::Less: {
                    const PooledZ minus0{-z0.d, z0.v};
                    const std::int64_t kept = FirstWhere(lo, hi, [&](std::int64_t y) {
                        const PooledZ z = ZOf(y, s);
                        return !AtLeastAsLarge({-z.d, z.v}, minus0);
                    });
                    return Tails{kept - 1, hi + 1};
                }
                case Alternative::TwoSided: break;
            }
            // D >= 0 from `centre` on; |z| grows away from it on both sides.
            const std::int64_t centre = std::clamp((s * g_.n1 + n_ - 1) / n_, lo, hi + 1);
            const std::int64_t upper =
                FirstWhere(centre, hi, [&](std::int64_t y) { return AtLeastAsFar(ZOf(y, s), z0); });
            const std::int64_t lowerKept =
                FirstWhere(lo, centre - 1, [&](std::int64_t y) { return !AtLeastAsFar(ZOf(y, s), z0); });
            return Tails{lowerKept - 1, upper};
        });
    }

    std::optional<std::vector<long double>> ByFisherP() {
        terms_.Compute(g_.category1(), smallest_);
        const long double allowed = ObservedFisherP() * kTieTolerance;
        if (allowed >= 1) return std::nullopt;
        return Coefficients([&](std::int64_t) {
            const long double within = allowed * terms_.total;
            switch (alternative_) {
                case Alternative::Greater: {
                    long double tail = 0;
                    std::int64_t y = terms_.last;
                    for (; y >= terms_.first && (tail += terms_[y]) <= within; --y) {}
                    return Tails{terms_.lo - 1, y + 1};
                }
                case Alternative::Less: {
                    long double tail = 0;
                    std::int64_t y = terms_.first;
                    for (; y <= terms_.last && (tail += terms_[y]) <= within; ++y) {}
                    return Tails{y - 1, terms_.hi + 1};
                }
                case Alternative::TwoSided: break;
            }
            return TwoSidedFisherTails(within);
        });
    }

private:
    PooledZ ZOf(std::int64_t y1, std::int64_t m) const { return {y1 * n_ - m * g_.n1, m * (n_ - m)}; }

    // The observed table's p in its own margin (computed in terms_).
    long double ObservedFisherP() const {
        const std::int64_t x1 = g_.x1;
        long double rarer = 0;
        switch (alternative_) {
            case Alternative::Greater: rarer = terms_.Sum(x1, terms_.hi); break;
            case Alternative::Less: rarer = terms_.Sum(terms_.lo, x1); break;
            case Alternative::TwoSided: {
                const long double cutoff = terms_[x1] * kTieTolerance;
                for (std::int64_t y = terms_.first; y <= terms_.last; ++y)
                    if (terms_[y] <= cutoff) rarer += terms_[y];
                break;
            }
        }
        return rarer / terms_.total;
    }

    // The terms rise to the mode and fall after it, so ascending order is a
    // merge of the two ends; a table's p is the sum of the ascending terms up
    // to the last within the tie tolerance of its own, and p rises along the
    // order: the rejected tables are a prefix of it.
    Tails TwoSidedFisherTails(long double within) {
        ascending_.clear();
        for (std::int64_t left = terms_.first, right = terms_.last; left <= right;) {
            const bool takeLeft = terms_[left] <= terms_[right];
            ascending_.push_back({takeLeft ? left : right, takeLeft});
            takeLeft ? ++left : --right;
        }
        Tails tails{terms_.first - 1, terms_.last + 1};
        long double rarer = terms_[ascending_[0].table];
        std::size_t last = 0;
        for (std::size_t t = 0; t < ascending_.size(); ++t) {
            const long double cutoff = terms_[ascending_[t].table] * kTieTolerance;
            while (last + 1 < ascending_.size() && terms_[ascending_[last + 1].table] <= cutoff)
                rarer += terms_[ascending_[++last].table];
            if (rarer > within) break;
            (ascending_[t].fromBelow ? tails.lower : tails.upper) = ascending_[t].table;
        }
        return tails;
    }

    struct Ascending {
        std::int64_t table;
        bool fromBelow;
    };

    TwoGroups g_;
    Alternative alternative_;
    std::int64_t n_;
    long double smallest_ = 0;
    MarginTerms terms_;
    std::vector<Ascending> ascending_;
};

}  // namespace

std::optional<std::vector<long double>> RejectionCoefficients(const TwoGroups& g, UnconditionalStatistic statistic,
                                                              Alternative alternative) {
    Builder builder(g, alternative);
    return statistic == UnconditionalStatistic::PooledZ ? builder.ByPooledZ() : builder.ByFisherP();
}

}  // namespace brokval::stats
