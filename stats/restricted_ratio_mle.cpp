#include "stats/restricted_ratio_mle.h"

#include <cmath>

namespace brokval::stats {

RestrictedProportions RestrictedRiskRatioMle(const TwoGroups& g, long double r) {
    // p2~ is the smaller root of N r p^2 - (A + B) p + m1 with
    // A = r (n1 + x2), B = x1 + n2; the discriminant is
    // (A - B)^2 + 4 r (n1 - x1)(n2 - x2), a sum without cancellation.
    const long double a = r * static_cast<long double>(g.n1 + g.x2);
    const long double b = static_cast<long double>(g.x1 + g.n2);
    const long double root =
        std::sqrt((a - b) * (a - b) + 4 * r * static_cast<long double>((g.n1 - g.x1) * (g.n2 - g.x2)));
    const long double p2 = 2 * static_cast<long double>(g.category1()) / (a + b + root);
    const long double p1 = std::fmin(1.0L, r * p2);
    return {p1, 1 - p1, p2, 1 - p2};
}

}  // namespace brokval::stats
