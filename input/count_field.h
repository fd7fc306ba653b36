#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

namespace brokval::input {

// The largest count a table takes, 2^31 - 1.
inline constexpr std::int64_t kLargestCount = std::numeric_limits<std::int32_t>::max();

enum class FieldKind { Count, Missing, NotACount };

struct CountField {
    FieldKind kind = FieldKind::Missing;
    std::int32_t count = 0;
};

// One count field as a statistician types it (--columns, --paired): blanks
// (spaces and tabs) at both ends ignored, only an empty field missing,
// decimal digits with an optional '+' in front, at most kLargestCount.
CountField ReadCountField(std::string_view text);

}  // namespace brokval::input
