#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "calc/count_table.h"

namespace brokval {

// The six count fields, in the order of the table's members.
enum class CountField { Edit1, Edit2, Edit3, Edit4, Edit5, Edit6 };

struct WriteBack {
    CountField field;
    std::string text;

    friend bool operator==(const WriteBack&, const WriteBack&) = default;
};

struct CountCompletion {
    // Every count as read, with each derived count in its place, also one
    // that made its group fail.
    CountTable table;
    // At most one per group, group 1's first; only for groups that succeeded.
    std::array<WriteBack, 2> writeBacks{};
    std::size_t writeBackCount = 0;
    // Set when at least one group is incomplete or inconsistent.
    bool dataEntryError = false;
};

// The field texts of Edit1 to Edit6, in that order.
using CountFieldTexts = std::array<std::string_view, 6>;

CountCompletion CompleteCountTable(const CountFieldTexts& texts);

// What the user is told when a table cannot be completed.
inline constexpr const char* kDataEntryErrorText = "Fejl i data indtastningen";

}  // namespace brokval
