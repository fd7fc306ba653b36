#include "stats/decimal_complement.h"

#include <cctype>
#include <cstdint>

namespace brokval::stats {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Exponents beyond this make a number far outside the range of any
// floating-point type; they are refused rather than expanded.
constexpr std::int64_t kExponentLimit = 100000;

}  // namespace

std::optional<DecimalComplement> ReadUnitDecimal(std::string_view text) {
    std::string digits;
    std::int64_t fractionDigits = 0;
    std::size_t at = 0;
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
        if (at == text.size()) return std::nullopt;
        for (; at < text.size() && IsDigit(text[at]); ++at) {
            exponent = exponent * 10 + (text[at] - '0');
            if (exponent > kExponentLimit) return std::nullopt;
        }
        if (negative) exponent = -exponent;
    }
    if (at != text.size()) return std::nullopt;

    // value = digits * 10^-k with k = fractionDigits - exponent.
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return std::nullopt;  // zero
    digits.erase(0, first);
    const std::int64_t k = fractionDigits - exponent;
    if (static_cast<std::int64_t>(digits.size()) > k) return std::nullopt;  // 1 or more

    // 1 - value = (10^k - digits) * 10^-k: the digits padded to k places,
    // complemented to 9 and incremented.
    std::string complement(static_cast<std::size_t>(k) - digits.size(), '0');
    complement += digits;
    for (char& c : complement) c = static_cast<char>('9' - (c - '0'));
    for (std::size_t i = complement.size(); i-- > 0;) {
        if (complement[i] != '9') {
            ++complement[i];
            break;
        }
        complement[i] = '0';
    }
    const std::string scale = "e-" + std::to_string(k);
    return DecimalComplement{digits + scale, complement + scale};
}

}  // namespace brokval::stats
