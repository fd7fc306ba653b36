#include "calc/fixed_point.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <random>
#include <string>

namespace brokval {
namespace {

double Bits(std::uint64_t bits) { return std::bit_cast<double>(bits); }
constexpr double kInf = std::numeric_limits<double>::infinity();

struct FormatCase {
    double value;
    int width;
    int precision;
    const char* text;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << std::hexfloat << c.value << ", " << c.width << ", " << c.precision;
}

class FormatFixedTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatFixedTest, GivesTheText) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatFixed(c.value, c.width, c.precision), c.text) << std::hexfloat << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, FormatFixedTest,
    ::testing::Values(FormatCase{0.4, 8, 6, "0.400000"}, FormatCase{0.0960199979, 8, 6, "0.096020"},
                      FormatCase{-0.0322092281, 8, 6, "-0.032209"}, FormatCase{0.0, 8, 6, "0.000000"},
                      FormatCase{1.0, 8, 6, "1.000000"}, FormatCase{0.2108185106, 6, 3, " 0.211"},
                      FormatCase{-0.2108185106, 6, 3, "-0.211"}, FormatCase{12.5, 6, 3, "12.500"},
                      FormatCase{-1234.5678, 6, 3, "-1234.568"}, FormatCase{123456.0, 8, 6, "123456.000000"},
                      FormatCase{0.0000004, 8, 6, "0.000000"}, FormatCase{0.0000006, 8, 6, "0.000001"},
                      FormatCase{0.25, 0, 1, "0.2"}, FormatCase{0.75, 0, 1, "0.8"}, FormatCase{2.5, 0, 0, "2"},
                      FormatCase{3.5, 0, 0, "4"}, FormatCase{0.4, 0, 6, "0.400000"}, FormatCase{7.0, 3, 0, "  7"},
                      // A tiny negative value keeps its sign, as printf does.
                      FormatCase{-1e-9, 8, 6, "-0.000000"}, FormatCase{-0.0, 6, 3, "-0.000"}));

INSTANTIATE_TEST_SUITE_P(
    InfinitiesAndNaNs, FormatFixedTest,
    ::testing::Values(FormatCase{kInf, 8, 6, "    +INF"}, FormatCase{-kInf, 8, 6, "    -INF"},
                      FormatCase{kInf, 6, 3, "  +INF"}, FormatCase{-kInf, 6, 3, "  -INF"},
                      FormatCase{Bits(0xFFF8000000000000), 8, 6, "    -NAN"},
                      FormatCase{Bits(0x7FF8002000000000), 8, 6, "    +NAN"},
                      FormatCase{Bits(0xFFF8000000000000), 6, 3, "  -NAN"},
                      FormatCase{Bits(0x7FF0000000000001), 0, 6, "+NAN"}, FormatCase{kInf, 2, 6, "+INF"}));

// Values a hair from a tie after six decimals. The product with 10^6 rounded to
// the extended format lands exactly on the tie, which then goes to the even
// digit; printf, rounding the exact binary value, goes the other way.
INSTANTIATE_TEST_SUITE_P(
    ExtendedProductDecidesTies, FormatFixedTest,
    ::testing::Values(FormatCase{0x1.093532e7b3d8ep-7, 8, 6, "0.008094"},   // printf: 0.008093
                      FormatCase{0x1.fb65668c26139p-7, 8, 6, "0.015484"},   // printf: 0.015485
                      FormatCase{-0x1.fb65668c26139p-7, 8, 6, "-0.015484"},  // printf: -0.015485
                      FormatCase{0x1.893532e7b3d8ep-6, 8, 6, "0.024000"},   // printf: 0.023999
                      FormatCase{0x1.926a65cf67b1cp-6, 8, 6, "0.024562"}));  // printf: 0.024561

