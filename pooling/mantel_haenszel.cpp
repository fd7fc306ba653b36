#include "pooling/mantel_haenszel.h"

#include <cmath>
#include <limits>
#include <optional>

namespace brokval::pooling {

namespace {

// A ratio of sums, one of which is 0: 0 or Inf without an interval, NA for
// `whyBothZero` when both are; nothing when both are positive.
std::optional<Estimate> DegenerateRatio(long double numerator, long double denominator, NaReason whyBothZero) {
    if (numerator > 0 && denominator > 0) return std::nullopt;
    if (numerator > 0)
        return Estimate{std::numeric_limits<double>::infinity(), stats::kBoundsNotAvailable,
                        NaReason::PooledRatioIsInfinite};
    if (denominator > 0) return Estimate{0.0, stats::kBoundsNotAvailable, NaReason::PooledRatioIsZero};
    return Estimate{stats::kNotAvailable, stats::kBoundsNotAvailable, whyBothZero};
}

Estimate OnLogScale(long double logEstimate, long double variance, double z) {
    const long double half = z * std::sqrt(variance);
    return {static_cast<double>(std::exp(logEstimate)),
            {static_cast<double>(std::exp(logEstimate - half)), static_cast<double>(std::exp(logEstimate + half))},
            NaReason::None};
}

Estimate RiskDifference(std::span<const StratumTable> strata, double z) {
    long double weights = 0, differences = 0, p = 0, q = 0;
    for (const StratumTable& t : strata) {
        const long double n = t.total();
        weights += t.n1() * t.n2() / n;
        differences += (t.a * t.n2() - t.c * t.n1()) / n;
        p += (t.c * t.n1() * t.n1() - t.a * t.n2() * t.n2() + t.n1() * t.n2() * (t.n2() - t.n1()) / 2) / (n * n);
        q += (t.a * t.d + t.c * t.b) / (2 * n);
    }
    const long double difference = differences / weights;
    const long double half = z * std::sqrt((difference * p + q) / (weights * weights));
    return {static_cast<double>(difference),
            {static_cast<double>(difference - half), static_cast<double>(difference + half)},
            NaReason::None};
}

Estimate RiskRatio(std::span<const StratumTable> strata, double z) {
    long double r = 0, s = 0, covariance = 0;
    for (const StratumTable& t : strata) {
        const long double n = t.total();
        r += t.a * t.n2() / n;
        s += t.c * t.n1() / n;
        covariance += (t.n1() * t.n2() * t.m1() - t.a * t.c * n) / (n * n);
    }
    // r and s are both 0 only without a first outcome in either group
    if (const std::optional<Estimate> degenerate = DegenerateRatio(r, s, NaReason::NoEventsInAnyStratum))
        return *degenerate;
    return OnLogScale(std::log(r / s), covariance / (r * s), z);
}

Estimate OddsRatio(std::span<const StratumTable> strata, double z) {
    long double r = 0, s = 0, pr = 0, psqr = 0, qs = 0;
    for (const StratumTable& t : strata) {
        const long double n = t.total();
        const long double ri = t.a * t.d / n;
        const long double si = t.b * t.c / n;
        const long double pi = (t.a + t.d) / n;
        const long double qi = (t.b + t.c) / n;
        r += ri;
        s += si;
        pr += pi * ri;
        psqr += pi * si + qi * ri;
        qs += qi * si;
    }
    // ad and bc both 0 in a stratum with both groups: one outcome throughout
    if (const std::optional<Estimate> degenerate = DegenerateRatio(r, s, NaReason::SingleOutcomeInEveryStratum))
        return *degenerate;
    const long double variance = pr / (2 * r * r) + psqr / (2 * r * s) + qs / (2 * s * s);
    return OnLogScale(std::log(r / s), variance, z);
}

}  // namespace

Estimate MantelHaenszel(Measure measure, std::span<const StratumTable> strata, double z) {
    switch (measure) {
        case Measure::RiskDifference: return RiskDifference(strata, z);
        case Measure::RiskRatio: return RiskRatio(strata, z);
        case Measure::OddsRatio: return OddsRatio(strata, z);
    }
    return {};
}

}  // namespace brokval::pooling
