#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brokval::input {

// Beyond this a decimal exponent says only "far outside every floating-point
// type": such a text is refused rather than expanded into digits.
inline constexpr std::int64_t kLargestDecimalExponent = 100000;

// A decimal number exactly as written: value = -1^negative digits 10^exponent.
struct Decimal {
    bool negative = false;
    std::string digits;     // the significant digits, no leading or trailing zeros; empty for zero
    std::int64_t exponent = 0;

    bool isZero() const { return digits.empty(); }
};

// The one reader of decimal numbers (levels, alphas, proportions, ratios):
// an optional '-', digits with at most one point and at least one digit,
// then an optional exponent (e or E, an optional sign, at least one digit,
// at most kLargestDecimalExponent). No '+' in front, no blanks, no inf, nan
// or hexadecimal. Nothing for any other text.
std::optional<Decimal> ReadDecimal(std::string_view text);
// The same form, without the digits: for a reader that wants the double only.
bool IsDecimal(std::string_view text);

// A number strictly between 0 and 1 and its complement, both as exact
// decimal texts ("digits e-k"), so that each can be rounded once to any
// precision: neither is formed from the other after rounding.
struct UnitDecimal {
    std::string value;
    std::string complement;  // 1 - value, exactly
};

// Nothing when `decimal` is not strictly between 0 and 1.
std::optional<UnitDecimal> WithComplement(const Decimal& decimal);

// A decimal text rounded once to the nearest double, or nothing when it is
// outside the range of the normal and subnormal doubles (inf, nan and text
// that is not a number included).
std::optional<double> FiniteDouble(std::string_view text);

}  // namespace brokval::input
