#include "pooling/breslow_day.h"

#include <algorithm>
#include <cmath>

#include "pooling/chi_square_tail.h"

namespace brokval::pooling {

namespace {

HomogeneityTest NotAvailable(NaReason why) {
    HomogeneityTest test;
    test.whyNotAvailable = why;
    return test;
}

// The count of the first cell that gives the stratum's margins the odds
// ratio psi: the root in range of (psi - 1) a^2 - (psi (n1 + m1) + n2 - m1) a
// + psi n1 m1 = 0, in the form without cancellation near psi = 1 (where it
// is n1 m1 / n).
long double ExpectedFirstCell(const StratumTable& t, long double psi) {
    const long double s = psi * (t.n1() + t.m1()) + (t.n2() - t.m1());
    return 2 * psi * t.n1() * t.m1() / (s + std::sqrt(s * s - 4 * t.n1() * t.m1() * psi * (psi - 1)));
}

}  // namespace

HomogeneityTest BreslowDayTarone(std::span<const StratumTable> strata, double commonOddsRatio) {
    if (!(commonOddsRatio > 0) || std::isinf(commonOddsRatio))
        return NotAvailable(NaReason::PooledOddsRatioNotAvailable);
    const long double psi = commonOddsRatio;
    long double breslowDay = 0, deviations = 0, variances = 0;
    int informative = 0;
    for (const StratumTable& t : strata) {
        if (t.m1() == 0 || t.m2() == 0) continue;  // a single outcome says nothing of the odds ratio
        const long double a = ExpectedFirstCell(t, psi);
        const long double b = t.n1() - a;
        const long double c = t.m1() - a;
        const long double d = t.total() - t.n1() - t.m1() + a;
        const long double variance = 1 / (1 / a + 1 / b + 1 / c + 1 / d);
        breslowDay += (t.a - a) * (t.a - a) / variance;
        deviations += t.a - a;
        variances += variance;
        ++informative;
    }
    if (informative < 2) return NotAvailable(NaReason::FewerThanTwoStrataWithBothOutcomes);
    const long double tarone = std::max(0.0L, breslowDay - deviations * deviations / variances);
    return {static_cast<double>(tarone), ChiSquareUpperTail(tarone, informative - 1), NaReason::None};
}

}  // namespace brokval::pooling
