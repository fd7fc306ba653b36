#include "pooling/cochran_mantel_haenszel.h"

#include <cmath>

#include "pooling/chi_square_tail.h"

namespace brokval::pooling {

CochranMantelHaenszelTest CochranMantelHaenszel(std::span<const StratumTable> strata) {
    long double deviation = 0;  // sum of a - E(a) under no association
    long double variance = 0;   // its hypergeometric variance
    for (const StratumTable& t : strata) {
        const long double n = t.total();
        deviation += t.a - t.n1() * t.m1() / n;
        variance += t.n1() * t.n2() * t.m1() * t.m2() / (n * n * (n - 1));
    }
    CochranMantelHaenszelTest test;
    if (!(variance > 0)) {
        test.whyNotAvailable = NaReason::SingleOutcomeInEveryStratum;
        return test;
    }
    const long double absolute = std::fabs(deviation);
    const long double corrected = absolute >= 0.5L ? absolute - 0.5L : absolute;
    const long double statistic = absolute * absolute / variance;
    test.statistic = static_cast<double>(statistic);
    test.p = ChiSquareUpperTail(statistic, 1);
    test.pCorrected = ChiSquareUpperTail(corrected * corrected / variance, 1);
    return test;
}

}  // namespace brokval::pooling
