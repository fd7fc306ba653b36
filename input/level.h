#pragma once

#include <string>
#include <string_view>

#include "input/read_result.h"
#include "stats/confidence_level.h"

namespace brokval::input {

// Why a text is not a confidence level or not a significance level.
enum class LevelError {
    NotBetweenZeroAndOne,  // not a decimal number, or not strictly inside (0, 1)
    TooCloseToOne,         // alpha (1 - L, or the alpha written) below kSmallestAlpha: z would not be finite
};

struct LevelProblem {
    LevelError kind = LevelError::NotBetweenZeroAndOne;
    std::string message;  // for a usage error: names the text, says what is wanted
};

// The smallest alpha either reader takes: the smallest normal double, as the
// message says it. Both readers hold alpha to this one limit.
inline constexpr std::string_view kSmallestAlphaText = "2.2250738585072014e-308";

// A confidence level written as a decimal number ("0.95", "9.9e-1", ".95"),
// met as written: alpha is the exact decimal 1 - L rounded once, so
// 0.9999999999999999999 has alpha 1e-19 although the level itself rounds to
// within 5e-20 of 1; z comes from alpha where the level is close to 1.
ReadResult<stats::ConfidenceLevel, LevelProblem> ReadConfidenceLevel(std::string_view text);

// A significance level alpha written the same way, rounded once to extended
// precision; it is at least kSmallestAlphaText, like the alpha of a level.
ReadResult<long double, LevelProblem> ReadSignificanceLevel(std::string_view text);

}  // namespace brokval::input
