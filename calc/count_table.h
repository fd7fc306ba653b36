#pragma once

#include <cstdint>

namespace brokval {

// The two-by-two table of counts, in the order of the fields Edit1 to Edit6.
// First index: category (1, 2, or p for the group's total); second: the group.
// A negative count means the count is missing.
struct CountTable {
    std::int32_t X11 = 0;
    std::int32_t X12 = 0;
    std::int32_t X21 = 0;
    std::int32_t X22 = 0;
    std::int32_t Xp1 = 0;
    std::int32_t Xp2 = 0;

    friend bool operator==(const CountTable&, const CountTable&) = default;
};

}  // namespace brokval
