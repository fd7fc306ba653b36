#include "stats/hypergeometric_log_density.h"

#include <cmath>

#include "stats/binomial_log_density.h"

namespace brokval::stats {

namespace {

constexpr double kLogTwoPi = 1.8378770664093454835606594728112;
constexpr long double kLogTwoPiExtended = 1.8378770664093454835606594728112L;

}  // namespace

HypergeometricLogDensity::HypergeometricLogDensity(const HypergeometricMargins& margins)
    : n1_(margins.n1), n2_(margins.n2), m1_(margins.m1) {
    const std::int64_t n1 = n1_, n2 = n2_, m1 = m1_;
    const std::int64_t total = n1 + n2;
    const auto nl = static_cast<long double>(total);
    p_ = static_cast<long double>(m1) / nl;
    q_ = static_cast<long double>(total - m1) / nl;
    logNorm_ = LogBinomialProbability(m1, total, p_, q_);
    constant_ = StirlingError(n1) + StirlingError(n2) - StirlingError(total) + StirlingError(m1) +
                StirlingError(total - m1);
    marginsProduct_ = static_cast<long double>(n1) * static_cast<long double>(n2) / nl *
                      static_cast<long double>(m1) * static_cast<long double>(total - m1);
}

long double HypergeometricLogDensity::LogP(std::int64_t k, bool precise) const {
    const std::int64_t a = k, b = n1_ - k, c = m1_ - k, d = n2_ - m1_ + k;
    if (a == 0 || b == 0 || c == 0 || d == 0)
        return LogBinomialProbability(a, n1_, p_, q_) + LogBinomialProbability(c, n2_, p_, q_) - logNorm_;
    const auto al = static_cast<long double>(a), bl = static_cast<long double>(b);
    const auto cl = static_cast<long double>(c), dl = static_cast<long double>(d);
    const long double n1p = static_cast<long double>(n1_) * p_, n1q = static_cast<long double>(n1_) * q_;
    const long double n2p = static_cast<long double>(n2_) * p_, n2q = static_cast<long double>(n2_) * q_;
    const long double exponent = constant_ - StirlingError(a) - StirlingError(b) - StirlingError(c) -
                                 StirlingError(d) - BinomialDeviance(al, n1p) - BinomialDeviance(bl, n1q) -
                                 BinomialDeviance(cl, n2p) - BinomialDeviance(dl, n2q);
    // The three square roots of Stirling's formula in one; unless asked
    // for more, double's digits of its logarithm are enough.
    const long double cells = (al * bl) * (cl * dl) / marginsProduct_;
    if (precise) return exponent - (kLogTwoPiExtended + std::log(cells)) / 2;
    return exponent - static_cast<long double>(kLogTwoPi + std::log(static_cast<double>(cells))) / 2;
}

}  // namespace brokval::stats
