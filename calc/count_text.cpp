#include "calc/count_text.h"

#include <charconv>
#include <limits>

namespace brokval {

namespace {

int DigitValue(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    return value < base ? value : -1;
}

}  // namespace

std::int32_t ReadCount(std::string_view text, std::int32_t missing) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;  // blanks only: a tab is not skipped

    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    int base = 10;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }

    if (i == text.size()) return missing;  // a sign or prefix without digits

    // The magnitude is kept in 64 bits and checked after every digit, so a
    // long run of digits cannot wrap into range.
    constexpr std::int64_t kLargestMagnitude = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i], base);
        if (digit < 0) return missing;
        magnitude = magnitude * base + digit;
        if (magnitude > kLargestMagnitude) return missing;
    }

    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max()) return missing;
    return static_cast<std::int32_t>(value);
}

std::string CountText(std::int32_t count) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, count);
    return std::string(buffer, result.ptr);
}

}  // namespace brokval
