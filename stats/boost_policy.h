#pragma once

#include <boost/math/policies/policy.hpp>

namespace brokval::stats {

// Special functions report trouble through their return value (NaN or an
// infinity, which the caller turns into NA) rather than by throwing.
template <bool inLongDouble>
using QuietPolicyWorkedIn = boost::math::policies::policy<
    boost::math::policies::promote_double<inLongDouble>,
    boost::math::policies::domain_error<boost::math::policies::ignore_error>,
    boost::math::policies::pole_error<boost::math::policies::ignore_error>,
    boost::math::policies::overflow_error<boost::math::policies::ignore_error>,
    boost::math::policies::evaluation_error<boost::math::policies::ignore_error>,
    boost::math::policies::rounding_error<boost::math::policies::ignore_error>>;

// Double arguments worked in double: the beta quantile in long double costs
// three times as much, for digits that only large counts need.
using QuietPolicy = QuietPolicyWorkedIn<false>;
using ExtendedQuietPolicy = QuietPolicyWorkedIn<true>;

}  // namespace brokval::stats
