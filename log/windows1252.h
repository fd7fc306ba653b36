#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brokval {

// The saved log is 8-bit text in Windows-1252 (the Western European code page),
// so Danish letters typed in the log become single bytes.

// The Windows-1252 byte of a Unicode code point, or nothing when the code page
// has no such character (also for the five unassigned bytes 0x81, 0x8D, 0x8F,
// 0x90 and 0x9D: their C1 control characters are not taken as theirs).
std::optional<unsigned char> Windows1252Byte(char32_t codePoint);

// Converts UTF-8 text to Windows-1252. A character the code page lacks becomes
// "?", and so does each ill-formed UTF-8 sequence (one "?" per maximal ill-formed
// subpart, the usual way of replacing bad input).
std::string Utf8ToWindows1252(std::string_view utf8);

}  // namespace brokval
