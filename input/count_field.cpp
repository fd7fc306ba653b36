#include "input/count_field.h"

#include "input/text_line.h"

namespace brokval::input {

CountField ReadCountField(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return {};
    if (text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return {FieldKind::NotACount};
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return {FieldKind::NotACount};
        value = value * 10 + (c - '0');
        if (value > kLargestCount) return {FieldKind::NotACount};  // checked per digit: no wrap
    }
    return {FieldKind::Count, static_cast<std::int32_t>(value)};
}

}  // namespace brokval::input
