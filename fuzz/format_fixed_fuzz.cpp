// The fixed-point formatter on any double, width and precision, against the
// same extended product rounded by nearbyintl and printed by snprintf (glibc
// prints an integral long double with every digit exact, however large).
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "calc/fixed_point.h"
#include "calc/fpu_environment.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"

namespace {

std::string Padded(std::string text, int width) {
    if (width > 0 && static_cast<std::size_t>(width) > text.size()) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string Expected(double value, int width, int precision) {
    const int p = precision < 0 ? 0 : precision > 27 ? 27 : precision;
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return Padded(std::signbit(value) ? "-NAN" : "+NAN", width);
    if (std::isinf(value)) return Padded(std::signbit(value) ? "-INF" : "+INF", width);

    long double scale = 1;  // every power of ten up to 10^27 is exact in 64 bits
    for (int i = 0; i < p; ++i) scale *= 10;
    const long double product = std::fabs(static_cast<long double>(value) * scale);
    char digits[5000];
    std::snprintf(digits, sizeof digits, "%.0Lf", std::nearbyintl(product));
    std::string text = digits;
    if (text.size() < static_cast<std::size_t>(p) + 1) text.insert(0, p + 1 - text.size(), '0');
    if (p > 0) text.insert(text.size() - p, ".");
    return Padded(sign + text, width);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    brokval::UseExtendedPrecisionArithmetic();
    FUZZ_CHECK(std::fegetround() == FE_TONEAREST);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto value = brokval::fuzz::Take<double>(data, size);
    const int width = brokval::fuzz::Take<std::int8_t>(data, size);
    const int precision = brokval::fuzz::Take<std::int8_t>(data, size);

    const std::string expected = Expected(value, width, precision);
    const std::string text = brokval::FormatFixed(value, width, precision);
    if (text != expected) {
        std::fprintf(stderr, "value %a width %d precision %d: got \"%s\", expected \"%s\"\n", value, width,
                     precision, text.c_str(), expected.c_str());
    }
    FUZZ_CHECK(text == expected);
    // Appending writes the same text after what is there.
    std::string appended = "x";
    brokval::AppendFixed(appended, value, width, precision);
    FUZZ_CHECK(appended == "x" + text);
    return 0;
}
