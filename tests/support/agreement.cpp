#include "support/agreement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace brokval::testing {

bool Tolerance::Holds(double value, double expected, double estimate) const {
    const double fromEstimateAllowed = fromEstimate > 0 ? fromEstimate * std::fabs(expected - estimate) : 0.0;
    if (onSmallerOfRatioAndInverse && expected > 1) {
        value = 1 / value;
        expected = 1 / expected;
    }
    const double allowed =
        std::max({relative * std::fabs(expected), absolute, fromEstimateAllowed, std::numeric_limits<double>::min()});
    return std::fabs(value - expected) <= allowed;
}

::testing::AssertionResult Agrees(const std::string& reference, double value, const Tolerance& tolerance,
                                  double estimate) {
    if (reference == "NA")
        return std::isnan(value) ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << value << " not NA";
    if (reference == "Inf" || reference == "-Inf") {
        const bool same = std::isinf(value) && (value > 0) == (reference == "Inf");
        return same ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << value << " not " << reference;
    }
    // strtod, unlike stod, reads a value in the subnormal range.
    const double expected = std::strtod(reference.c_str(), nullptr);
    if (tolerance.Holds(value, expected, estimate)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << value << " against " << reference << ", off by "
                                         << std::fabs(value - expected) / std::fabs(expected) << " relative";
}

}  // namespace brokval::testing
