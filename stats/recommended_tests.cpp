#include "stats/recommended_tests.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "stats/sided_normal_p.h"

namespace brokval::stats {

namespace {

bool OneCategoryOnly(const TwoGroups& g) { return g.category1() == 0 || g.category2() == 0; }

long double Sign(std::int64_t value) { return value > 0 ? 1.0L : value < 0 ? -1.0L : 0.0L; }

// (1 + u) log(1 + u) - u for u >= -1, which is O log(O / E) - (O - E) over
// E with O = E (1 + u). Near 0 by its series sum (-1)^k u^k / (k (k - 1)),
// k >= 2: the closed form cancels there.
long double RelativeEntropyTerm(long double u) {
    if (u == -1) return 1;
    if (std::fabs(u) > 0.25L) return (1 + u) * std::log1p(u) - u;
    long double sum = 0;
    long double power = u * u;
    for (int k = 2; k < 40; ++k) {
        const long double term = power / (static_cast<long double>(k) * (k - 1));
        sum += (k % 2 == 0) ? term : -term;
        if (std::fabs(term) <= 0x1p-66L * std::fabs(sum)) break;
        power *= u;
    }
    return sum;
}

}  // namespace

double ChiSquareNMinusOneP(const TwoGroups& g, Alternative alternative) {
    if (OneCategoryOnly(g)) return kNotAvailable;
    const long double margins =
        static_cast<long double>(g.n1 * g.n2) * static_cast<long double>(g.category1() * g.category2());
    const long double root = static_cast<long double>(g.crossDifference()) *
                             std::sqrt(static_cast<long double>(g.total() - 1) / margins);
    return SidedNormalP(root, alternative);
}

LikelihoodRatioTest ComputeLikelihoodRatioTest(const TwoGroups& g, Alternative alternative) {
    if (OneCategoryOnly(g)) return {};
    // O - E is +-D / N in every cell, so u = (O - E) / E = +-D / (row column),
    // one rounding of exact integers; G^2 = 2 sum E ((1 + u) log(1 + u) - u),
    // whose terms are all >= 0 (the O - E add to 0), so nothing cancels.
    const std::int64_t d = g.crossDifference();
    const long double total = static_cast<long double>(g.total());
    const std::array<std::int64_t, 2> rows{g.n1, g.n2};
    const std::array<std::int64_t, 2> columns{g.category1(), g.category2()};
    long double sum = 0;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            const std::int64_t product = rows[r] * columns[c];
            const long double u = static_cast<long double>((r == c) ? d : -d) / static_cast<long double>(product);
            sum += static_cast<long double>(product) / total * RelativeEntropyTerm(u);
        }
    const long double g2 = 2 * sum;
    return {static_cast<double>(g2), SidedNormalP(Sign(d) * std::sqrt(g2), alternative)};
}

UnpooledZTest ComputeUnpooledZTest(const TwoGroups& g, Alternative alternative) {
    if (OneCategoryOnly(g)) return {};
    // p1 - p2 = D / (n1 n2) and p q / n = x y / n^3, each from exact
    // integers, so only the quotients round.
    const long double n1 = static_cast<long double>(g.n1);
    const long double n2 = static_cast<long double>(g.n2);
    const long double variance = static_cast<long double>(g.x1 * (g.n1 - g.x1)) / (n1 * n1 * n1) +
                                 static_cast<long double>(g.x2 * (g.n2 - g.x2)) / (n2 * n2 * n2);
    const long double difference = static_cast<long double>(g.crossDifference()) / (n1 * n2);
    const long double z =
        variance == 0 ? Sign(g.crossDifference()) * std::numeric_limits<long double>::infinity()
                      : difference / std::sqrt(variance);
    return {static_cast<double>(z), SidedNormalP(z, alternative)};
}

}  // namespace brokval::stats
