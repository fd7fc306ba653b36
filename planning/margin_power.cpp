#include "planning/margin_power.h"

#include <algorithm>
#include <cmath>

#include "planning/binomial_counts.h"
#include "planning/exact_power.h"
#include "stats/score_tests.h"
#include "stats/two_groups.h"

namespace brokval::planning {

namespace {

using stats::Measure;

constexpr long double kNa = std::numeric_limits<long double>::quiet_NaN();

long double StandardNormalCdf(long double x) { return std::erfc(-x / std::sqrt(2.0L)) / 2; }

// The statistic's numerator under the truth: its mean, its spread under the
// null (s0) and under the truth (s1).
struct Shift {
    long double mean = kNa;
    long double nullSpread = kNa;
    long double trueSpread = kNa;
};

struct Planned {
    long double p1, q1, p2, q2, n1, n2;
    Planned(const Proportions& p, const GroupSizes& n)
        : p1(p.p1), q1(1 - static_cast<long double>(p.p1)), p2(p.p2), q2(1 - static_cast<long double>(p.p2)),
          n1(static_cast<long double>(n.n1)), n2(static_cast<long double>(n.n2)) {}
};

// The root of a decreasing function in [lo, hi], or the end it does not
// change sign before, by bisection to the last bit.
template <typename Decreasing>
long double DecreasingRoot(Decreasing f, long double lo, long double hi) {
    if (!(hi > lo) || f(lo) <= 0) return lo;
    if (f(hi) >= 0) return hi;
    for (int step = 0; step < 256; ++step) {
        const long double middle = lo + (hi - lo) / 2;
        if (middle == lo || middle == hi) break;
        (f(middle) > 0 ? lo : hi) = middle;
    }
    return lo + (hi - lo) / 2;
}

// weight / value, 0 without weight and infinite at a value of 0.
long double Term(long double weight, long double value) {
    if (weight == 0) return 0;
    return value > 0 ? weight / value : std::numeric_limits<long double>::infinity();
}

// The proportions maximising the expected log likelihood
// n1 (p1 log t1 + q1 log(1 - t1)) + n2 (p2 log t2 + q2 log(1 - t2)) under
// the measure = v: where the restricted estimates of the tables the design
// gives settle.
struct Restricted {
    long double p1 = 0;
    long double p2 = 0;
};

Restricted RestrictedAtTruth(const Planned& t, Measure measure, long double v) {
    switch (measure) {
        case Measure::RiskDifference: {
            const long double p1 = DecreasingRoot(
                [&](long double x) {
                    return Term(t.n1 * t.p1, x) - Term(t.n1 * t.q1, 1 - x) + Term(t.n2 * t.p2, x - v) -
                           Term(t.n2 * t.q2, 1 - x + v);
                },
                std::max(0.0L, v), std::min(1.0L, 1 + v));
            return {p1, p1 - v};
        }
        case Measure::RiskRatio: {
            const long double p2 = DecreasingRoot(
                [&](long double x) {
                    return Term(t.n1 * t.p1, x) - v * Term(t.n1 * t.q1, 1 - v * x) + Term(t.n2 * t.p2, x) -
                           Term(t.n2 * t.q2, 1 - x);
                },
                0.0L, std::min(1.0L, 1 / v));
            return {v * p2, p2};
        }
        case Measure::OddsRatio: break;
    }
    // Under a fixed odds ratio the maximum keeps the expected margin.
    const auto odds1 = [v](long double x) { return v * x / (1 - x + v * x); };
    const long double margin = t.n1 * t.p1 + t.n2 * t.p2;
    const long double p2 = DecreasingRoot([&](long double x) { return margin - t.n1 * odds1(x) - t.n2 * x; }, 0.0L, 1.0L);
    return {odds1(p2), p2};
}

Shift WaldShift(const Planned& t, Measure measure, long double v) {
    switch (measure) {
        case Measure::RiskRatio: {
            if (!(t.p1 > 0 && t.p2 > 0)) return {};
            const long double s = std::sqrt(t.q1 / (t.n1 * t.p1) + t.q2 / (t.n2 * t.p2));
            return {std::log(t.p1 / t.p2) - std::log(v), s, s};
        }
        case Measure::OddsRatio: {
            if (!(t.p1 > 0 && t.q1 > 0 && t.p2 > 0 && t.q2 > 0)) return {};
            const long double s = std::sqrt(1 / (t.n1 * t.p1 * t.q1) + 1 / (t.n2 * t.p2 * t.q2));
            return {std::log(t.p1 * t.q2 / (t.p2 * t.q1)) - std::log(v), s, s};
        }
        case Measure::RiskDifference: break;
    }
    const long double s = std::sqrt(t.p1 * t.q1 / t.n1 + t.p2 * t.q2 / t.n2);
    return {t.p1 - t.p2 - v, s, s};
}

Shift ScoreShift(const Planned& t, Measure measure, long double v) {
    const Restricted r = RestrictedAtTruth(t, measure, v);
    switch (measure) {
        case Measure::RiskRatio:
            return {t.p1 - v * t.p2, std::sqrt(r.p1 * (1 - r.p1) / t.n1 + v * v * r.p2 * (1 - r.p2) / t.n2),
                    std::sqrt(t.p1 * t.q1 / t.n1 + v * v * t.p2 * t.q2 / t.n2)};
        case Measure::OddsRatio: {
            // x1 - n1 p1~(m): p1~ moves with the margin m = x1 + x2 by
            // v1 / (v1 + v2) per count, v_i = n_i p_i~ q_i~.
            const long double v1 = t.n1 * r.p1 * (1 - r.p1);
            const long double v2 = t.n2 * r.p2 * (1 - r.p2);
            if (!(v1 + v2 > 0)) return {};
            const long double slope = v1 / (v1 + v2);
            return {t.n1 * (t.p1 - r.p1), std::sqrt(v1 * v2 / (v1 + v2)),
                    std::sqrt((1 - slope) * (1 - slope) * t.n1 * t.p1 * t.q1 + slope * slope * t.n2 * t.p2 * t.q2)};
        }
        case Measure::RiskDifference: break;
    }
    return {t.p1 - t.p2 - v, std::sqrt(r.p1 * (1 - r.p1) / t.n1 + r.p2 * (1 - r.p2) / t.n2),
            std::sqrt(t.p1 * t.q1 / t.n1 + t.p2 * t.q2 / t.n2)};
}

// Phi((mean - z s0) / s1) and Phi((-mean - z s0) / s1).
long double Upper(const Shift& s, long double z) { return StandardNormalCdf((s.mean - z * s.nullSpread) / s.trueSpread); }
long double Lower(const Shift& s, long double z) { return StandardNormalCdf((-s.mean - z * s.nullSpread) / s.trueSpread); }

using ShiftFunction = Shift (*)(const Planned&, Measure, long double);

double NormalMarginPower(ShiftFunction shiftAt, const Proportions& p, const GroupSizes& n, const TestLevel& level) {
    const Planned t(p, n);
    const long double z = level.z;
    if (level.equivalence) {
        const Shift lo = shiftAt(t, level.measure, level.equivalence->lo);
        const Shift hi = shiftAt(t, level.measure, level.equivalence->hi);
        if (!(lo.trueSpread > 0 && hi.trueSpread > 0)) return stats::kNotAvailable;
        return static_cast<double>(std::max(0.0L, Upper(lo, z) + Lower(hi, z) - 1));
    }
    const Shift s = shiftAt(t, level.measure, level.NullValue());
    if (!(s.trueSpread > 0)) return stats::kNotAvailable;
    switch (level.alternative) {
        case Alternative::Greater: return static_cast<double>(Upper(s, z));
        case Alternative::Less: return static_cast<double>(Lower(s, z));
        case Alternative::TwoSided: break;
    }
    return static_cast<double>(Upper(s, z) + Lower(s, z));
}

// Outcomes less probable than this are left out (all of them together are
// below the last digit of a power above 1e-28); below that power the sum is
// made again with almost every outcome, as for the other exact powers.
constexpr long double kNegligibleOutcome = 1e-50L;
constexpr long double kSmallPower = 1e-28L;
constexpr long double kNegligibleForSmallPower = 1e-300L;

// z_score at a null value v for the outcomes of one design, and whether it
// is at least z or at most -z. Most outcomes are settled by the statistic's
// numerator alone, without the restricted estimates: for rd and rr the
// standard error is at most sqrt(1/(4 n1) + w^2/(4 n2)) (w = 1, or V for rr),
// so a numerator beyond z times that rejects, and one of the wrong sign
// never does; for the odds ratio only the sign is known beforehand. An
// outcome whose statistic is undefined counts as 0.
class OutcomeStatistic {
public:
    OutcomeStatistic(const GroupSizes& n, Measure measure, long double v) : n_(n), measure_(measure), v_(v) {
        const long double weight = measure == Measure::RiskRatio ? v : 1.0L;
        // A little above the bound, so that rounding never makes it too small.
        spreadBound_ = (1 + 1e-9L) * std::sqrt(1 / (4.0L * n.n1) + weight * weight / (4.0L * n.n2));
    }

