#include "stats/paired_mcnemar.h"

#include <algorithm>
#include <boost/math/special_functions/beta.hpp>
#include <cmath>
#include <cstdlib>

#include "stats/binomial_log_density.h"
#include "stats/boost_policy.h"

namespace brokval::stats {

namespace {

// The normal tail beyond a signed difference of discordant pairs over
// sqrt(m), the side the alternative names; two-sided both tails. By the
// complementary error function, so that a tiny p keeps its digits.
double NormalP(long double difference, long double discordant, Alternative alternative) {
    const long double z = difference / std::sqrt(2 * discordant);
    switch (alternative) {
        case Alternative::Greater: return static_cast<double>(std::erfc(z) / 2);
        case Alternative::Less: return static_cast<double>(std::erfc(-z) / 2);
        case Alternative::TwoSided: break;
    }
    return static_cast<double>(std::erfc(std::fabs(z)));
}

// P(X <= k) and P(X = k) for X ~ Bin(m, 1/2).
long double HalfBinomialAtMost(std::int64_t k, std::int64_t m) {
    if (k < 0) return 0;
    if (k >= m) return 1;
    return boost::math::ibeta(static_cast<long double>(m - k), static_cast<long double>(k + 1), 0.5L,
                              ExtendedQuietPolicy());
}

long double HalfBinomialAt(std::int64_t k, std::int64_t m) {
    return std::exp(LogBinomialProbability(k, m, 0.5L, 0.5L));
}

}  // namespace

double McNemarP(const PairedTable& table, Alternative alternative) {
    if (table.discordant() == 0) return kNotAvailable;
    return NormalP(static_cast<long double>(table.n12 - table.n21), static_cast<long double>(table.discordant()),
                   alternative);
}

double McNemarCorrectedP(const PairedTable& table, Alternative alternative) {
    if (table.discordant() == 0) return kNotAvailable;
    const std::int64_t difference = table.n12 - table.n21;
    const std::int64_t corrected = std::max<std::int64_t>(0, std::llabs(difference) - 1);
    return NormalP(static_cast<long double>(difference < 0 ? -corrected : corrected),
                   static_cast<long double>(table.discordant()), alternative);
}

// By the symmetry of Bin(m, 1/2), P(X >= n12) = P(X <= n21).
double McNemarExactP(const PairedTable& table, Alternative alternative) {
    const std::int64_t m = table.discordant();
    switch (alternative) {
        case Alternative::Greater: return static_cast<double>(HalfBinomialAtMost(table.n21, m));
        case Alternative::Less: return static_cast<double>(HalfBinomialAtMost(table.n12, m));
        case Alternative::TwoSided: break;
    }
    if (table.n12 == table.n21) return 1.0;
    return static_cast<double>(2 * HalfBinomialAtMost(std::min(table.n12, table.n21), m));
}

// Each form adds the point probability to the tail below it, so that
// nothing cancels.
double McNemarMidP(const PairedTable& table, Alternative alternative) {
    const std::int64_t m = table.discordant();
    const auto halfOpenTail = [m](std::int64_t k) {
        return HalfBinomialAtMost(k - 1, m) + HalfBinomialAt(k, m) / 2;
    };
    switch (alternative) {
        case Alternative::Greater: return static_cast<double>(halfOpenTail(table.n21));
        case Alternative::Less: return static_cast<double>(halfOpenTail(table.n12));
        case Alternative::TwoSided: break;
    }
    if (table.n12 == table.n21) return static_cast<double>(1 - HalfBinomialAt(table.n12, m) / 2);
    const std::int64_t k = std::min(table.n12, table.n21);
    return static_cast<double>(2 * HalfBinomialAtMost(k - 1, m) + HalfBinomialAt(k, m));
}

}  // namespace brokval::stats
