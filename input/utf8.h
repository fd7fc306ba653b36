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
Utf8Step NextUtf8(std::string_view text);


// A character that would steer the terminal or the line instead of being
// shown: the C0 and C1 controls, DEL, and the bidirectional embeddings,
// overrides and isolates (U+202A–U+202E, U+2066–U+2069), which reorder what
// follows them on the line.
bool IsControlCharacter(char32_t codePoint);

}  // namespace brokval::input
