#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "planning/methods.h"
#include "planning/paired_methods.h"

namespace brokval {

// The planning methods a --methods value names, in the order named, or the
// reason it names none; "all" and every name are the methods that plan the
// design (a method made for no difference plans no margin).
struct MethodListParse {
    std::optional<std::vector<const planning::PlanningMethod*>> methods;
    std::string error;
};
MethodListParse ParseMethodList(std::string_view list, const planning::TestLevel& design);

// The same for the paired planning methods (--paired).
struct PairedMethodListParse {
    std::optional<std::vector<const planning::PairedPlanningMethod*>> methods;
    std::string error;
};
PairedMethodListParse ParsePairedMethodList(std::string_view list);

}  // namespace brokval
