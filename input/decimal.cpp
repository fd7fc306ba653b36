#include "input/decimal.h"

#include <charconv>
#include <cmath>

namespace brokval::input {

namespace {

bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// Where the parts of a decimal text are, found without copying it: every
// planning field passes here.
struct DecimalForm {
    bool negative = false;
    std::string_view mantissa;  // digits with at most one point, at least one digit
    std::int64_t exponent = 0;  // as written after e or E
};

bool Scan(std::string_view text, DecimalForm& form) {
    const char* at = text.data();
    const char* const end = at + text.size();
    if (at != end && *at == '-') {
        form.negative = true;
        ++at;
    }
    const char* const start = at;
    bool point = false;
    bool digit = false;
    for (; at != end; ++at) {
        if (IsDigit(*at))
            digit = true;
        else if (*at == '.' && !point)
            point = true;
        else
            break;
    }
    if (!digit) return false;
    form.mantissa = std::string_view(start, static_cast<std::size_t>(at - start));
    if (at != end && (*at == 'e' || *at == 'E')) {
        ++at;
        bool negative = false;
        if (at != end && (*at == '+' || *at == '-')) negative = *at++ == '-';
        if (at == end || !IsDigit(*at)) return false;
        std::int64_t exponent = 0;
        for (; at != end && IsDigit(*at); ++at) {
            exponent = exponent * 10 + (*at - '0');
            if (exponent > kLargestDecimalExponent) return false;  // checked per digit: no wrap
        }
        form.exponent = negative ? -exponent : exponent;
    }
    return at == end;
}

}  // namespace

bool IsDecimal(std::string_view text) {
    DecimalForm form;
    return Scan(text, form);
}

std::optional<Decimal> ReadDecimal(std::string_view text) {
    DecimalForm form;
    if (!Scan(text, form)) return std::nullopt;
    Decimal decimal;
    decimal.negative = form.negative;
    std::string digits;
    std::int64_t fractionDigits = 0;
    bool point = false;
    for (char c : form.mantissa) {
        if (c == '.') {
            point = true;
            continue;
        }
        digits += c;
        fractionDigits += point;
    }
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return decimal;  // zero
    const std::size_t last = digits.find_last_not_of('0');
    decimal.digits = digits.substr(first, last + 1 - first);
    decimal.exponent = form.exponent - fractionDigits + static_cast<std::int64_t>(digits.size() - 1 - last);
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
