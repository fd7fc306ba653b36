// The one decimal reader of levels, alphas, proportions and ratios: its forms,
// its exact digits and its one exponent limit.
#include "input/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace brokval::input {
namespace {

TEST(DecimalTest, DigitsAndExponentAsWritten) {
    const struct {
        std::string text;
        bool negative;
        std::string digits;
        std::int64_t exponent;
    } cases[] = {
        {"0.95", false, "95", -2},
        {".95", false, "95", -2},
        {"95.", false, "95", 0},
        {"9.5e-1", false, "95", -2},
        {"9.5E+1", false, "95", 0},
        {"0.950000", false, "95", -2},
        {"00120", false, "12", 1},
        {"1500e-3", false, "15", -1},
        {"-0.1", true, "1", -1},
        {"0", false, "", 0},
        {"-0.000e5", true, "", 0},
        {"1e100000", false, "1", 100000},
        {"1e-100000", false, "1", -100000},
        {"0.001e-100000", false, "1", -100003},  // the limit is on the exponent written
    };
    for (const auto& c : cases) {
        const std::optional<Decimal> decimal = ReadDecimal(c.text);
        ASSERT_TRUE(decimal) << c.text;
        EXPECT_EQ(decimal->negative, c.negative) << c.text;
        EXPECT_EQ(decimal->digits, c.digits) << c.text;
        EXPECT_EQ(decimal->exponent, c.exponent) << c.text;
    }
}

TEST(DecimalTest, EveryOtherFormIsRefused) {
    for (const std::string text : {"", ".", "-", "-.", "+1", "+.5", "1.2.3", "1e", "1e+", "1e-", "e5", ".e5", "1ex",
                                   "1e5.0", " 1", "1 ", "1,5", "inf", "-inf", "nan", "0x10", "0x1p-1", "1_000",
                                   "--1", "1e100001", "1e-100001", "1e99999999999999999999", "0e100001"})
        EXPECT_FALSE(ReadDecimal(text)) << text;
}

// 1 - x exactly, in as many places as x has.
TEST(DecimalTest, ComplementOfANumberBetweenZeroAndOne) {
    const struct {
        std::string text;
        std::optional<std::string> value, complement;
    } cases[] = {
        {"0.95", "95e-2", "05e-2"},
        {"0.05", "5e-2", "95e-2"},
        {"0.5", "5e-1", "5e-1"},
        {"9999999999999999999e-19", "9999999999999999999e-19", "0000000000000000001e-19"},
        {"1e-5", "1e-5", "99999e-5"},
        {"0", std::nullopt, std::nullopt},
        {"1", std::nullopt, std::nullopt},
        {"1.0", std::nullopt, std::nullopt},
        {"-0.5", std::nullopt, std::nullopt},
        {"10e-1", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<UnitDecimal> unit = WithComplement(*ReadDecimal(c.text));
        ASSERT_EQ(unit.has_value(), c.value.has_value()) << c.text;
        if (!unit) continue;
        EXPECT_EQ(unit->value, *c.value) << c.text;
        EXPECT_EQ(unit->complement, *c.complement) << c.text;
    }
}

TEST(DecimalTest, FiniteDoubleIsTheNearestDoubleWithinRange) {
    EXPECT_EQ(FiniteDouble("0.1"), 0.1);
    EXPECT_EQ(FiniteDouble("-0.5"), -0.5);
    EXPECT_EQ(FiniteDouble("1.7976931348623157e308"), 1.7976931348623157e308);
    for (const char* text : {"1e309", "1e-400", "inf", "nan", "", "0.5x"}) EXPECT_FALSE(FiniteDouble(text)) << text;
}

}  // namespace
}  // namespace brokval::input
