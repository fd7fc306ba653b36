#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "calc/count_completion.h"
#include "stats/two_groups.h"

namespace brokval::input {

// A table as a statistician types it, for the rows of named statistics
// (--columns). Blanks (spaces and tabs) at both ends of a field are ignored
// and only an empty field is missing; a count is decimal digits, an optional
// '+' in front, at most 2^31 - 1. Each group needs two of its three counts;
// a derived count of 0 is accepted (x = 0 and x = n typed as count and total).
// The window's rules (calc/count_completion.h) are not these.
struct ColumnsTable {
    // X11, X12, X21, X22, Xp1, Xp2 as read or derived; nothing where a count
    // is missing, not a count, or its derivation failed.
    std::array<std::optional<std::int32_t>, 6> counts{};
    // Both groups complete.
    std::optional<stats::TwoGroups> groups;
    // Why the table has no statistics: the first field that is not a count,
    // else the first group that does not add up. Empty when complete.
    std::string problem;
};

ColumnsTable ReadColumnsTable(const CountFieldTexts& fields);

}  // namespace brokval::input
