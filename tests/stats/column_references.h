#pragma once

// The check of every catalogue column against a committed reference table of
// data/: per row level, x1, n1, x2, n2 and the values by column name ("NA",
// "Inf", an empty field where the source cannot take the table).
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "stats/columns.h"
#include "stats/two_groups.h"
#include "support/agreement.h"
#include "support/reference_table.h"

namespace brokval::stats::testing {

using brokval::testing::Agrees;
using brokval::testing::Tolerance;

// What the method table promises for the column.
inline Tolerance OwnPrecision(std::size_t column) {
    const Accuracy& accuracy = kColumns[column].accuracy();
    return {accuracy.relative, accuracy.absolute, false, accuracy.fromEstimate};
}

// The one named column of a table under `settings`, computed alone.
inline double ColumnValue(const TwoGroups& groups, const char* name, const MethodSettings& settings) {
    const std::size_t column = *FindColumn(name);
    ColumnSelection selection;
    selection.Add(column);
    ColumnValues values{};
    ComputeColumns(groups, settings, selection, values);
    return values[column];
}

using ToleranceOf = Tolerance (*)(std::size_t column);

inline constexpr const char* kTableFields[] = {"level", "x1", "n1", "x2", "n2"};

// Every value of every row of `file` against the columns computed at the row's level.
// Only the file's columns are computed (and p1 - p2, which a difference's
// bounds are held beside): the exact intervals of the large tables cost most.
inline void CheckAgainst(const std::string& file, ToleranceOf toleranceOf = OwnPrecision) {
    std::size_t compared = 0;
    for (const brokval::testing::ReferenceRow& row :
         brokval::testing::ReadReferenceTable(std::string(BROKVAL_STATS_DATA) + "/" + file)) {
        const TwoGroups groups{row.Count("x1"), row.Count("n1"), row.Count("x2"), row.Count("n2")};
        ColumnSelection selection;
        selection.Add(ColumnIndex("diff"));
        for (const auto& [name, reference] : row.Fields())
            if (const std::optional<std::size_t> column = FindColumn(name);
                column && !reference.empty() && !selection.Contains(*column))
                selection.Add(*column);
        ColumnValues values{};
        ComputeColumns(groups, MakeConfidenceLevel(std::stold(row["level"])), selection, values);
        for (const auto& [name, reference] : row.Fields()) {
            if (std::find(std::begin(kTableFields), std::end(kTableFields), name) != std::end(kTableFields)) continue;
            if (reference.empty()) continue;  // the source cannot take this table
            const std::optional<std::size_t> column = FindColumn(name);
            ASSERT_TRUE(column) << name;
            EXPECT_TRUE(Agrees(reference, values[*column], toleranceOf(*column), values[ColumnIndex("diff")]))
                << name << " of " << groups.x1 << '/' << groups.n1 << " vs " << groups.x2 << '/' << groups.n2
                << " at " << row["level"] << " (" << file << ")";
            ++compared;
        }
    }
    EXPECT_GT(compared, 0u) << file << " was not read";
}

}  // namespace brokval::stats::testing
