#pragma once

#include <string>

namespace brokval {

// How many significant digits the report's numbers keep (--digits): as many
// as a person reads, and at 17 every double as it is.
inline constexpr int kReadingDigits = 4;
inline constexpr int kMostReadingDigits = 17;

// A value rounded to `digits` significant digits for a person: trailing
// zeros kept, so that every number shows its precision ("1.000", "0.06558");
// an exponent only outside 0.0001 to 10^digits; NA for an undefined value,
// "∞" and "-∞" for the infinite ones.
std::string ReadingNumber(double value, int digits);

// A share in percent, the share's digits: 0.1791 is "17.91%".
std::string ReadingPercent(double share, int digits);

// A p value to three decimals, "< 0.001" below that, NA when undefined.
std::string ReadingPValue(double p);

}  // namespace brokval
