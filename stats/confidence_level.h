#pragma once

#include <optional>
#include <string_view>

namespace brokval::stats {

// The confidence level of the intervals with the quantities derived from it.
struct ConfidenceLevel {
    double level = 0.95;
    double alpha = 0.05;  // 1 - level
    double z = 0;         // the standard normal quantile at 1 - alpha/2
};

// `level` strictly between 0 and 1, alpha = 1 - level in extended precision;
// z to double precision.
ConfidenceLevel MakeConfidenceLevel(long double level);

// Why a text is not a level (or not a significance level alpha).
enum class LevelError {
    NotBetweenZeroAndOne,  // not a decimal number, or not strictly inside (0, 1)
    TooCloseToOne,         // 1 - L (for an alpha: L itself) below the smallest normal double
};

struct LevelParse {
    std::optional<ConfidenceLevel> level;
    LevelError error = LevelError::NotBetweenZeroAndOne;
};

// Reads a confidence level written as a decimal number ("0.95", "9.9e-1",
// ".95") and meets it as written: alpha is the exact decimal 1 - L rounded
// once, so 0.9999999999999999999 has alpha 1e-19 although the level itself
// rounds to within 5e-20 of 1; z comes from alpha where the level is close
// to 1. 0.95 gives z = 1.9599639845400543, the double nearest the quantile
// at exactly 0.975, and alpha = 0.05.
LevelParse ReadConfidenceLevel(std::string_view text);
// The same, nothing for either error.
std::optional<ConfidenceLevel> ParseConfidenceLevel(std::string_view text);

// Reads a significance level alpha the same way; the level is 1 - alpha.
LevelParse ReadSignificanceLevel(std::string_view text);

}  // namespace brokval::stats
