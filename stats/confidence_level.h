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

// `level` strictly between 0 and 1; z to double precision. The level is taken
// in extended precision so that a decimal level is met as written: 0.95 gives
// z = 1.9599639845400543 (printed to 16 digits 1.959963984540054), the double
// nearest the quantile at exactly 0.975, and alpha = 0.05.
ConfidenceLevel MakeConfidenceLevel(long double level);

// Reads a level written as a decimal number ("0.95", "9.9e-1") in extended
// precision; nothing for a text that is not a whole number or not strictly
// between 0 and 1 as read.
std::optional<ConfidenceLevel> ParseConfidenceLevel(std::string_view text);

}  // namespace brokval::stats