// From 2^63 on the extended product is an integer and every digit of it is
// written; the expectations are the exact integers, worked out with rational
// arithmetic apart from this code.
INSTANTIATE_TEST_SUITE_P(
    ExactDigitsOfHugeValues, FormatFixedTest,
    ::testing::Values(
        FormatCase{0x1p63, 0, 0, "9223372036854775808"}, FormatCase{0x1p64, 0, 0, "18446744073709551616"},
        FormatCase{-0x1p64, 24, 0, "   -18446744073709551616"},
        FormatCase{0x1.0000bf556c6dp+367, 0, 0,
                   "300616878903982968342508033032565214595948578917719204738087204085275094277881878335827144815509"
                   "633830016253952"},
        // The product with 10^6 needs 81 bits; the digits are those of its
        // rounding to the extended format, as for small values.
        FormatCase{0x1.23456789abcdfp+60, 0, 6, "1311768467463790336.016384"},
        FormatCase{123456789012345.67, 0, 27, "123456789012345.671873698844333304566513664"},
        FormatCase{1.7976931348623157e308, 0, 0,
                   "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766"
                   "878171540458953514382464234321326889464182768467546703537516986049910576551282076245490090389328"
                   "944075868508455133942304583236903222948165808559332123348274797826204144723168738177180919299881"
                   "250404026184124858368"},
        // Precisions beyond 27 are taken as 27.
        FormatCase{0.5, 0, 30, "0.500000000000000000000000000"}));

TEST(FormatFixedTest, HugeValuesAreNeverCut) {
    const std::string text = FormatFixed(1e300, 6, 3);
    ASSERT_EQ(text.size(), 301u + 4u);
    EXPECT_EQ(text.substr(0, 2), "10");
    EXPECT_EQ(text.substr(text.size() - 4), ".000");
    EXPECT_EQ(FormatFixed(-123456789012345.0, 6, 3), "-123456789012345.000");
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::max(), 0, 6).size(), 309u + 7u);
}

TEST(FormatFixedTest, AppendsWithoutTouchingWhatIsThere) {
    std::string out = "p=";
    AppendFixed(out, 0.5, 9, 6);
    EXPECT_EQ(out, "p= 0.500000");
}

// The digits against an independent route to the same rule: the extended
// product rounded with the FPU's own nearest-even and printed exactly by
// printf (an integer in long double prints exactly).
TEST(FormatFixedTest, DigitsAreTheRoundedExtendedProduct) {
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> spread(-12.0, 12.0);
    for (int i = 0; i < 200000; ++i) {
        const double value = i % 2 ? spread(random) : std::ldexp(spread(random), -(i % 40));
        for (int precision : {3, 6}) {
            const long double scaled = static_cast<long double>(value) * (precision == 3 ? 1e3L : 1e6L);
            char digits[64];
            std::snprintf(digits, sizeof digits, "%.0Lf", std::nearbyint(std::fabs(scaled)));
            std::string expected = digits;
            if (expected.size() <= static_cast<std::size_t>(precision))
                expected.insert(0, precision + 1 - expected.size(), '0');
            expected.insert(expected.size() - precision, ".");
            if (std::signbit(value)) expected.insert(0, "-");
            ASSERT_EQ(FormatFixed(value, 0, precision), expected) << std::hexfloat << value;
        }
    }
}

// The same independent route for magnitudes whose extended product reaches
// 2^63 and beyond, at every precision.
TEST(FormatFixedTest, HugeDigitsAreThoseOfTheExtendedProduct) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> significand(1.0, 2.0);
    for (int i = 0; i < 20000; ++i) {
        const int precision = i % 28;
        const double value = std::ldexp(i % 3 ? significand(random) : -significand(random), 40 + i % 984);
        long double scale = 1;  // every power of ten up to 10^27 is exact
        for (int k = 0; k < precision; ++k) scale *= 10;
        const long double scaled = static_cast<long double>(value) * scale;
        char digits[512];
        std::snprintf(digits, sizeof digits, "%.0Lf", std::nearbyint(std::fabs(scaled)));
        std::string expected = digits;
        if (precision > 0) expected.insert(expected.size() - precision, ".");
        if (value < 0) expected.insert(0, "-");
        ASSERT_EQ(FormatFixed(value, 0, precision), expected) << std::hexfloat << value << " " << precision;
    }
}

}  // namespace
}  // namespace brokval
