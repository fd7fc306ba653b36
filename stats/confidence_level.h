#pragma once

#include <string_view>

namespace brokval::stats {

// The confidence level of the intervals with the quantities derived from it.
// The level L and alpha = 1 - L are exact numbers strictly inside (0, 1);
// each is held as the double nearest it, so either may round to an end of
// the interval: a level written as 0.9999999999999999999 holds level 1 and
// alpha 1e-19, one written as 1e-17 level 1e-17 and alpha 1. So the level
// lies in [0, 1] and alpha in (0, 1]: a level read from a text has alpha at
// least the smallest normal double (input/level.h), and z is finite and not
// negative.
struct ConfidenceLevel {
    double level = 0.95;
    double alpha = 0.05;  // 1 - level, rounded on its own
    double z = 0;         // the standard normal quantile at 1 - alpha/2
};

// `level` strictly between 0 and 1, alpha = 1 - level in extended precision;
// z to double precision.
ConfidenceLevel MakeConfidenceLevel(long double level);

// The level of the exact decimal texts of L and 1 - L (digits with an
// exponent, both strictly inside (0, 1)), each rounded once: 0.95 gives
// z = 1.9599639845400543, the double nearest the quantile at exactly 0.975,
// and alpha = 0.05. Texts are read by input/level.h.
ConfidenceLevel ConfidenceLevelOfDecimals(std::string_view level, std::string_view alpha);

}  // namespace brokval::stats
