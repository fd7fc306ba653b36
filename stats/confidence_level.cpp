#include "stats/confidence_level.h"

#include <boost/math/special_functions/erf.hpp>
#include <charconv>
#include <cmath>

#include "stats/boost_policy.h"

namespace brokval::stats {

namespace {

// An exact decimal text rounded once; 0 beyond the type's range.
template <typename Number>
Number Rounded(std::string_view decimal) {
    Number value = 0;
    std::from_chars(decimal.data(), decimal.data() + decimal.size(), value, std::chars_format::general);
    return value;
}

// P(|Z| <= z) = erf(z / sqrt 2) = level, so z = sqrt 2 erf^-1(level): no
// 1 - alpha/2 is formed, which would lose the digits of a small level. Above
// one half z is taken from alpha instead, which holds the digits there.
ConfidenceLevel Make(long double level, long double alpha) {
    const long double z = std::sqrt(2.0L) * (level <= 0.5L ? boost::math::erf_inv(level, QuietPolicy())
                                                           : boost::math::erfc_inv(alpha, QuietPolicy()));
    return {static_cast<double>(level), static_cast<double>(alpha), static_cast<double>(z)};
}

}  // namespace

ConfidenceLevel MakeConfidenceLevel(long double level) { return Make(level, 1.0L - level); }

ConfidenceLevel ConfidenceLevelOfDecimals(std::string_view level, std::string_view alpha) {
    ConfidenceLevel made = Make(Rounded<long double>(level), Rounded<long double>(alpha));
    // Each double rounded once from its decimal, not from the extended value.
    made.level = Rounded<double>(level);
    made.alpha = Rounded<double>(alpha);
    return made;
}

}  // namespace brokval::stats
