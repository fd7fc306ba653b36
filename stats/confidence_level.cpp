#include "stats/confidence_level.h"

#include <boost/math/special_functions/erf.hpp>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>

#include "stats/boost_policy.h"
#include "stats/decimal_complement.h"

namespace brokval::stats {

namespace {

template <typename Number>
Number Rounded(const std::string& decimal) {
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

// `level` and `alpha` the exact decimal texts of L and 1 - L.
LevelParse FromDecimals(const std::string& level, const std::string& alpha) {
    ConfidenceLevel made = Make(Rounded<long double>(level), Rounded<long double>(alpha));
    // Each double rounded once from its decimal, not from the extended value.
    made.level = Rounded<double>(level);
    made.alpha = Rounded<double>(alpha);
    if (made.alpha < DBL_MIN) return {std::nullopt, LevelError::TooCloseToOne};
    return {made, {}};
}

}  // namespace

ConfidenceLevel MakeConfidenceLevel(long double level) { return Make(level, 1.0L - level); }

LevelParse ReadConfidenceLevel(std::string_view text) {
    const std::optional<DecimalComplement> decimal = ReadUnitDecimal(text);
    if (!decimal) return {};
    return FromDecimals(decimal->value, decimal->complement);
}

std::optional<ConfidenceLevel> ParseConfidenceLevel(std::string_view text) { return ReadConfidenceLevel(text).level; }

LevelParse ReadSignificanceLevel(std::string_view text) {
    const std::optional<DecimalComplement> decimal = ReadUnitDecimal(text);
    if (!decimal) return {};
    return FromDecimals(decimal->complement, decimal->value);
}

}  // namespace brokval::stats
