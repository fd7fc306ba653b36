#include "planning/size_ratio.h"

#include <charconv>
#include <cmath>

namespace brokval::planning {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Beyond this a decimal exponent only says "far too large" or "below 1".
constexpr std::int64_t kExponentBound = 1'000'000;

}  // namespace

std::optional<SizeRatio> SizeRatio::Parse(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    if (!std::isfinite(value) || !(value > 0)) return std::nullopt;

    // from_chars took the whole text as digits, a point, digits and an
    // exponent: no sign (the value is positive), no inf or nan (finite).
    std::string digits;
    std::int64_t exponent = 0;
    std::size_t i = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) digits += text[i];
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && IsDigit(text[i]); ++i, --exponent) digits += text[i];
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negative = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        std::int64_t written = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i)
            written = std::min(kExponentBound, written * 10 + (text[i] - '0'));
        exponent += negative ? -written : written;
    }
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return std::nullopt;
    digits.erase(0, first);
    const std::size_t last = digits.find_last_not_of('0');
    exponent += static_cast<std::int64_t>(digits.size() - 1 - last);
    digits.erase(last + 1);
    return SizeRatio(std::move(digits), exponent, value);
}

std::optional<std::int64_t> SizeRatio::SecondGroupSize(std::int64_t n1, std::int64_t largest) const {
    // digits_ times n1, least significant digit first.
    std::string product;
    std::int64_t carry = 0;
    for (auto digit = digits_.rbegin(); digit != digits_.rend(); ++digit) {
        carry += (*digit - '0') * n1;
        product += static_cast<char>('0' + carry % 10);
        carry /= 10;
    }
    for (; carry > 0; carry /= 10) product += static_cast<char>('0' + carry % 10);

    // The integer part is the product without its -exponent_ lowest digits;
    // ceil adds one when any of those is not 0.
    const std::int64_t length = static_cast<std::int64_t>(product.size());
    if (exponent_ > 0 && length + exponent_ > 19) return std::nullopt;
    std::int64_t dropped = exponent_ < 0 ? std::min(-exponent_, length) : 0;
    bool fraction = false;
    for (std::int64_t i = 0; i < dropped; ++i) fraction = fraction || product[i] != '0';
    std::int64_t whole = 0;
    for (std::int64_t i = length - 1; i >= dropped; --i) {
        whole = whole * 10 + (product[i] - '0');
        if (whole > largest) return std::nullopt;
    }
    for (std::int64_t i = 0; i < exponent_; ++i) {
        whole *= 10;
        if (whole > largest) return std::nullopt;
    }
    if (fraction) ++whole;
    if (whole > largest) return std::nullopt;
    return whole;
}

}  // namespace brokval::planning
