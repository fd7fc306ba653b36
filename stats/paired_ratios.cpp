#include "stats/paired_ratios.h"

#include <boost/math/special_functions/beta.hpp>
#include <algorithm>
#include <cfloat>
#include <boost/math/tools/toms748_solve.hpp>
#include <cmath>
#include <cstdint>
#include <optional>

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

// A tail of X ~ Bin(m, u) from k, 0 <= k <= m, that a bound sets to
// alpha/2: the upper one P(X >= k) or the lower one P(X <= k), with the
// point k counted whole (exact bounds) or half (mid-p bounds).
struct Tail {
    std::int64_t k = 0;
    std::int64_t m = 0;
    bool upper = true;
    bool halfPoint = false;

    // By Boost's incomplete beta function: what the searches in the odds read.
    long double Sum(const SplitProbability& p) const {
        if (upper) {
            if (!halfPoint) return AtLeast(k, m, p);
            return (k == m ? 0.0L : AtLeast(k + 1, m, p)) + Exactly(k, m, p) / 2;
        }
        if (!halfPoint) return k == m ? 1.0L : Below(k + 1, m, p);
        return (k == 0 ? 0.0L : Below(k, m, p)) + Exactly(k, m, p) / 2;
    }

    // The log of the same as log P(X = k) + log of the terms scaled by
    // P(X = k), summed outward from k while they fall off fast: at huge
    // counts and alpha far below double's digits the incomplete beta
    // function keeps only ten digits or so of a tail this far out, and the
    // sum's few terms keep them all. Where the terms fall off slowly k is
    // not far out, and the incomplete beta function is read instead.
    long double LogSum(const SplitProbability& p) const {
        constexpr std::int64_t kLongestScaledSum = 2000;
        const long double odds = p.u / p.q;
        const std::int64_t terms = upper ? m - k : k;
        long double scaled = halfPoint ? 0.5L : 1.0L;
        long double term = 1;
        bool summed = false;
        for (std::int64_t j = 1; j <= std::min(terms, kLongestScaledSum) && !summed; ++j) {
            const long double step =
                upper ? static_cast<long double>(m - k - j + 1) / static_cast<long double>(k + j) * odds
                      : static_cast<long double>(k - j + 1) / static_cast<long double>(m - k + j) / odds;
            term *= step;
            const long double next = scaled + term;
            summed = next == scaled && step < 1;
            scaled = next;
        }
        if ((summed || terms <= kLongestScaledSum) && std::isfinite(scaled))
            return LogBinomialProbability(k, m, p.u, p.q) + std::log(scaled);
        const long double sum = Sum(p);
        return sum > 0 ? std::log(sum) : -kInfinity;
    }
};

// Odds beyond which no bound can lie: P(X >= 1) of 2^32 discordant pairs at
// odds e^-800 is below the smallest alpha/2 a level may have, and the same
// for P(X <= m - 1) at e^800.
constexpr long double kLeastLogOdds = -800;
constexpr long double kGreatestLogOdds = 800;

// The odds between odds a and b where the tail is `alpha/2`, searched over
// the log odds with the equation log sum = log (alpha/2), nearly straight
// in the log odds however far out the tail, to the last digits of the log
// odds. A sum below every long double counts as far below alpha/2.
long double LogOddsRoot(const Tail& tail, long double halfAlpha, long double a, long double b) {
    const long double logHalfAlpha = std::log(halfAlpha);
    const auto g = [&](long double t) {
        const long double logSum = tail.LogSum(FromOdds(std::exp(t)));
        return std::isinf(logSum) ? -1e6L : logSum - logHalfAlpha;
    };
    const long double ta = a > 0 ? std::max(kLeastLogOdds, std::log(a)) : kLeastLogOdds;
    const long double tb = std::min(kGreatestLogOdds, std::log(b));
    const long double ga = g(ta);
    const long double gb = g(tb);
    if ((ga < 0) == (gb < 0)) return std::exp(std::fabs(ga) < std::fabs(gb) ? ta : tb);
    const auto closeEnough = [](long double lo, long double hi) {
        return hi - lo <= 0x1p-62L * std::max({1.0L, std::fabs(lo), std::fabs(hi)});
    };
    std::uintmax_t evaluations = 400;
    const auto [lo, hi] = boost::math::tools::toms748_solve(g, ta, tb, ga, gb, closeEnough, evaluations);
    return std::exp(lo + (hi - lo) / 2);
}

