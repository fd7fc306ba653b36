#include "planning/test_level.h"

#include <boost/math/special_functions/erf.hpp>
#include <charconv>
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

std::optional<long double> ParseAlpha(std::string_view text) {
    long double alpha = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, alpha, std::chars_format::general);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    if (!(alpha > 0.0L && alpha < 1.0L)) return std::nullopt;
    return alpha;
}

}  // namespace brokval::planning
