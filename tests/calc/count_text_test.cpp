#include "calc/count_text.h"

#include <gtest/gtest.h>

#include <string>

namespace brokval {
namespace {

struct TextCase {
    std::string text;
    std::int32_t count;
};

class ReadCountTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ReadCountTest, ReadsTheCountTheTextDenotes) {
    EXPECT_EQ(ReadCount(GetParam().text), GetParam().count) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Accepted, ReadCountTest,
                         ::testing::Values(TextCase{"12", 12}, TextCase{"   12", 12}, TextCase{"+12", 12},
                                           TextCase{"00012", 12}, TextCase{"0", 0}, TextCase{"-0", 0},
                                           TextCase{"+0", 0}, TextCase{"2147483647", 2147483647},
                                           TextCase{"-5", -5}, TextCase{"-2147483648", INT32_MIN},
                                           TextCase{"$1F", 31}, TextCase{"x1f", 31}, TextCase{"X1F", 31},
                                           TextCase{"0x1F", 31}, TextCase{"0X1f", 31}, TextCase{"-$10", -16},
                                           TextCase{"  +0x10", 16}, TextCase{"$7FFFFFFF", 2147483647},
                                           TextCase{"0000000000000000000012", 12}));

// Everything here is a missing count, so it must read as the default.
INSTANTIATE_TEST_SUITE_P(Missing, ReadCountTest,
                         ::testing::Values(TextCase{"", -1}, TextCase{"   ", -1}, TextCase{"12 ", -1},
                                           TextCase{"\t12", -1}, TextCase{"1.5", -1}, TextCase{"1e3", -1},
                                           TextCase{"abc", -1}, TextCase{"2147483648", -1},
                                           TextCase{"99999999999999999999", -1}, TextCase{"-2147483649", -1},
                                           TextCase{"$80000000", -1}, TextCase{"0xFFFFFFFF", -1},
                                           TextCase{"+", -1}, TextCase{"-", -1}, TextCase{"$", -1},
                                           TextCase{"0x", -1}, TextCase{"+ 12", -1}, TextCase{"--1", -1},
                                           TextCase{"1,000", -1}, TextCase{"12abc", -1}, TextCase{"$1G", -1},
                                           TextCase{"x", -1}, TextCase{"\xC2\xA0" "12", -1},
                                           TextCase{std::string("12\0", 3), -1}));

TEST(ReadCountTest, UsesTheGivenDefault) { EXPECT_EQ(ReadCount("abc", 7), 7); }

TEST(CountTextTest, WritesPlainDecimalDigits) {
    EXPECT_EQ(CountText(0), "0");
    EXPECT_EQ(CountText(100), "100");
    EXPECT_EQ(CountText(2147483647), "2147483647");
}

}  // namespace
}  // namespace brokval
