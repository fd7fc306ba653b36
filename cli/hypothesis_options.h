#pragma once

#include <optional>
#include <string_view>

#include "cli/option_table.h"
#include "cli/run_settings.h"

namespace brokval {

// --null V: the tests' null value of the measure (--measure, read before).
// Without --measure the difference is taken, but only for a value that no
// ratio can have (from -1 to 0): any other needs its measure named.
std::optional<UsageError> ReadNullValue(std::string_view value, RunSettings& settings);

// --equivalence LO,HI: the margins of the equivalence test, either side of
// the measure's value of no difference (LO < 0 < HI for rd, LO < 1 < HI for
// the ratios); rd without --measure only where LO is below 0. It tests both
// sides, so it takes no --null and no one-sided --alternative.
std::optional<UsageError> ReadEquivalence(std::string_view value, RunSettings& settings);

}  // namespace brokval
