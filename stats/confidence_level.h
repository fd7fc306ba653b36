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

// `level` strictly between 0 and 1; z to double precision (0.95 gives
// 1.959963984540054).
ConfidenceLevel MakeConfidenceLevel(double level);

// Reads a level written as a decimal number ("0.95", "9.9e-1"); nothing for a
// text that is not a whole number or not strictly between 0 and 1.
std::optional<ConfidenceLevel> ParseConfidenceLevel(std::string_view text);

}  // namespace brokval::stats
