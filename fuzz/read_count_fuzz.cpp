// Any text read as a count: the result agrees with a reading of the same rule
// built on std::from_chars, for two different "missing" values, and every
// count read back from its own written form is itself.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "calc/count_text.h"
#include "fuzz/fuzz_check.h"

namespace {

std::optional<std::int32_t> ReferenceCount(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::nullopt;
    text.remove_prefix(start);
    bool negative = false;
    if (text.starts_with('+') || text.starts_with('-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
        base = 16;
        text.remove_prefix(1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    constexpr std::uint64_t kLimit = std::uint64_t{1} << 31;
    if (magnitude > (negative ? kLimit : kLimit - 1)) return std::nullopt;
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                              : static_cast<std::int64_t>(magnitude));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> expected = ReferenceCount(text);
    FUZZ_CHECK(brokval::ReadCount(text) == expected.value_or(-1));
    FUZZ_CHECK(brokval::ReadCount(text, 7) == expected.value_or(7));
    if (expected) FUZZ_CHECK(brokval::ReadCount(brokval::CountText(*expected), 7) == *expected);
    return 0;
}
