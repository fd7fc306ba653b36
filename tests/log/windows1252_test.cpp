#include "log/windows1252.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>

namespace brokval {
namespace {

std::string Utf8Of(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// The C library's own Windows-1252 converter, as an independent table.
std::optional<unsigned char> Cp1252ByIconv(iconv_t cd, char32_t c) {
    std::string in = Utf8Of(c);
    char out[8];
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out;
    std::size_t outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return std::nullopt;
    if (outPtr - out != 1) return std::nullopt;
    return static_cast<unsigned char>(out[0]);
}

TEST(Windows1252Byte, AgreesWithTheCLibraryOnTheBasicPlane) {
    iconv_t cd = iconv_open("CP1252", "UTF-8");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << "the C library has no CP1252 converter";
    int mapped = 0;
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const auto ours = Windows1252Byte(c);
        ASSERT_EQ(ours, Cp1252ByIconv(cd, c)) << "U+" << std::hex << static_cast<unsigned>(c);
        mapped += ours.has_value();
    }
    iconv_close(cd);
    EXPECT_EQ(mapped, 251);  // 256 bytes, five of them unassigned
    EXPECT_EQ(Windows1252Byte(0x1F600), std::nullopt);
    EXPECT_EQ(Windows1252Byte(0x10FFFF), std::nullopt);
}

TEST(Utf8ToWindows1252, Characters) {
    const struct {
        const char* name;
        std::string utf8;
        std::string bytes;
    } cases[] = {
        {"ascii and controls", std::string("a\tb \n~\x7F\0z", 9), std::string("a\tb \n~\x7F\0z", 9)},
        {"danish letters", "æøåÆØÅ", "\xE6\xF8\xE5\xC6\xD8\xC5"},
        {"no-break space", "1\u00A0000", "1\xA0" "000"},
        {"euro and quotes", "€ „x“ – …", "\x80 \x84x\x93 \x96 \x85"},
        {"outside the code page", "✓ ā 😀", "? ? ?"},
        {"C1 controls", "\u0081\u0080", "??"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToWindows1252(c.utf8), c.bytes) << c.name;
}

TEST(Utf8ToWindows1252, OneQuestionMarkPerIllFormedSequence) {
    const struct {
        const char* name;
        std::string utf8;
        std::string bytes;
    } cases[] = {
        {"stray continuation bytes", "a\x80\xBF" "b", "a??b"},
        {"bytes never used", "\xC0\xC1\xF5\xFF", "????"},
        {"truncated at the end", "a\xC3", "a?"},
        {"truncated by ASCII", "\xE2\x82x", "?x"},
        {"truncated four-byte", "\xF0\x9F\x98!", "?!"},
        {"truncated by a new lead", "\xE2\xC3\xA6", "?\xE6"},
        {"overlong", "\xC0\xAF\xE0\x80\xAF", "?????"},
        {"surrogate", "\xED\xA0\x80", "???"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "????"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToWindows1252(c.utf8), c.bytes) << c.name;
}

}  // namespace
}  // namespace brokval
