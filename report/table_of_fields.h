#pragma once

#include <optional>

#include "calc/count_completion.h"
#include "stats/two_groups.h"

namespace brokval {

// A table line's groups as the named statistics, pooling and the forest plot
// read them (the --columns input rules); nothing for a table that cannot be
// completed.
std::optional<stats::TwoGroups> GroupsOfFields(const CountFieldTexts& fields);

}  // namespace brokval
