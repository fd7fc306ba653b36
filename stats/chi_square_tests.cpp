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

}  // namespace

ChiSquareTests ComputeChiSquareTests(const TwoGroups& g) {
    const std::int64_t m1 = g.category1();
    const std::int64_t m2 = g.category2();
    if (m1 == 0 || m2 == 0) return {};

    // With D = x1 n2 - x2 n1: chi-square = N D^2 / (n1 n2 m1 m2). Each factor
    // is exact; only the products and the quotient round.
    const long double margins = static_cast<long double>(g.n1 * g.n2) * static_cast<long double>(m1 * m2);
    const long double total = static_cast<long double>(g.total());
    const std::int64_t d = g.crossDifference();
    ChiSquareTests tests;
    const long double z = d * std::sqrt(total / margins);
    tests.z = static_cast<double>(z);
    tests.pZ = ChiSquareOneUpperTail(z * z);

    // Yates: |D| less N/2, not below 0; 2|D| - N is exact in 64 bits.
    const std::int64_t corrected = 2 * std::llabs(d) - g.total();
    if (corrected <= 0) {
        tests.pYates = 1.0;
    } else {
        const long double c = static_cast<long double>(corrected);
        tests.pYates = ChiSquareOneUpperTail(total * c * c / (4 * margins));
    }
    return tests;
}

}  // namespace brokval::stats
