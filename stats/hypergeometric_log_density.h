#pragma once

#include <cstdint>

#include "stats/hypergeometric_margins.h"

namespace brokval::stats {

// log P(x1 = k) of the central distribution given the margins:
// C(n1, k) C(n2, m1 - k) / C(n1 + n2, m1), computed directly,
// in time that does not depend on the counts. The hypergeometric
// probability is the ratio of three binomial ones with p = m1 / N (Loader's
// form); the error is a few units in the 15th digit of the probability, also
// where it is far below every double.
class HypergeometricLogDensity {
public:
    explicit HypergeometricLogDensity(const HypergeometricMargins& margins);

    long double operator()(std::int64_t k) const { return LogP(k, false); }
    // The same with the error in the 18th digit, for a sum that is
    // subtracted from 1 (a few times the cost).
    long double Precise(std::int64_t k) const { return LogP(k, true); }

private:
    long double LogP(std::int64_t k, bool precise) const;

    std::int64_t n1_;
    std::int64_t n2_;
    std::int64_t m1_;
    long double p_;
    long double q_;
    long double constant_;  // Stirling's errors of the margins
    long double logNorm_;   // log P(x1 + x2 = m1) in the binomial model
    long double marginsProduct_;
};

}  // namespace brokval::stats
