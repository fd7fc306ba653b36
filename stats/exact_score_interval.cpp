#include "stats/exact_score_interval.h"

#include <cmath>

#include "stats/exact_score_tests.h"
#include "stats/hypergeometric_margins.h"
#include "stats/method_settings.h"
#include "stats/rational_bernstein_supremum.h"

namespace brokval::stats {

namespace {

constexpr int kScanSteps = 16;
// The ratios are searched on the log scale within these ends.
constexpr long double kLogRatioEnd = 46;
constexpr long double kWidth = 1e-11L;

// The search along one side: the parameter theta is the null value (rd) or
// its logarithm (the ratios).
class SideSearch {
public:
    SideSearch(const TwoGroups& g, Measure measure, Alternative side, long double halfAlpha)
        : g_(g), measure_(measure), side_(side), halfAlpha_(halfAlpha) {}

    bool NotRejected(long double theta) const {
        const long double value = IsRatio(measure_) ? std::exp(theta) : theta;
        const BoundaryForm form = ExactScoreBoundaryForm(g_, measure_, value, side_);
        return SupremumExceeds(form.values, form.weights, halfAlpha_);
    }

    // The outermost theta from `far` towards `estimate` that is not rejected;
    // `far` itself where every value within the width of it is not. At the
    // end of the difference's range every outcome's statistic is undefined,
    // so the end itself is not tested.
    long double Outermost(long double far, long double estimate) const {
        if (std::fabs(estimate - far) <= kWidth) return far;
        long double rejected = far;
        long double accepted = estimate;
        for (int k = 1; k < kScanSteps; ++k) {
            const long double theta = far + (estimate - far) * k / kScanSteps;
            if (NotRejected(theta)) {
                accepted = theta;
                break;
            }
            rejected = theta;
        }
        while (std::fabs(accepted - rejected) > kWidth) {
            const long double middle = (accepted + rejected) / 2;
            if (middle == accepted || middle == rejected) break;
            (NotRejected(middle) ? accepted : rejected) = middle;
        }
        return rejected == far ? far : accepted;
    }

private:
    TwoGroups g_;
    Measure measure_;
    Alternative side_;
    long double halfAlpha_;
};

Bounds DifferenceInterval(const TwoGroups& g, long double halfAlpha) {
    const long double estimate = static_cast<long double>(g.crossDifference()) / static_cast<long double>(g.n1 * g.n2);
    const SideSearch below(g, Measure::RiskDifference, Alternative::Greater, halfAlpha);
    const SideSearch above(g, Measure::RiskDifference, Alternative::Less, halfAlpha);
    return {static_cast<double>(below.Outermost(-1, estimate)), static_cast<double>(above.Outermost(1, estimate))};
}

// The estimate's numerator and denominator, either of which may be 0.
Bounds RatioInterval(const TwoGroups& g, Measure measure, long double numerator, long double denominator,
                     long double halfAlpha) {
    const long double logEstimate = numerator == 0     ? -kLogRatioEnd
                                    : denominator == 0 ? kLogRatioEnd
                                                       : std::log(numerator / denominator);
    const SideSearch below(g, measure, Alternative::Greater, halfAlpha);
    const SideSearch above(g, measure, Alternative::Less, halfAlpha);
    const long double lo = numerator == 0 ? -kLogRatioEnd : below.Outermost(-kLogRatioEnd, logEstimate);
    const long double hi = denominator == 0 ? kLogRatioEnd : above.Outermost(kLogRatioEnd, logEstimate);
    return {lo <= -kLogRatioEnd ? 0.0 : static_cast<double>(std::exp(lo)),
            hi >= kLogRatioEnd ? INFINITY : static_cast<double>(std::exp(hi))};
}

}  // namespace

Bounds ExactScoreInterval(const TwoGroups& g, Measure measure, const ConfidenceLevel& level) {
    if (!g.bothGroupsObserved() || g.n1 > kExactScoreIntervalLargestGroup || g.n2 > kExactScoreIntervalLargestGroup)
        return kBoundsNotAvailable;
    const long double halfAlpha = static_cast<long double>(level.alpha) / 2;
    switch (measure) {
        case Measure::RiskRatio:
            if (g.x1 == 0 && g.x2 == 0) return {0.0, INFINITY};
            return RatioInterval(g, measure, static_cast<long double>(g.x1) * g.n2,
                                 static_cast<long double>(g.x2) * g.n1, halfAlpha);
        case Measure::OddsRatio:
            if (HypergeometricMargins::Of(g).Single()) return {0.0, INFINITY};
            return RatioInterval(g, measure, static_cast<long double>(g.x1) * (g.n2 - g.x2),
                                 static_cast<long double>(g.x2) * (g.n1 - g.x1), halfAlpha);
        case Measure::RiskDifference: break;
    }
    return DifferenceInterval(g, halfAlpha);
}

}  // namespace brokval::stats
