#include "stats/confidence_level.h"

#include <boost/math/special_functions/erf.hpp>
#include <charconv>
#include <cmath>

#include "stats/boost_policy.h"

namespace brokval::stats {

ConfidenceLevel MakeConfidenceLevel(long double level) {
    // P(|Z| <= z) = erf(z / sqrt 2) = level, so z = sqrt 2 erf^-1(level): no
    // 1 - alpha/2 is formed, which would lose the digits of a small level.
    const long double z =
        std::sqrt(2.0L) * boost::math::erf_inv(level, QuietPolicy());
    return {static_cast<double>(level), static_cast<double>(1.0L - level), static_cast<double>(z)};
}

std::optional<ConfidenceLevel> ParseConfidenceLevel(std::string_view text) {
    long double level = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, level, std::chars_format::general);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    if (!(level > 0.0L && level < 1.0L)) return std::nullopt;
    return MakeConfidenceLevel(level);
}

}  // namespace brokval::stats
