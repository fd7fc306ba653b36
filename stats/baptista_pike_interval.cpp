#include "stats/baptista_pike_interval.h"

#include <cmath>
#include <limits>
#include <optional>

#include "stats/bracketed_root.h"
#include "stats/conditional_distribution.h"
#include "stats/hypergeometric_log_density.h"
#include "stats/hypergeometric_margins.h"

namespace brokval::stats {

namespace {

constexpr long double kInfinity = std::numeric_limits<long double>::infinity();
const long double kOverwhelming = std::ldexp(1.0L, 1200);
const long double kNegligible = std::ldexp(1.0L, -100);

// How the search below sees the p function. Write t = log r and
// w(k) = P(X1 = k; r) / P(X1 = x1; r). The distribution is log-concave in
// k, so below the odds ratios at which x1 is a mode the k with w(k) <= 1
// are all k >= x1 and the k <= j(t) on the far side of the mode, and j
// grows with t: k joins at the break sigma(k) where w(k) = 1, and the
// breaks increase with k. Between two breaks p is P(X1 in S; t) for a fixed
// S = {k <= m} + {k >= x1}; as e^(tk) is totally positive, P(S; t) - c
// changes sign at most twice and in the order of 1_S - c, + - +, so inside
// a segment p exceeds alpha only next to its ends. At a break p jumps up.
// The lowest odds ratio not rejected is therefore the left end of the
// first segment with an end above alpha, or the one upward crossing of
// alpha inside it. Below every segment p is P(X1 >= x1), which tends to 0.
class LowerLimitSearch {
public:
    LowerLimitSearch(const TwoGroups& g, long double alpha, long double observedShare)
        : g_(g), support_(HypergeometricMargins::Of(g)), alpha_(alpha), observedShare_(observedShare),
          logDensity_(HypergeometricMargins::Of(g)), logObserved_(logDensity_.Precise(g.x1)) {}

    // t of the lower limit; x1 above the support's lower end.
    long double Find() {
        const std::optional<long double> found = FirstAbove(support_.lo() - 1, g_.x1 - 2);
        return found ? *found : Break(g_.x1 - 1);
    }

private:
    // The masses at t in units of P(X1 = x1): of the k <= cut, of x1 (less
    // the mid-p's share) and all k > x1, and of all k. Where the k below x1
    // pass 2^1200 the walk stops there and marks it: x1 and everything
    // above it are then below every double's share of the whole.
    struct Masses {
        long double lower = 0;
        long double upper = 0;
        long double total = 1;
        bool overwhelmed = false;
        // Each k <= cut below x1 is in p's set only where w(k) <= 1, and
        // then these are 2^31 at most: p is 0 to every double.
        long double p() const { return overwhelmed ? 0 : (lower + upper) / total; }
        long double upperShare() const { return overwhelmed ? 0 : upper / total; }
    };

    Masses At(long double t, std::int64_t cut) const {
        if (t == -kInfinity) return {1, 0, 1};  // all mass at the support's lower end, which is <= cut
        const long double r = std::exp(t);
        const std::int64_t n1 = g_.n1;
        const std::int64_t m1 = g_.category1();
        const std::int64_t rest = g_.n2 - m1;
        Masses masses{0, 1 - observedShare_, 1};
        long double term = 1;
        for (std::int64_t k = g_.x1; k < support_.hi(); ++k) {
            const long double ratio = r * static_cast<long double>((n1 - k) * (m1 - k)) /
                                      static_cast<long double>((k + 1) * (rest + k + 1));
            term *= ratio;
            masses.upper += term;
            masses.total += term;
            if (ratio < 1 && term <= kNegligible * masses.total) break;
        }
        term = 1;
        for (std::int64_t k = g_.x1; k > support_.lo(); --k) {
            const long double ratio = static_cast<long double>(k * (rest + k)) /
                                      (r * static_cast<long double>((n1 - k + 1) * (m1 - k + 1)));
            term *= ratio;
            masses.total += term;
            if (k - 1 <= cut) masses.lower += term;
            if (masses.total > kOverwhelming) {
                masses.overwhelmed = true;
                break;
            }
            if (ratio < 1 && term <= kNegligible * masses.total) break;
        }
        return masses;
    }

    // sigma(k) for k < x1: w(k) = 1 at t = (log P(k) - log P(x1)) / (x1 - k);
    // the support's lower end less one stands for no break.
    long double Break(std::int64_t k) const {
        if (k < support_.lo()) return -kInfinity;
        return (logDensity_.Precise(k) - logObserved_) / static_cast<long double>(g_.x1 - k);
    }

    // What is known of a run of segments before looking: the upper side's
    // share at the last break and P(X1 <= last) at the first break.
    struct Known {
        std::optional<long double> upperAtRight;
        std::optional<long double> lowerAtLeft;
    };

