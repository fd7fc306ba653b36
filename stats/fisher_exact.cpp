#include "stats/fisher_exact.h"

#include <algorithm>
#include <cmath>

#include "stats/hypergeometric_log_density.h"
#include "stats/hypergeometric_margins.h"

namespace brokval::stats {

namespace {

// A side's walk ends once what is left of it cannot change the sum in its
// 17th digit.
constexpr long double kNegligibleShare = 1e-17L;
// An observed table this much less probable than the most probable one has a
// p below every positive double: even 2^33 such tables sum to less than that.
constexpr long double kBelowEveryDouble = 1e-350L;
// log(2^-1075): a sum below it rounds to 0 as a double.
constexpr long double kLogHalfSmallestDouble = -745.133219101941207623524530568L;
// Up to this many tables the whole distribution is walked from its mode;
// beyond, the observed table's probability is computed directly and only
// the shorter part of the distribution is summed.
constexpr std::int64_t kWalkedSupport = 2000;
// A walk that long recomputes its term directly, so that the rounding of
// the ratios cannot pile up.
constexpr int kStepsPerAnchor = 512;
// ln(1e18): how far a tail's log-probability falls before its terms stop
// counting.
constexpr double kTailDepth = 41.5;

// The walks use the ratio of neighbouring terms formed in double, the long
// walks of large tables in long double, whose products of two factors are
// exact, so that the ratios' rounding cannot add up.

// ---- Small supports: the whole distribution relative to its mode. ----

struct SideSums {
    long double all = 0;    // every term on the side
    long double rarer = 0;  // those no more probable than the observed table
};

// Sums the terms on one side of the most probable table, relative to it.
// The distribution is log-concave, so the ratios shrink outwards and what
// is left beyond a term t with ratio r < 1 is below t r / (1 - r).
SideSums SumSide(const HypergeometricMargins& m, std::int64_t mode, int step, long double cutoff, long double observed) {
    SideSums sums;
    long double term = 1;
    for (std::int64_t k = mode; k != m.End(step); k += step) {
        const double ratio = m.Ratio<double>(k, step);
        term *= ratio;
        sums.all += term;
        if (term > cutoff) continue;
        sums.rarer += term;
        if (ratio < 1 && term * ratio <= kNegligibleShare * std::max(sums.rarer, observed) * (1 - ratio)) break;
    }
    return sums;
}

double WalkFromMode(const HypergeometricMargins& m, std::int64_t mode, std::int64_t x1) {
    const int towardObserved = x1 >= mode ? 1 : -1;
    long double observed = 1;
    for (std::int64_t k = mode; k != x1; k += towardObserved) {
        observed *= m.Ratio<double>(k, towardObserved);
        if (observed < kBelowEveryDouble) return 0.0;
    }
    const long double cutoff = observed * kTieTolerance;
    const SideSums up = SumSide(m, mode, 1, cutoff, observed);
    const SideSums down = SumSide(m, mode, -1, cutoff, observed);
    const long double modeRarer = 1 <= cutoff ? 1 : 0;
    const long double p = (modeRarer + up.rarer + down.rarer) / (1 + up.all + down.all);
    return static_cast<double>(std::min(1.0L, p));
}

// ---- Large supports: probabilities computed directly. ----

class Distribution {
public:
    Distribution(const HypergeometricMargins& m, std::int64_t total) : m_(m), logP_(m) {
        const auto nl = static_cast<long double>(total);
        variance_ = static_cast<double>(static_cast<long double>(m.n1) * m.n2 / nl * m.m1 / nl *
                                        static_cast<long double>(total - m.m1) / (nl - 1));
    }

    long double LogP(std::int64_t k) const { return logP_(k); }

    // P(from) + P(from + step) + ... up to `to`, or, for a tail (`to` its
    // end), until the rest no longer counts. The middle of the distribution
    // is subtracted from 1, so its terms need every digit.
    long double Sum(std::int64_t from, std::int64_t to, int step, bool tail) const {
        auto anchor = [&](std::int64_t k) { return std::exp(tail ? logP_(k) : logP_.Precise(k)); };
        long double term = anchor(from);
        long double sum = term;
        int sinceAnchor = 0;
        for (std::int64_t k = from; k != to; k += step) {
            const long double ratio = m_.Ratio<long double>(k, step);
            if (++sinceAnchor == kStepsPerAnchor) {
                term = anchor(k + step);
                sinceAnchor = 0;
            } else {
                term *= ratio;
            }
            sum += term;
            if (tail && term * ratio <= kNegligibleShare * sum * (1 - ratio)) break;
        }
        return sum;
    }

