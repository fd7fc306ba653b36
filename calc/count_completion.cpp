#include "calc/count_completion.h"

#include <cstdint>
#include <limits>

#include "calc/count_text.h"

namespace brokval {

namespace {

bool Missing(std::int32_t count) { return count < 0; }

struct GroupCounts {
    std::int32_t& categoryOne;
    std::int32_t& categoryTwo;
    std::int32_t& total;
    CountField categoryOneField;
    CountField categoryTwoField;
    CountField totalField;
};

// Derives the group's missing count, if it can. Returns false when the group
// fails; the derived count is stored in the table either way.
bool CompleteGroup(GroupCounts group, CountCompletion& result) {
    auto writeBack = [&](CountField field, std::int32_t value) {
        result.writeBacks[result.writeBackCount++] = WriteBack{field, CountText(value)};
    };

    if (Missing(group.total)) {
        if (Missing(group.categoryOne) || Missing(group.categoryTwo)) return false;
        // A total beyond the 32-bit range fails the group rather than
        // wrapping into a negative total; the total keeps the value it was
        // read with.
        const std::int64_t total = std::int64_t{group.categoryOne} + group.categoryTwo;
        if (total > std::numeric_limits<std::int32_t>::max()) return false;
        group.total = static_cast<std::int32_t>(total);
        writeBack(group.totalField, group.total);
        return true;
    }

    if (Missing(group.categoryOne) && Missing(group.categoryTwo)) return false;

    // A derived category count must be at least 1; a given 0 is accepted.
    if (Missing(group.categoryOne)) {
        group.categoryOne = group.total - group.categoryTwo;  // both non-negative: cannot overflow
        if (group.categoryOne <= 0) return false;
        writeBack(group.categoryOneField, group.categoryOne);
        return true;
    }
    if (Missing(group.categoryTwo)) {
        group.categoryTwo = group.total - group.categoryOne;
        if (group.categoryTwo <= 0) return false;
        writeBack(group.categoryTwoField, group.categoryTwo);
        return true;
    }

    return std::int64_t{group.total} - group.categoryOne - group.categoryTwo == 0;
}

}  // namespace

CountCompletion CompleteCountTable(const CountFieldTexts& texts) {
    CountCompletion result;
    CountTable& t = result.table;
    t.X11 = ReadCount(texts[0]);
    t.X12 = ReadCount(texts[1]);
    t.X21 = ReadCount(texts[2]);
    t.X22 = ReadCount(texts[3]);
    t.Xp1 = ReadCount(texts[4]);
    t.Xp2 = ReadCount(texts[5]);

    const bool group1 =
        CompleteGroup({t.X11, t.X21, t.Xp1, CountField::Edit1, CountField::Edit3, CountField::Edit5}, result);
    const bool group2 =
        CompleteGroup({t.X12, t.X22, t.Xp2, CountField::Edit2, CountField::Edit4, CountField::Edit6}, result);
    result.dataEntryError = !group1 || !group2;
    return result;
}

}  // namespace brokval
