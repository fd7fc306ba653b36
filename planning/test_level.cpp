#include "planning/test_level.h"

#include <boost/math/special_functions/erf.hpp>
#include <charconv>
#include <cmath>

#include "stats/boost_policy.h"
#include "stats/decimal_complement.h"

namespace brokval::planning {

TestLevel MakeTestLevel(long double alpha, Alternative alternative) {
    // P(Z > z) = erfc(z / sqrt 2) / 2 = q, so z = sqrt 2 erfc^-1(2 q): a small
    // alpha keeps its digits, as no 1 - q is formed.
    const long double twiceTail = alternative == Alternative::TwoSided ? alpha : 2 * alpha;
    const long double z = std::sqrt(2.0L) * boost::math::erfc_inv(twiceTail, stats::ExtendedQuietPolicy());
    return {alpha, alternative, static_cast<double>(z)};
}

std::optional<long double> ParseAlpha(std::string_view text) {
    // The forms a confidence level takes, read once into extended precision.
    const std::optional<stats::DecimalComplement> decimal = stats::ReadUnitDecimal(text);
    if (!decimal) return std::nullopt;
    long double alpha = 0;
    const std::string& digits = decimal->value;
    const auto [stop, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), alpha, std::chars_format::general);
    if (error != std::errc() || stop != digits.data() + digits.size() || !(alpha > 0.0L)) return std::nullopt;
    return alpha;
}

}  // namespace brokval::planning
