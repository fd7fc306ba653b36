#pragma once

#include <boost/math/policies/policy.hpp>

namespace brokval::stats {

// Special functions report trouble through their return value (NaN or an
// infinity, which the caller turns into NA) rather than by throwing. Double
// arguments are worked in double: the beta quantile in long double would
// cost three times as much for digits beyond those asked for.
using QuietPolicy = boost::math::policies::policy<
    boost::math::policies::promote_double<false>,
    boost::math::policies::domain_error<boost::math::policies::ignore_error>,
    boost::math::policies::pole_error<boost::math::policies::ignore_error>,
    boost::math::policies::overflow_error<boost::math::policies::ignore_error>,
    boost::math::policies::evaluation_error<boost::math::policies::ignore_error>,
    boost::math::policies::rounding_error<boost::math::policies::ignore_error>>;

}  // namespace brokval::stats