// The same between odds on either side of the root, searched first in the
// odds, where the sum is smooth on the bracket's scale; the ends themselves
// when rounding left them on one side. Where that search stalls (huge
// counts with alpha far below double's digits: the sum then climbs
// through hundreds of orders of magnitude across the bracket), over the
// log odds.
long double TailRoot(const Tail& tail, long double halfAlpha, long double a, long double b) {
    const auto f = [&](long double odds) { return tail.Sum(FromOdds(odds)) - halfAlpha; };
    const long double fa = f(a);
    const long double fb = f(b);
    if ((fa < 0) == (fb < 0)) return std::fabs(fa) < std::fabs(fb) ? a : b;
    bool converged = false;
    const long double root = BracketedRoot(f, a, b, fa, fb, &converged);
    return converged ? root : LogOddsRoot(tail, halfAlpha, a, b);
}

// Whether a bound found by Boost's beta quantile meets its tail equation:
// at huge counts with alpha far below double's digits the quantile's
// iteration can stop far from the root, and says nothing.
bool MeetsTail(const Tail& tail, const SplitProbability& p, long double halfAlpha) {
    return std::fabs(tail.Sum(p) - halfAlpha) <= 1e-6L * halfAlpha;
}

// A beta quantile u with 1 - u beside it; nothing where Boost's iteration
// throws, finding no root (alpha far below double's digits at small counts).
template <typename Quantile>
std::optional<SplitProbability> BetaQuantile(Quantile quantile) {
    try {
        SplitProbability p;
        p.u = quantile(&p.q);
        return p;
    } catch (const boost::math::evaluation_error&) {
        return std::nullopt;
    }
}

// Where one discordant count passes a million and the other is small,
// Boost's incomplete beta function keeps only 12 digits or so of the tail
// on the short side, and its quantile no more; the sums scaled by
// P(X = n12) are short there and keep them all.
bool ReadsScaledSums(const PairedTable& t) {
    return std::max(t.n12, t.n21) >= (std::int64_t{1} << 20) && std::min(t.n12, t.n21) <= 2000;
}

// A bound near `hint` from the scaled sums: in a bracket of a millionth
// around it where that holds the root, else over every odds.
long double ScaledSumRoot(const Tail& tail, long double halfAlpha, long double hint) {
    const long double a = hint * (1 - 1e-6L);
    const long double b = hint * (1 + 1e-6L);
    const auto side = [&](long double odds) { return tail.LogSum(FromOdds(odds)) < std::log(halfAlpha); };
    if (std::isfinite(b) && a > 0 && side(a) != side(b)) return LogOddsRoot(tail, halfAlpha, a, b);
    return LogOddsRoot(tail, halfAlpha, std::exp(kLeastLogOdds), std::exp(kGreatestLogOdds));
}

