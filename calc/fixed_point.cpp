#include "calc/fixed_point.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace brokval {

namespace {

using Extended = long double;

// 10^0 .. 10^27 are all exact in the 64-bit significand.
constexpr Extended kPowersOfTen[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                     1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
                                     1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
constexpr int kMaxPrecision = 27;
constexpr Extended kTwoToThe63 = 9223372036854775808.0L;

void AppendPadded(std::string& out, int width, std::size_t length) {
    if (width > 0 && static_cast<std::size_t>(width) > length) out.append(static_cast<std::size_t>(width) - length, ' ');
}

// Nearest integer, ties to even, of a non-negative value below 2^63: adding
// 2^63 leaves an ulp of exactly 1, so the addition itself does the rounding.
Extended RoundHalfEven(Extended magnitude) { return (magnitude + kTwoToThe63) - kTwoToThe63; }

// The decimal digits of the rounded magnitude, every one of them exact.
std::size_t IntegerDigits(Extended magnitude, char* digits, std::size_t capacity) {
    if (magnitude < kTwoToThe63) {
        const auto n = static_cast<std::uint64_t>(RoundHalfEven(magnitude));
        return static_cast<std::size_t>(std::to_chars(digits, digits + capacity, n).ptr - digits);
    }
    // From 2^63 on the ulp is at least 1: the value is already an integer,
    // with finitely many digits, written out exactly.
    return static_cast<std::size_t>(
        std::to_chars(digits, digits + capacity, magnitude, std::chars_format::fixed, 0).ptr - digits);
}

}  // namespace

void AppendFixed(std::string& out, double value, int width, int precision) {
    if (precision < 0) precision = 0;
    if (precision > kMaxPrecision) precision = kMaxPrecision;
    const bool negative = std::signbit(value);

    if (std::isnan(value) || std::isinf(value)) {
        AppendPadded(out, width, 4);
        out += negative ? '-' : '+';
        out += std::isnan(value) ? "NAN" : "INF";
        return;
    }

    // The product is rounded to the extended format before it is rounded to
    // an integer: that double rounding is what decides the last digit.
    const Extended scaled = static_cast<Extended>(value) * kPowersOfTen[precision];
    char digits[400];  // the largest product, below 2^1024 x 10^27, has 336
    std::size_t length = IntegerDigits(std::fabs(scaled), digits, sizeof digits);

    const std::size_t p = static_cast<std::size_t>(precision);
    const std::size_t leadingZeros = length <= p ? p + 1 - length : 0;  // "0.000123"
    const std::size_t integerDigits = length + leadingZeros - p;
    const std::size_t total = (negative ? 1 : 0) + length + leadingZeros + (p > 0 ? 1 : 0);

    AppendPadded(out, width, total);
    if (negative) out += '-';
    std::size_t next = 0;
    std::size_t written = 0;
    auto put = [&](std::size_t count) {
        for (std::size_t i = 0; i < count; ++i, ++written) out += written < leadingZeros ? '0' : digits[next++];
    };
    put(integerDigits);
    if (p > 0) {
        out += '.';
        put(p);
    }
}

std::string FormatFixed(double value, int width, int precision) {
    std::string text;
    AppendFixed(text, value, width, precision);
    return text;
}

}  // namespace brokval
