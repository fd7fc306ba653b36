#include "report/reading_number.h"

#include <cmath>
#include <cstdio>

namespace brokval {

std::string ReadingNumber(double value, int digits) {
    if (std::isnan(value)) return "NA";
    if (std::isinf(value)) return value > 0 ? "∞" : "-∞";
    // %#g keeps the trailing zeros; glibc rounds the double's exact binary
    // value, so the text is the column's value correctly rounded.
    char text[64];
    std::snprintf(text, sizeof text, "%#.*g", digits, value);
    std::string reading(text);
    // "1." for one digit: the point alone says nothing.
    if (const std::size_t point = reading.find('.');
        point != std::string::npos && (point + 1 == reading.size() || reading[point + 1] == 'e'))
        reading.erase(point, 1);
    return reading;
}

std::string ReadingPercent(double share, int digits) {
    if (std::isnan(share)) return "NA";
    return ReadingNumber(share * 100, digits) + "%";
}

std::string ReadingPValue(double p) {
    if (std::isnan(p)) return "NA";
    if (p < 0.001) return "< 0.001";
    char text[16];
    std::snprintf(text, sizeof text, "%.3f", p);
    return text;
}

}  // namespace brokval
