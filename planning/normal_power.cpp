#include "planning/normal_power.h"

#include <cmath>

#include "stats/two_groups.h"

namespace brokval::planning {

namespace {

long double StandardNormalCdf(long double x) { return std::erfc(-x / std::sqrt(2.0L)) / 2; }

// The tails of a test whose statistic, under the alternative, is normal with
// the given shift over its spread: `upper` is the shift of the upper tail
// (p1 > p2 rejected), `lower` of the lower one.
double TailsAsAsked(long double upper, long double lower, const TestLevel& level) {
    switch (level.alternative) {
        case Alternative::Greater: return static_cast<double>(StandardNormalCdf(upper));
        case Alternative::Less: return static_cast<double>(StandardNormalCdf(lower));
        case Alternative::TwoSided: break;
    }
    return static_cast<double>(StandardNormalCdf(upper) + StandardNormalCdf(lower));
}

double PooledZPower(const Proportions& p, const GroupSizes& n, const TestLevel& level, long double correction) {
    const long double n1 = static_cast<long double>(n.n1);
    const long double n2 = static_cast<long double>(n.n2);
    const long double p1 = p.p1;
    const long double p2 = p.p2;
    const long double unpooled = p1 * (1 - p1) / n1 + p2 * (1 - p2) / n2;
    if (!(unpooled > 0)) return stats::kNotAvailable;
    const long double pooled = (n1 * p1 + n2 * p2) / (n1 + n2);
    const long double sigma0 = std::sqrt(pooled * (1 - pooled) * (1 / n1 + 1 / n2));
    const long double sigma1 = std::sqrt(unpooled);
    const long double delta = p1 - p2;
    const long double critical = level.z * sigma0;
    return TailsAsAsked((delta - correction - critical) / sigma1, (-delta - correction - critical) / sigma1, level);
}

}  // namespace

double NormalPower(const Proportions& p, const GroupSizes& n, const TestLevel& level) {
    return PooledZPower(p, n, level, 0);
}

double NormalCorrectedPower(const Proportions& p, const GroupSizes& n, const TestLevel& level) {
    const long double correction = (1.0L / n.n1 + 1.0L / n.n2) / 2;
    return PooledZPower(p, n, level, correction);
}

double ArcsinePower(const Proportions& p, const GroupSizes& n, const TestLevel& level) {
    const long double h = 2 * std::asin(std::sqrt(static_cast<long double>(p.p1))) -
                          2 * std::asin(std::sqrt(static_cast<long double>(p.p2)));
    const long double n1 = static_cast<long double>(n.n1);
    const long double n2 = static_cast<long double>(n.n2);
    const long double shift = h * std::sqrt(n1 * n2 / (n1 + n2));
    return TailsAsAsked(shift - level.z, -shift - level.z, level);
}

}  // namespace brokval::planning