    // The first t in the segments first..last (segment m: from Break(m) to
    // Break(m + 1), the k <= m with x1's side) where p exceeds alpha. One
    // walk at the middle break serves both halves: the left one's upper
    // share, the right one's P(X1 <= last).
    std::optional<long double> FirstAbove(std::int64_t first, std::int64_t last, Known known = {}) const {
        if (first > last) return std::nullopt;
        if (first == last) return InSegment(first);
        const long double upper = known.upperAtRight ? *known.upperAtRight : At(Break(last + 1), last).upperShare();
        if (!Possible(first, last, upper, known.lowerAtLeft)) return std::nullopt;
        const std::int64_t middle = first + (last - first) / 2;
        const Masses atMiddle = At(Break(middle + 1), last);
        if (const std::optional<long double> found = FirstAbove(first, middle, {atMiddle.upperShare(), {}}))
            return found;
        Known right{upper, {}};
        if (!atMiddle.overwhelmed) right.lowerAtLeft = atMiddle.lower / atMiddle.total;
        return FirstAbove(middle + 1, last, right);
    }

    // Whether p can exceed alpha in the segments first..last. There the
    // upper side's share is at most `upper`, its value at the last break,
    // and P(X1 = x1) at most upper / (1 - share). Every k <= m counted in
    // segment m is no more probable than x1, so P(X1 <= m) is at most
    // (last - lo + 1) P(X1 = x1); and, as P(k - 1) / P(k) is at most
    // rho = (h(last - 1) / h(last)) e^(-t) at the first break for every
    // k <= last there and after, at most P(X1 = x1) / (1 - rho) where rho
    // < 1; and at most P(X1 <= last) at the first break, looked up last.
    bool Possible(std::int64_t first, std::int64_t last, long double upper,
                  std::optional<long double> lowerAtLeft) const {
        const long double perPoint = upper / (1 - observedShare_);
        long double lower = perPoint * static_cast<long double>(last - support_.lo() + 1);
        if (lowerAtLeft) lower = std::fmin(lower, *lowerAtLeft);
        if (upper + lower <= alpha_ || first < support_.lo()) return upper + lower > alpha_;
        const long double left = Break(first);
        if (last > support_.lo()) {
            const long double rho = std::exp(logDensity_.Precise(last - 1) - logDensity_.Precise(last) - left);
            if (rho < 1) lower = std::fmin(lower, perPoint / (1 - rho));
            if (upper + lower <= alpha_) return false;
        }
        if (lowerAtLeft) return true;
        const Masses atLeft = At(left, last);
        if (!atLeft.overwhelmed) lower = std::fmin(lower, atLeft.lower / atLeft.total);
        return upper + lower > alpha_;
    }

    std::optional<long double> InSegment(std::int64_t m) const {
        const long double left = Break(m);
        if (left != -kInfinity && At(left, m).p() > alpha_) return left;
        const long double right = Break(m + 1);
        const long double atRight = At(right, m).p() - alpha_;
        if (atRight <= 0) return std::nullopt;
        const auto excess = [&](long double t) { return At(t, m).p() - alpha_; };
        long double lo = left;
        long double atLo = 0;
        if (lo == -kInfinity) {
            // p tends to 0 below: step down from the right end.
            long double step = 1;
            lo = right - step;
            atLo = excess(lo);
            while (atLo > 0) {
                step *= 2;
                lo = right - step;
                atLo = excess(lo);
            }
        } else {
            atLo = excess(lo);
        }
        return BracketedRoot(excess, lo, right, atLo, atRight);
    }

    TwoGroups g_;
    HypergeometricMargins support_;
    long double alpha_;
    long double observedShare_;
    HypergeometricLogDensity logDensity_;
    long double logObserved_;
};

long double LowerLimit(const TwoGroups& g, long double alpha, long double observedShare) {
    if (g.x1 == HypergeometricMargins::Of(g).lo()) return 0;
    return std::exp(LowerLimitSearch(g, alpha, observedShare).Find());
}

// Exchanging the groups turns X1 into m1 - X1 and r into 1 / r and keeps
// every p, so the upper limit is 1 over the exchanged table's lower one.
Bounds Interval(const TwoGroups& g, const ConfidenceLevel& level, long double observedShare) {
    if (!g.bothGroupsObserved()) return kBoundsNotAvailable;
    if (HypergeometricMargins::Of(g).Single()) return {0.0, static_cast<double>(kInfinity)};
    const long double alpha = level.alpha;
    const long double lo = LowerLimit(g, alpha, observedShare);
    const long double hi = 1 / LowerLimit(TwoGroups{g.x2, g.n2, g.x1, g.n1}, alpha, observedShare);
    return {static_cast<double>(lo), static_cast<double>(hi)};
}

}  // namespace

Bounds BaptistaPikeOddsRatioInterval(const TwoGroups& g, const ConfidenceLevel& level) {
    return Interval(g, level, 0);
}

Bounds BaptistaPikeMidPOddsRatioInterval(const TwoGroups& g, const ConfidenceLevel& level) {
    return Interval(g, level, 0.5L);
}

}  // namespace brokval::stats