// The Clopper-Pearson bounds of u are beta quantiles; Boost gives 1 - u
// beside each, so the odds keep their digits next to u = 1. A quantile that
// misses its equation is searched for over every odds instead.
ExtendedBounds ExactOddsBounds(const PairedTable& t, long double halfAlpha) {
    const std::int64_t m = t.discordant();
    const std::int64_t k = t.n12;
    const long double b = static_cast<long double>(t.n12);
    const long double c = static_cast<long double>(t.n21);
    const long double least = std::exp(kLeastLogOdds);
    const long double greatest = std::exp(kGreatestLogOdds);
    ExtendedBounds odds{0, kInfinity};
    if (k > 0) {
        const Tail atLeastK{k, m, true, false};
        const std::optional<SplitProbability> p =
            BetaQuantile([&](long double* q) { return boost::math::ibeta_inv(b, c + 1, halfAlpha, q, ExtendedQuietPolicy()); });
        odds.lo = p && MeetsTail(atLeastK, *p, halfAlpha) ? p->u / p->q
                                                          : LogOddsRoot(atLeastK, halfAlpha, least, greatest);
        if (ReadsScaledSums(t)) odds.lo = ScaledSumRoot(atLeastK, halfAlpha, odds.lo);
    }
    if (t.n21 > 0) {
        const Tail atMostK{k, m, false, false};
        const std::optional<SplitProbability> p =
            BetaQuantile([&](long double* q) { return boost::math::ibetac_inv(b + 1, c, halfAlpha, q, ExtendedQuietPolicy()); });
        odds.hi = p && MeetsTail(atMostK, *p, halfAlpha) ? p->u / p->q
                                                         : LogOddsRoot(atMostK, halfAlpha, least, greatest);
        if (ReadsScaledSums(t)) odds.hi = ScaledSumRoot(atMostK, halfAlpha, odds.hi);
    }
    return odds;
}

// The exact bounds as their columns give them, rounded to double, where a
// double holds them: the mid-p searches start from the bracket they always
// had. Beyond double's range, or below its normal numbers, they are kept.
ExtendedBounds WithinDoubles(const ExtendedBounds& odds) {
    const auto rounded = [](long double value) {
        const double d = static_cast<double>(value);
        return std::isfinite(d) && (d == 0 || std::fabs(d) >= DBL_MIN) ? static_cast<long double>(d) : value;
    };
    return {rounded(odds.lo), rounded(odds.hi)};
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

RatioWithInterval ConditionalOddsRatioExact(const PairedTable& t, const ConfidenceLevel& level) {
    if (t.discordant() == 0) return {kNotAvailable, kWholeHalfLine};
    const ExtendedBounds odds = ExactOddsBounds(t, static_cast<long double>(level.alpha) / 2);
    return {Quotient(t.n12, t.n21), {static_cast<double>(odds.lo), static_cast<double>(odds.hi)}};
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
    const long double halfAlpha = static_cast<long double>(level.alpha) / 2;
    const ExtendedBounds exact = WithinDoubles(ExactOddsBounds(t, halfAlpha));
    // log alpha from the level where alpha next to 1 has lost its digits.
    const long double logAlpha = level.level < 0.5 ? std::log1p(-static_cast<long double>(level.level))
                                                   : std::log(static_cast<long double>(level.alpha));

    long double lo = 0;
    if (t.n21 == 0) {
        // u = alpha^(1/m): odds u/(1 - u)
        const long double root = logAlpha / static_cast<long double>(m);
        // alpha of 1 (a level that rounds to 0 beside 1) puts u at 1.
        lo = root == 0 ? kInfinity : std::exp(root) / -std::expm1(root);
    } else if (k > 0) {
        lo = ReadsScaledSums(t) ? LogOddsRoot({k, m, true, true}, halfAlpha, exact.lo, exact.hi)
                                : TailRoot({k, m, true, true}, halfAlpha, exact.lo, exact.hi);
    }

    long double hi = kInfinity;
    if (k == 0) {
        // q = alpha^(1/m): odds (1 - q)/q
        const long double root = logAlpha / static_cast<long double>(m);
        hi = root == 0 ? 0.0L : -std::expm1(root) / std::exp(root);
    } else if (t.n21 > 0) {
        hi = ReadsScaledSums(t) ? LogOddsRoot({k, m, false, true}, halfAlpha, exact.lo, exact.hi)
                                : TailRoot({k, m, false, true}, halfAlpha, exact.lo, exact.hi);
    }
    // At a level near 0 both equations have nearly one root, and the two
    // searches may end a few ulps apart on the wrong sides of it: the bounds
    // are then that one point, never an interval upside down.
    if (lo > hi) lo = hi = (lo + hi) / 2;
    return {static_cast<double>(lo), static_cast<double>(hi)};
}

}  // namespace brokval::stats