    // About how many terms a tail from b outwards adds before they stop
    // counting: the log-probability falls by the log-ratio a step and bends
    // down by one over the variance a step squared.
    double TailSteps(std::int64_t b, int step) const {
        const double fall = -std::log(m_.Ratio<double>(b, step));
        const double bend = 1 / std::max(variance_, 1.0);
        const double steps = (-fall + std::sqrt(fall * fall + 2 * bend * kTailDepth)) / bend;
        return std::min(steps, static_cast<double>(std::abs(m_.End(step) - b) + 1));
    }

    double variance() const { return variance_; }

private:
    HypergeometricMargins m_;
    HypergeometricLogDensity logP_;
    double variance_ = 0;
};

// The first k from the mode outwards in `step`'s direction whose
// log-probability is at most `cut`, or one past the end when there is none;
// `guess` is a first estimate. log P is concave, so Newton steps on it, kept
// inside a bracket, find the crossing in a few evaluations however wide the
// distribution is.
std::int64_t FirstRarer(const Distribution& d, const HypergeometricMargins& m, std::int64_t mode, int step, long double cut,
                        std::int64_t guess) {
    const std::int64_t end = m.End(step);
    if (d.LogP(end) > cut) return end + step;
    std::int64_t inside = mode;  // more probable than the cut
    std::int64_t outside = end;  // at most the cut
    auto within = [&](std::int64_t k) { return (k - inside) * step > 0 && (outside - k) * step > 0; };
    std::int64_t k = within(guess) ? guess : inside + (outside - inside) / 2;
    while ((outside - inside) * step > 1) {
        const long double logP = d.LogP(k);
        (logP > cut ? inside : outside) = k;
        // Steps from k to the crossing along the tangent of log P at k.
        const long double fall = -std::log(static_cast<long double>(m.Ratio<double>(k, step)));
        std::int64_t next = inside + (outside - inside) / 2;
        if (fall > 0) {
            const long double steps = (logP - cut) / fall;
            if (std::fabs(steps) < 1e12L) {
                std::int64_t whole = std::llround(steps);
                if (whole == 0) whole = logP > cut ? 1 : -1;
                if (within(k + step * whole)) next = k + step * whole;
            }
        }
        k = next;
    }
    return outside;
}

double SumShorterPart(const HypergeometricMargins& m, std::int64_t total, std::int64_t mode, std::int64_t x1) {
    const Distribution d(m, total);
    const long double observed = d.LogP(x1);
    const long double cut = observed + kLogTieTolerance;
    const auto tables = static_cast<long double>(m.hi() - m.lo() + 1);
    if (cut + std::log(tables) < kLogHalfSmallestDouble) return 0.0;

    // The rarer tables are those below `down` and from `up` on. Tables
    // between the observed one and the mode as probable within the
    // tolerance count too; a neighbour clearly more probable rules them out.
    const int towardObserved = x1 > mode ? 1 : -1;
    std::int64_t atObserved = x1;
    if (m.Ratio<double>(x1, -towardObserved) < 1 + 1e-6) {
        if (d.LogP(mode) <= cut) return 1.0;
        while (d.LogP(atObserved - towardObserved) <= cut) atObserved -= towardObserved;
    }
    const std::int64_t opposite = FirstRarer(d, m, mode, -towardObserved, cut, 2 * mode - x1);
    const std::int64_t up = towardObserved > 0 ? atObserved : opposite;
    const std::int64_t down = towardObserved > 0 ? opposite : atObserved;

    const bool upTail = up <= m.hi();
    const bool downTail = down >= m.lo();
    const double tailSteps = (upTail ? d.TailSteps(up, 1) : 0) + (downTail ? d.TailSteps(down, -1) : 0);
    const double middleSteps = static_cast<double>(up - down - 1);
    // 1 minus the more probable tables, where that is the shorter sum and
    // cancels at most two digits: the middle is within about 2.3 standard
    // deviations of the mode, p above 0.02.
    if (middleSteps < tailSteps && middleSteps < 4.6 * std::sqrt(d.variance())) {
        const long double p = 1 - d.Sum(down + 1, up - 1, 1, false);
        if (p > 1e-2L) return static_cast<double>(p);
    }
    long double p = 0;
    if (upTail) p += d.Sum(up, m.hi(), 1, true);
    if (downTail) p += d.Sum(down, m.lo(), -1, true);
    return static_cast<double>(std::min(1.0L, p));
}

}  // namespace

double FisherExactTwoSided(const TwoGroups& g) {
    if (g.category1() == 0 || g.category2() == 0) return 1.0;
    const HypergeometricMargins m = HypergeometricMargins::Of(g);
    if (m.Single()) return 1.0;
    const std::int64_t mode = m.Mode();
    if (g.x1 == mode) return 1.0;

    if (m.hi() - m.lo() < kWalkedSupport) return WalkFromMode(m, mode, g.x1);
    return SumShorterPart(m, g.total(), mode, g.x1);
}

}  // namespace brokval::stats
