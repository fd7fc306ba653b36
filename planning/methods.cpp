#include "planning/methods.h"

namespace brokval::planning {

const PlanningMethod* FindPlanningMethod(std::string_view name) {
    for (const PlanningMethod& method : kPlanningMethods)
        if (method.name == name) return &method;
    return nullptr;
}

std::vector<const PlanningMethod*> AllPlanningMethods(const TestLevel& level) {
    std::vector<const PlanningMethod*> methods;
    for (const PlanningMethod& method : kPlanningMethods)
        if (method.listedUnderAll && method.Plans(level) && method.takesNull != level.OfNoDifference()) methods.push_back(&method);
    return methods;
}

}  // namespace brokval::planning
