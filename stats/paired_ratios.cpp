#include "stats/paired_ratios.h"

#include <boost/math/special_functions/beta.hpp>
#include <cmath>

#include "stats/binomial_log_density.h"
#include "stats/boost_policy.h"
#include "stats/bracketed_root.h"
#include "stats/single_proportion.h"

namespace brokval::stats {

namespace {

constexpr Bounds kWholeHalfLine{0, kInfinity};

double Quotient(std::int64_t numerator, std::int64_t denominator) {
    if (denominator == 0) return numerator == 0 ? kNotAvailable : kInfinity;
    return static_cast<double>(static_cast<long double>(numerator) / static_cast<long double>(denominator));
}

long double Ratio(long double numerator, long double denominator) {
    return denominator == 0 ? static_cast<long double>(kInfinity) : numerator / denominator;
}

// A binomial proportion u with its complement q = 1 - u, both to full
// relative precision, from the odds.
struct SplitProbability {
    long double u = 0;
    long double q = 0;
};

SplitProbability FromOdds(long double odds) { return {odds / (1 + odds), 1 / (1 + odds)}; }

// P(X >= k) for X ~ Bin(m, u), 1 <= k <= m: I_u(k, m - k + 1), from the
// side of 1/2 where its argument is not a rounded complement.
long double AtLeast(std::int64_t k, std::int64_t m, const SplitProbability& p) {
    const long double a = static_cast<long double>(k);
    const long double b = static_cast<long double>(m - k + 1);
    return p.u <= 0.5L ? boost::math::ibeta(a, b, p.u, ExtendedQuietPolicy())
                       : boost::math::ibetac(b, a, p.q, ExtendedQuietPolicy());
}

// P(X < k), 1 <= k <= m: I_q(m - k + 1, k), the same way.
long double Below(std::int64_t k, std::int64_t m, const SplitProbability& p) {
    const long double a = static_cast<long double>(m - k + 1);
    const long double b = static_cast<long double>(k);
    return p.q <= 0.5L ? boost::math::ibeta(a, b, p.q, ExtendedQuietPolicy())
                       : boost::math::ibetac(b, a, p.u, ExtendedQuietPolicy());
}

long double Exactly(std::int64_t k, std::int64_t m, const SplitProbability& p) {
    return std::exp(LogBinomialProbability(k, m, p.u, p.q));
}

// The root of a monotone f between two odds whose values are known to lie
// on either side; the ends themselves when rounding left them on one side.
template <typename Function>
long double OddsRoot(Function f, long double a, long double b) {
    const long double fa = f(a);
    const long double fb = f(b);
    if ((fa < 0) == (fb < 0)) return std::fabs(fa) < std::fabs(fb) ? a : b;
    return BracketedRoot(f, a, b, fa, fb);
}

}  // namespace

RatioWithInterval PairedRiskRatio(const PairedTable& t, long double z) {
    const std::int64_t nStar = t.n11 + t.n12 + t.n21;
    if (nStar == 0) return {kNotAvailable, kWholeHalfLine};
    const std::int64_t first = t.firstPositive();
    const std::int64_t second = t.secondPositive();
    // Bonett and Price's factors; 1 - (first + 1)/(n* + 2) is (n21 + 1)/(n* + 2).
    const long double a =
        std::sqrt((t.n12 + t.n21 + 2.0L) / ((first + 1.0L) * (second + 1.0L)));
    const long double b = std::sqrt((t.n21 + 1.0L) / ((nStar + 2.0L) * (first + 1.0L)));
    const long double c = std::sqrt((t.n12 + 1.0L) / ((nStar + 2.0L) * (second + 1.0L)));
    const long double adjusted = a * z / (b + c);
    const ExtendedBounds w1 = WilsonIntervalExtended(first, nStar, adjusted);
    const ExtendedBounds w2 = WilsonIntervalExtended(second, nStar, adjusted);
    return {Quotient(first, second),
            {static_cast<double>(w1.lo / w2.hi), static_cast<double>(Ratio(w1.hi, w2.lo))}};
}

// The Clopper-Pearson bounds of u are beta quantiles; Boost gives 1 - u
// beside each, so the odds keep their digits next to u = 1.
RatioWithInterval ConditionalOddsRatioExact(const PairedTable& t, const ConfidenceLevel& level) {
    if (t.discordant() == 0) return {kNotAvailable, kWholeHalfLine};
    const long double b = static_cast<long double>(t.n12);
    const long double c = static_cast<long double>(t.n21);
    const long double tail = static_cast<long double>(level.alpha) / 2;
    long double lo = 0;
    long double hi = kInfinity;
    if (t.n12 > 0) {
        long double complement = 0;
        const long double u = boost::math::ibeta_inv(b, c + 1, tail, &complement, ExtendedQuietPolicy());
        lo = u / complement;
    }
    if (t.n21 > 0) {
        long double complement = 0;
        const long double u = boost::math::ibetac_inv(b + 1, c, tail, &complement, ExtendedQuietPolicy());
        hi = u / complement;
    }
    return {Quotient(t.n12, t.n21), {static_cast<double>(lo), static_cast<double>(hi)}};
}

// Each mid-p bound lies between the exact bounds: at the exact lower bound
// P(X > n12) + P(X = n12)/2 falls short of alpha/2 by P(X = n12)/2 and at
// the exact upper bound exceeds it, and the other way round for the upper
// equation. With one kind of discordant pair only, the equation of the
// bound on that side is u^m/2 = alpha/2 (or q^m), solved in closed form.
Bounds ConditionalOddsRatioMidP(const PairedTable& t, const ConfidenceLevel& level) {
    if (t.discordant() == 0) return kWholeHalfLine;
    const std::int64_t m = t.discordant();
    const std::int64_t k = t.n12;
    const long double tail = static_cast<long double>(level.alpha) / 2;
    const Bounds exact = ConditionalOddsRatioExact(t, level).bounds;
    const long double logAlpha = std::log(static_cast<long double>(level.alpha));

    long double lo = 0;
    if (t.n21 == 0) {
        // u = alpha^(1/m): odds u/(1 - u)
        const long double root = logAlpha / static_cast<long double>(m);
        // alpha of 1 (a level that rounds to 0 beside 1) puts u at 1.
        lo = root == 0 ? kInfinity : std::exp(root) / -std::expm1(root);
    } else if (k > 0) {
        const auto aboveHalf = [&](long double odds) {
            const SplitProbability p = FromOdds(odds);
            const long double above = k == m ? 0.0L : AtLeast(k + 1, m, p);
            return above + Exactly(k, m, p) / 2 - tail;
        };
        lo = OddsRoot(aboveHalf, exact.lo, exact.hi);
    }

    long double hi = kInfinity;
    if (k == 0) {
        // q = alpha^(1/m): odds (1 - q)/q
        const long double root = logAlpha / static_cast<long double>(m);
        hi = root == 0 ? 0.0L : -std::expm1(root) / std::exp(root);
    } else if (t.n21 > 0) {
        const auto belowHalf = [&](long double odds) {
            const SplitProbability p = FromOdds(odds);
            return Below(k, m, p) + Exactly(k, m, p) / 2 - tail;
        };
        hi = OddsRoot(belowHalf, exact.lo, exact.hi);
    }
    // At a level near 0 both equations have nearly one root, and the two
    // searches may end a few ulps apart on the wrong sides of it: the bounds
    // are then that one point, never an interval upside down.
    if (lo > hi) lo = hi = (lo + hi) / 2;
    return {static_cast<double>(lo), static_cast<double>(hi)};
}

}  // namespace brokval::stats
