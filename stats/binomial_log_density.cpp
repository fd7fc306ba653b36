#include "stats/binomial_log_density.h"

#include <array>
#include <cmath>

namespace brokval::stats {

namespace {

constexpr long double kLogTwoPi = 1.83787706640934548356065947281L;

// log(n!) - log(sqrt(2 pi n) (n/e)^n) for n < 16, to 25 digits.
constexpr std::array<long double, 16> kSmallStirlingErrors{
    0.0L,
    0.08106146679532725821967026L,
    0.04134069595540929409382208L,
    0.02767792568499833914878929L,
    0.02079067210376509311152277L,
    0.01664469118982119216319487L,
    0.01387612882307074799874573L,
    0.01189670994589177009505572L,
    0.01041126526197209649747857L,
    0.009255462182712732917728637L,
    0.008330563433362871256469319L,
    0.007573675487951840794972024L,
    0.006942840107209529865664153L,
    0.006408994188004207068439631L,
    0.005951370112758847735624416L,
    0.00555473355196280137103869L,
};

}  // namespace

long double StirlingError(std::int64_t n) {
    if (n < 16) return kSmallStirlingErrors[static_cast<std::size_t>(n)];
    // Stirling's series B_2k / (2k (2k - 1) n^(2k - 1)); from n = 16 on the
    // first omitted term is below 1e-21.
    const long double nl = static_cast<long double>(n);
    const long double r = 1 / (nl * nl);
    if (n > 500) return (1.0L / 12 - r * (1.0L / 360 - r * (1.0L / 1260 - r / 1680))) / nl;
    return (1.0L / 12 -
            r * (1.0L / 360 -
                 r * (1.0L / 1260 -
                      r * (1.0L / 1680 -
                           r * (1.0L / 1188 - r * (691.0L / 360360 - r * (1.0L / 156 - r * 3617.0L / 122400))))))) /
           nl;
}

long double BinomialDeviance(long double x, long double np) {
    const long double d = x - np;
    if (std::fabs(d) < 0.1L * (x + np)) {
        // 2 x (v^3/3 + v^5/5 + ...) - d v with v = d / (x + np), in ascending
        // odd powers until they no longer change the sum.
        static constexpr std::array<long double, 24> kOddReciprocals = [] {
            std::array<long double, 24> r{};
            for (std::size_t j = 0; j < r.size(); ++j) r[j] = 1.0L / static_cast<long double>(2 * j + 3);
            return r;
        }();
        const long double v = d / (x + np);
        const long double v2 = v * v;
        long double sum = d * v;
        long double power = 2 * x * v;
        for (const long double reciprocal : kOddReciprocals) {
            power *= v2;
            const long double next = sum + power * reciprocal;
            if (next == sum) break;
            sum = next;
        }
        return sum;
    }
    // x log(x / np) in double where it is small enough for double's digits
    // to be those of the sum; in long double where it is large.
    const double logRatio = std::log(static_cast<double>(x / np));
    const long double term = std::fabs(static_cast<double>(x) * logRatio) < 4 ? x * static_cast<long double>(logRatio)
                                                                              : x * std::log(x / np);
    return term + np - x;
}

long double LogBinomialProbability(std::int64_t x, std::int64_t n, long double p, long double q) {
    if (n == 0) return 0;
    const long double nl = static_cast<long double>(n);
    if (x == 0) return p < 0.1L ? -BinomialDeviance(nl, nl * q) - nl * p : nl * std::log(q);
    if (x == n) return q < 0.1L ? -BinomialDeviance(nl, nl * p) - nl * q : nl * std::log(p);
    const long double xl = static_cast<long double>(x);
    const long double rest = static_cast<long double>(n - x);
    const long double exponent = StirlingError(n) - StirlingError(x) - StirlingError(n - x) -
                                 BinomialDeviance(xl, nl * p) - BinomialDeviance(rest, nl * q);
    return exponent - (kLogTwoPi + std::log(xl) + std::log(rest / nl)) / 2;
}

}  // namespace brokval::stats
