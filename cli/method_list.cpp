#include "cli/method_list.h"

#include <algorithm>

#include "report/planning_rows.h"

namespace brokval {

MethodListParse ParseMethodList(std::string_view list) {
    if (list == "all") return {planning::AllPlanningMethods(), {}};
    std::vector<const planning::PlanningMethod*> methods;
    for (;;) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        if (name.empty()) return {std::nullopt, "empty method name in --methods"};
        const planning::PlanningMethod* method = planning::FindPlanningMethod(name);
        const std::string quoted = "'" + std::string(name) + "'";
        if (method == nullptr) {
            if (name == "all") return {std::nullopt, "--methods all cannot be combined with other names"};
            return {std::nullopt, "unknown method " + quoted + " (brokval-calc --list-methods names them)"};
        }
        if (std::find(methods.begin(), methods.end(), method) != methods.end())
            return {std::nullopt, "method " + quoted + " named twice in --methods"};
        methods.push_back(method);
        if (comma == std::string_view::npos) return {methods, {}};
        list.remove_prefix(comma + 1);
    }
}

}  // namespace brokval
