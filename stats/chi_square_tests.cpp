#include "stats/chi_square_tests.h"

#include <cmath>
#include <cstdlib>

namespace brokval::stats {

namespace {

// The upper tail of chi-square with one degree of freedom, by the
// complementary error function so that a tiny p keeps its digits. In long
// double: rounding the argument to double would move p by a few units in
// its last digit.
double ChiSquareOneUpperTail(long double chiSquare) {
    return static_cast<double>(std::erfc(std::sqrt(chiSquare / 2)));
}

// With D = x1 n2 - x2 n1: chi-square = N D^2 / (n1 n2 m1 m2). Each factor
// is exact; only the products and the quotient round.
long double MarginProduct(const TwoGroups& g) {
    return static_cast<long double>(g.n1 * g.n2) * static_cast<long double>(g.category1() * g.category2());
}

bool OneCategoryOnly(const TwoGroups& g) { return g.category1() == 0 || g.category2() == 0; }

}  // namespace

PooledZTest ComputePooledZTest(const TwoGroups& g) {
    if (OneCategoryOnly(g)) return {};
    const long double total = static_cast<long double>(g.total());
    const long double z = g.crossDifference() * std::sqrt(total / MarginProduct(g));
    return {static_cast<double>(z), ChiSquareOneUpperTail(z * z)};
}

double YatesTestP(const TwoGroups& g) {
    if (OneCategoryOnly(g)) return kNotAvailable;
    // |D| less N/2, not below 0; 2|D| - N is exact in 64 bits.
    const std::int64_t corrected = 2 * std::llabs(g.crossDifference()) - g.total();
    if (corrected <= 0) return 1.0;
    const long double c = static_cast<long double>(corrected);
    const long double total = static_cast<long double>(g.total());
    return ChiSquareOneUpperTail(total * c * c / (4 * MarginProduct(g)));
}

}  // namespace brokval::stats
