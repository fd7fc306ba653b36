// Any bytes converted from UTF-8 to Windows-1252, against a decoder written
// from the table of well-formed UTF-8 byte sequences and glibc's iconv for
// the code page: each well-formed character becomes its byte or "?", each
// maximal ill-formed subpart one "?".
#include <iconv.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "fuzz/fuzz_check.h"
#include "log/windows1252.h"

namespace {

// The well-formed sequences: the lead byte's range, and the range of the
// second byte; every later byte is 80..BF.
struct SequenceForm {
    unsigned char leadLow, leadHigh;
    int length;
    unsigned char secondLow, secondHigh;
};
constexpr SequenceForm kForms[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

char CodePageByte(char32_t codePoint) {
    static std::unordered_map<char32_t, char> known;
    if (const auto it = known.find(codePoint); it != known.end()) return it->second;
    static const iconv_t converter = iconv_open("CP1252", "UTF-32LE");
    FUZZ_CHECK(converter != reinterpret_cast<iconv_t>(-1));
    char in[4] = {static_cast<char>(codePoint & 0xFF), static_cast<char>((codePoint >> 8) & 0xFF),
                  static_cast<char>((codePoint >> 16) & 0xFF), static_cast<char>(codePoint >> 24)};
    char out[8];
    char* inPointer = in;
    char* outPointer = out;
    std::size_t inLeft = sizeof in;
    std::size_t outLeft = sizeof out;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    const std::size_t result = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    const char byte = result == static_cast<std::size_t>(-1) || outPointer - out != 1 ? '?' : out[0];
    known.emplace(codePoint, byte);
    return byte;
}

std::string Reference(std::string_view bytes) {
    std::string out;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        const SequenceForm* form = nullptr;
        for (const SequenceForm& f : kForms) {
            if (lead >= f.leadLow && lead <= f.leadHigh) form = &f;
        }
        if (form == nullptr) {
            out += '?';
            ++i;
            continue;
        }
        std::size_t taken = 1;
        char32_t codePoint = lead & (0x7F >> form->length);
        while (taken < static_cast<std::size_t>(form->length) && i + taken < bytes.size()) {
            const auto byte = static_cast<unsigned char>(bytes[i + taken]);
            const unsigned char low = taken == 1 ? form->secondLow : 0x80;
            const unsigned char high = taken == 1 ? form->secondHigh : 0xBF;
            if (byte < low || byte > high) break;
            codePoint = codePoint << 6 | (byte & 0x3F);
            ++taken;
        }
        out += taken == static_cast<std::size_t>(form->length) ? CodePageByte(codePoint) : '?';
        i += taken;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string converted = brokval::Utf8ToWindows1252(bytes);
    FUZZ_CHECK(converted.size() <= bytes.size());
    FUZZ_CHECK(converted == Reference(bytes));
    return 0;
}
