#pragma once

#include <span>
#include <string>

#include "planning/methods.h"

namespace brokval::planning {

// The one message of a line whose exact methods (in the order asked) gave
// NA for sizes beyond their limit, without the file and line in front; the
// methods that share a limit are named together.
std::string PowerLimitMessage(std::span<const PlanningMethod* const> methods);
std::string SearchLimitMessage(std::span<const PlanningMethod* const> methods);

}  // namespace brokval::planning
