#pragma once

#include "calc/count_table.h"
#include "stats/two_groups.h"

namespace brokval {

// The statistics' view of a completed table: group g's category-1 count X1g
// out of its total Xpg.
constexpr stats::TwoGroups TwoGroupsOf(const CountTable& t) { return {t.X11, t.Xp1, t.X12, t.Xp2}; }

}  // namespace brokval
