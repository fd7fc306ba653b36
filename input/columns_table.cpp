#include "input/columns_table.h"

#include <limits>
#include <string_view>

#include "input/count_field.h"
#include "input/quoted.h"
#include "input/text_line.h"

namespace brokval::input {

namespace {

constexpr const char* kFieldNames[6] = {"X11", "X12", "X21", "X22", "Xp1", "Xp2"};

// One group: category 1, category 2 and the total, at these field indices.
struct GroupFields {
    int group;
    int categoryOne;
    int categoryTwo;
    int total;
};

// Completes a group in `table`; the reason when it cannot be completed.
std::string CompleteGroup(const GroupFields& g, ColumnsTable& table) {
    auto& counts = table.counts;
    const std::string group = "group " + std::to_string(g.group) + ": ";
    const int missing = !counts[g.categoryOne] + !counts[g.categoryTwo] + !counts[g.total];
    if (missing > 1)
        return group + "needs two of " + kFieldNames[g.categoryOne] + ", " + kFieldNames[g.categoryTwo] + " and " +
               kFieldNames[g.total];
    const auto name = [](int field) { return std::string(kFieldNames[field]); };
    if (!counts[g.total]) {
        const std::int64_t total = std::int64_t{*counts[g.categoryOne]} + *counts[g.categoryTwo];
        if (total > kLargestCount)
            return group + name(g.categoryOne) + " + " + name(g.categoryTwo) + " = " + std::to_string(total) +
                   " is above 2147483647";
        counts[g.total] = static_cast<std::int32_t>(total);
        return {};
    }
    for (const auto& [derived, given] : {std::pair{g.categoryOne, g.categoryTwo}, std::pair{g.categoryTwo, g.categoryOne}}) {
        if (counts[derived]) continue;
        const std::int32_t value = *counts[g.total] - *counts[given];
        if (value < 0)
            return group + name(derived) + " = " + name(g.total) + " - " + name(given) + " = " +
                   std::to_string(value) + " is below 0";
        counts[derived] = value;
        return {};
    }
    const std::int64_t sum = std::int64_t{*counts[g.categoryOne]} + *counts[g.categoryTwo];
    if (sum != *counts[g.total])
        return group + name(g.categoryOne) + " + " + name(g.categoryTwo) + " = " + std::to_string(sum) + " is not " +
               name(g.total) + " = " + std::to_string(*counts[g.total]);
    return {};
}

}  // namespace

ColumnsTable ReadColumnsTable(const CountFieldTexts& fields) {
    ColumnsTable table;
    std::array<bool, 6> notACount{};
    for (int i = 0; i < 6; ++i) {
        const CountField field = ReadCountField(fields[i]);
        if (field.kind == FieldKind::Count) table.counts[i] = field.count;
        notACount[i] = field.kind == FieldKind::NotACount;
        if (notACount[i] && table.problem.empty())
            table.problem = std::string(kFieldNames[i]) + " is not a count: " + Quoted(Trim(fields[i]));
    }
    // Each group completes on its own, so a good group keeps its derived
    // count; a group with a field that is not a count is left as read.
    std::string groupProblem;
    for (const GroupFields& group : {GroupFields{1, 0, 2, 4}, GroupFields{2, 1, 3, 5}}) {
        if (notACount[group.categoryOne] || notACount[group.categoryTwo] || notACount[group.total]) continue;
        const std::string problem = CompleteGroup(group, table);
        if (groupProblem.empty()) groupProblem = problem;
    }
    if (table.problem.empty()) table.problem = groupProblem;
    if (table.problem.empty())
        table.groups = stats::TwoGroups{*table.counts[0], *table.counts[4], *table.counts[1], *table.counts[5]};
    return table;
}

}  // namespace brokval::input
