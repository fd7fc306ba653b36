// Every message quotes the user's text one way: between single quotes, and
// nothing in it acts on the terminal or cuts the message short.
#include "input/quoted.h"

#include <gtest/gtest.h>

#include <string>

namespace brokval::input {
namespace {

TEST(QuotedTest, ControlCharactersAndBrokenBytesAreShownEscaped) {
    using namespace std::string_literals;
    const struct {
        std::string text;
        std::string quoted;
    } cases[] = {
        {"", "''"},
        {"abc", "'abc'"},
        {"4 0", "'4 0'"},
        {"it's \"x\"", "'it's \"x\"'"},      // the closing quote is the last byte
        {"\xc3\xa6" "bler \xe2\x82\xac", "'\xc3\xa6" "bler \xe2\x82\xac'"},  // UTF-8 stays as it is
        {"\x1b[2J", "'\\x1b[2J'"},           // an ESC sequence does not reach the terminal
        {"a\0b"s, "'a\\0b'"},                // nor does a NUL cut the message short
        {"\t\n\r", "'\\t\\n\\r'"},
        {"\x01\x1f\x7f", "'\\x01\\x1f\\x7f'"},
        {"\xc2\x85", "'\\u0085'"},           // NEL, a C1 control
        {"\xc2\x9b" "31m", "'\\u009b31m'"},  // CSI, a C1 control
        {"\xc2\xa0", "'\xc2\xa0'"},          // no-break space: printable
        {"\xe2\x80\xae" "abc", "'\\u202eabc'"},  // right-to-left override
        {"\xe2\x81\xa6\xe2\x81\xa9", "'\\u2066\\u2069'"},
        {"\xe2\x80\xa9", "'\xe2\x80\xa9'"},  // U+2029 is outside the bidirectional controls
        {"\xff", "'\\xff'"},                 // not UTF-8: the byte
        {"\x9b", "'\\x9b'"},                 // a lone continuation byte (CSI to an 8-bit terminal)
        {"\xc3", "'\\xc3'"},                 // a character cut short
        {"\xc0\xaf", "'\\xc0\\xaf'"},        // an overlong '/'
        {"\xed\xa0\x80", "'\\xed\\xa0\\x80'"},  // a surrogate
        {"\xf4\x90\x80\x80", "'\\xf4\\x90\\x80\\x80'"},  // beyond U+10FFFF
        {"\xf0\x9f\x98\x80", "'\xf0\x9f\x98\x80'"},
        {"a\\b", "'a\\\\b'"},                // so that "\x1b" typed out reads one way
        {"\\x1b", "'\\\\x1b'"},
    };
    for (const auto& c : cases) EXPECT_EQ(Quoted(c.text), c.quoted) << c.quoted;
}

}  // namespace
}  // namespace brokval::input
