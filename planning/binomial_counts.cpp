#include "planning/binomial_counts.h"

#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <cmath>

#include "stats/boost_policy.h"

namespace brokval::planning {

BinomialCounts::BinomialCounts(std::int64_t n, double p, long double negligible)
    : probability(static_cast<std::size_t>(n + 1), 0.0L) {
    if (p == 0 || p == 1) {
        lo = hi = p == 0 ? 0 : n;
        probability[lo] = 1;
        return;
    }
    const long double lp = p;
    const long double odds = lp / (1 - lp);
    const std::int64_t mode = std::clamp(static_cast<std::int64_t>(std::floor((n + 1) * lp)), std::int64_t{0}, n);
    boost::math::binomial_distribution<long double, stats::ExtendedQuietPolicy> distribution(
        static_cast<long double>(n), lp);
    probability[mode] = boost::math::pdf(distribution, static_cast<long double>(mode));
    for (hi = mode; hi < n && probability[hi] >= negligible; ++hi)
        probability[hi + 1] = probability[hi] * (static_cast<long double>(n - hi) / (hi + 1)) * odds;
    for (lo = mode; lo > 0 && probability[lo] >= negligible; --lo)
        probability[lo - 1] = probability[lo] * (static_cast<long double>(lo) / (n - lo + 1)) / odds;
}

}  // namespace brokval::planning
