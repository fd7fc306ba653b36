#include "input/quoted.h"

#include "input/utf8.h"

namespace brokval::input {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendHex(std::string& out, char32_t value, int digits) {
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHexDigits[(value >> shift) & 0xF];
}

void AppendEscaped(std::string& out, char32_t c) {
    switch (c) {
        case 0: out += "\\0"; return;
        case '\t': out += "\\t"; return;
        case '\n': out += "\\n"; return;
        case '\r': out += "\\r"; return;
        default: break;
    }
    if (c <= 0x7F) {
        out += "\\x";
        AppendHex(out, c, 2);
    } else {
        out += "\\u";
        AppendHex(out, c, 4);
    }
}

}  // namespace

std::string Quoted(std::string_view text) {
    std::string out = "'";
    out.reserve(text.size() + 2);
    while (!text.empty()) {
        const Utf8Step step = NextUtf8(text);
        if (!step.valid) {
            out += "\\x";
            AppendHex(out, static_cast<unsigned char>(text[0]), 2);
        } else if (step.codePoint == '\\') {
            out += "\\\\";
        } else if (IsControlCharacter(step.codePoint)) {
            AppendEscaped(out, step.codePoint);
        } else {
            out.append(text.substr(0, step.length));
        }
        text.remove_prefix(step.length);
    }
    return out + "'";
}

}  // namespace brokval::input
