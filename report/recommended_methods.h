#pragma once

#include <string>
#include <string_view>

#include "stats/paired_table.h"
#include "stats/two_groups.h"

namespace brokval {

// Fagerland, Lydersen and Laake (2015) recommend intervals and tests by the
// table's size: small, or moderate to large.
enum class TableSize { Small, ModerateToLarge };

// Small below 100 observations in both groups together.
TableSize SizeOf(const stats::TwoGroups& groups);

// Whether they recommend the method (a name of stats/methods.h) for a table of this size.
bool IsRecommended(std::string_view method, TableSize size);
// Whether they recommend the method of pairs (a name of stats/paired_methods.h).
bool IsRecommendedForPairs(std::string_view method);

// The legend of the mark, saying the rule: one paragraph.
std::string RecommendationLegend(TableSize size);
std::string PairedRecommendationLegend();

}  // namespace brokval