    // Whether the statistic is at least z, or at most -z.
    bool AtLeast(std::int64_t x1, std::int64_t x2, long double z) const { return Beyond(x1, x2, z, 1); }
    bool AtMost(std::int64_t x1, std::int64_t x2, long double z) const { return Beyond(x1, x2, z, -1); }

private:
    // The numerator for rd and rr; for the odds ratio a number of its sign.
    long double Numerator(std::int64_t x1, std::int64_t x2) const {
        switch (measure_) {
            case Measure::RiskRatio:
                return static_cast<long double>(x1) / n_.n1 - v_ * (static_cast<long double>(x2) / n_.n2);
            case Measure::OddsRatio:
                return static_cast<long double>(x1 * (n_.n2 - x2)) - v_ * static_cast<long double>(x2 * (n_.n1 - x1));
            case Measure::RiskDifference: break;
        }
        return static_cast<long double>(x1 * n_.n2 - x2 * n_.n1) / static_cast<long double>(n_.n1 * n_.n2) - v_;
    }

    bool Beyond(std::int64_t x1, std::int64_t x2, long double z, int side) const {
        if (z > 0) {
            const long double toward = side * Numerator(x1, x2);
            if (toward <= 0) return false;
            if (measure_ != Measure::OddsRatio && toward >= z * spreadBound_) return true;
        }
        const long double t = stats::ScoreStatistic({x1, n_.n1, x2, n_.n2}, measure_, v_);
        return side * (std::isnan(t) ? 0.0L : t) >= z;
    }

