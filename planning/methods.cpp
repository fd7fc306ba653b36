#include "planning/methods.h"

namespace brokval::planning {

const PlanningMethod* FindPlanningMethod(std::string_view name) {
    for (const PlanningMethod& method : kPlanningMethods)
        if (method.name == name) return &method;
    return nullptr;
}

}  // namespace brokval::planning
