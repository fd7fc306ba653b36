#include "pooling/chi_square_tail.h"

#include <boost/math/special_functions/gamma.hpp>
#include <cmath>

#include "stats/boost_policy.h"
#include "stats/two_groups.h"

namespace brokval::pooling {

double ChiSquareUpperTail(long double statistic, double degreesOfFreedom) {
    if (std::isnan(statistic)) return stats::kNotAvailable;
    if (statistic <= 0) return 1.0;
    // The regularised upper incomplete gamma keeps the digits of a tiny p.
    return static_cast<double>(boost::math::gamma_q(static_cast<long double>(degreesOfFreedom) / 2, statistic / 2,
                                                    stats::ExtendedQuietPolicy()));
}

}  // namespace brokval::pooling