    GroupSizes n_;
    Measure measure_;
    long double v_;
    long double spreadBound_ = 0;
};

long double ScoreRejected(const Proportions& p, const GroupSizes& n, const TestLevel& level, long double negligible) {
    const BinomialCounts group1(n.n1, p.p1, negligible);
    const BinomialCounts group2(n.n2, p.p2, negligible);
    const long double z = level.z;
    const OutcomeStatistic atNull(n, level.measure, level.NullValue());
    const OutcomeStatistic atLo(n, level.measure, level.equivalence ? level.equivalence->lo : 0.0L);
    const OutcomeStatistic atHi(n, level.measure, level.equivalence ? level.equivalence->hi : 0.0L);
    const auto rejects = [&](std::int64_t x1, std::int64_t x2) {
        if (level.equivalence) return atLo.AtLeast(x1, x2, z) && atHi.AtMost(x1, x2, z);
        switch (level.alternative) {
            case Alternative::Greater: return atNull.AtLeast(x1, x2, z);
            case Alternative::Less: return atNull.AtMost(x1, x2, z);
            case Alternative::TwoSided: break;
        }
        return atNull.AtLeast(x1, x2, z) || atNull.AtMost(x1, x2, z);
    };
    long double power = 0;
    for (std::int64_t x2 = group2.lo; x2 <= group2.hi; ++x2) {
        long double rejected = 0;
        for (std::int64_t x1 = group1.lo; x1 <= group1.hi; ++x1)
            if (rejects(x1, x2)) rejected += group1.probability[x1];
        power += rejected * group2.probability[x2];
    }
    return power;
}

}  // namespace

double WaldMarginPower(const Proportions& p, const GroupSizes& n, const TestLevel& level) {
    return NormalMarginPower(WaldShift, p, n, level);
}

double ScoreMarginPower(const Proportions& p, const GroupSizes& n, const TestLevel& level) {
    return NormalMarginPower(ScoreShift, p, n, level);
}

double ScoreExactPower(const Proportions& p, const GroupSizes& n, const TestLevel& level) {
    if (n.n1 > kExactPowerLargestGroup || n.n2 > kExactPowerLargestGroup) return stats::kNotAvailable;
    long double power = ScoreRejected(p, n, level, kNegligibleOutcome);
    if (power < kSmallPower) power = ScoreRejected(p, n, level, kNegligibleForSmallPower);
    return static_cast<double>(std::min(1.0L, power));
}

bool InAlternative(const Proportions& p, const TestLevel& level) {
    if (level.OfNoDifference()) return p.p1 != p.p2;
    const long double p1 = p.p1;
    const long double p2 = p.p2;
    long double measure = p1 - p2;
    if (level.measure == Measure::RiskRatio) measure = p1 / p2;
    if (level.measure == Measure::OddsRatio) measure = p1 * (1 - p2) / (p2 * (1 - p1));
    if (std::isnan(measure)) return false;
    if (level.equivalence) return measure > level.equivalence->lo && measure < level.equivalence->hi;
    const long double v = level.NullValue();
    switch (level.alternative) {
        case Alternative::Greater: return measure > v;
        case Alternative::Less: return measure < v;
        case Alternative::TwoSided: break;
    }
    return measure != v;
}

}  // namespace brokval::planning
