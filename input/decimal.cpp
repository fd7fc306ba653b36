#include "input/decimal.h"

#include <charconv>
#include <cmath>

namespace brokval::input {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<Decimal> ReadDecimal(std::string_view text) {
    Decimal decimal;
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') {
        decimal.negative = true;
        ++at;
    }
    std::string digits;
    std::int64_t fractionDigits = 0;
    bool point = false;
    for (; at < text.size() && (IsDigit(text[at]) || (text[at] == '.' && !point)); ++at) {
        if (text[at] == '.') {
            point = true;
        } else {
            digits += text[at];
            if (point) ++fractionDigits;
        }
    }
    if (digits.empty()) return std::nullopt;
    std::int64_t exponent = 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool negative = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
        if (at == text.size() || !IsDigit(text[at])) return std::nullopt;
        for (; at < text.size() && IsDigit(text[at]); ++at) {
            exponent = exponent * 10 + (text[at] - '0');
            if (exponent > kLargestDecimalExponent) return std::nullopt;  // checked per digit: no wrap
        }
        if (negative) exponent = -exponent;
    }
    if (at != text.size()) return std::nullopt;

    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return decimal;  // zero
    const std::size_t last = digits.find_last_not_of('0');
    decimal.digits = digits.substr(first, last + 1 - first);
    decimal.exponent = exponent - fractionDigits + static_cast<std::int64_t>(digits.size() - 1 - last);
    return decimal;
}

std::optional<UnitDecimal> WithComplement(const Decimal& decimal) {
    if (decimal.negative || decimal.isZero()) return std::nullopt;
    // value = digits 10^-k with k = -exponent; below 1 when digits has fewer than k places.
    const std::int64_t k = -decimal.exponent;
    if (static_cast<std::int64_t>(decimal.digits.size()) > k) return std::nullopt;

    // 1 - value = (10^k - digits) 10^-k: the digits padded to k places,
    // complemented to 9 and incremented.
    std::string complement(static_cast<std::size_t>(k) - decimal.digits.size(), '0');
    complement += decimal.digits;
    for (char& c : complement) c = static_cast<char>('9' - (c - '0'));
    for (std::size_t i = complement.size(); i-- > 0;) {
        if (complement[i] != '9') {
            ++complement[i];
            break;
        }
        complement[i] = '0';
    }
    const std::string scale = "e-" + std::to_string(k);
    return UnitDecimal{decimal.digits + scale, complement + scale};
}

std::optional<double> FiniteDouble(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace brokval::input
