#pragma once

#include <cstddef>
#include <string_view>

namespace brokval::input {

// One character of a UTF-8 text, or the byte that starts no character.
struct Utf8Step {
    char32_t codePoint = 0;  // when valid
    std::size_t length = 1;  // bytes taken: the character's, or 1 for an invalid byte
    bool valid = false;
};

// The character at the start of `text` (not empty). Valid only in the
// shortest form, outside the surrogates and at most U+10FFFF, as the
// standard asks: an overlong '/' (C0 AF) or a lone surrogate is no character.
Utf8Step NextMultiByteUtf8(std::string_view text);  // `text` starting with a byte from 0x80
inline Utf8Step NextUtf8(std::string_view text) {
    const unsigned char lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return {lead, 1, true};  // inline for the ASCII most text is
    return NextMultiByteUtf8(text);
}

// A character that would steer the terminal or the line instead of being
// shown: the C0 and C1 controls, DEL, and the bidirectional embeddings,
// overrides and isolates (U+202A–U+202E, U+2066–U+2069), which reorder what
// follows them on the line.
inline bool IsControlCharacter(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace brokval::input
