#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "planning/methods.h"
#include "planning/paired_methods.h"

namespace brokval {

// The planning methods a --methods value names, in the order named, or the
// reason it names none.
struct MethodListParse {
    std::optional<std::vector<const planning::PlanningMethod*>> methods;
    std::string error;
};
MethodListParse ParseMethodList(std::string_view list);

// The same for the paired planning methods (--paired).
struct PairedMethodListParse {
    std::optional<std::vector<const planning::PairedPlanningMethod*>> methods;
    std::string error;
};
PairedMethodListParse ParsePairedMethodList(std::string_view list);

}  // namespace brokval
