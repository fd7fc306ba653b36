#include "planning/test_level.h"

#include <boost/math/special_functions/erf.hpp>
#include <cmath>

#include "stats/boost_policy.h"

namespace brokval::planning {

TestLevel MakeTestLevel(long double alpha, Alternative alternative) {
    // P(Z > z) = erfc(z / sqrt 2) / 2 = q, so z = sqrt 2 erfc^-1(2 q): a small
    // alpha keeps its digits, as no 1 - q is formed.
    const long double twiceTail = alternative == Alternative::TwoSided ? alpha : 2 * alpha;
    const long double z = std::sqrt(2.0L) * boost::math::erfc_inv(twiceTail, stats::ExtendedQuietPolicy());
    return {alpha, alternative, static_cast<double>(z)};
}

}  // namespace brokval::planning
