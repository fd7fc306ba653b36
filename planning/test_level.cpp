#include "planning/test_level.h"

#include <boost/math/special_functions/erf.hpp>
#include <cmath>

#include "stats/boost_policy.h"

namespace brokval::planning {

TestLevel MakeTestLevel(long double alpha, Alternative alternative) {
    stats::Hypothesis hypothesis;
    hypothesis.alternative = alternative;
    return MakeTestLevel(alpha, hypothesis);
}

TestLevel MakeTestLevel(long double alpha, const stats::Hypothesis& hypothesis) {
    TestLevel level;
    static_cast<stats::Hypothesis&>(level) = hypothesis;
    level.alpha = alpha;
    // P(Z > z) = erfc(z / sqrt 2) / 2 = q, so z = sqrt 2 erfc^-1(2 q): a small
    // alpha keeps its digits, as no 1 - q is formed.
    const long double twiceTail = level.twoSided() ? alpha : 2 * alpha;
    level.z = static_cast<double>(std::sqrt(2.0L) * boost::math::erfc_inv(twiceTail, stats::ExtendedQuietPolicy()));
    return level;
}

}  // namespace brokval::planning
