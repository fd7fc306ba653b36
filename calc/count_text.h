#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brokval {

// The count a field's text denotes, or `missing` when it denotes none.
// Accepted: leading blanks (spaces only), an optional sign, decimal digits,
// or hexadecimal digits after "$", "x", "X", "0x" or "0X"; nothing may follow
// the digits, and the value must fit a signed 32-bit integer.
std::int32_t ReadCount(std::string_view text, std::int32_t missing = -1);

// A derived count as written back into its field: plain decimal digits.
std::string CountText(std::int32_t count);

}  // namespace brokval
