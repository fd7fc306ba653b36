#include "cli/method_list.h"

#include <algorithm>
#include <functional>

#include "input/quoted.h"
#include "report/planning_rows.h"

namespace brokval {

namespace {

// A --methods list against one table of methods: `all`, or names each once;
// `refusal` says why a method named cannot serve the run, empty when it can.
template <typename Parse, typename Method>
Parse ParseNames(std::string_view list, std::vector<const Method*> all, const Method* (*find)(std::string_view),
                 std::string_view listing, const std::function<std::string(const Method&)>& refusal) {
    if (list == "all") return {std::move(all), {}};
    std::vector<const Method*> methods;
    for (;;) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        if (name.empty()) return {std::nullopt, "empty method name in --methods"};
        const Method* method = find(name);
        const std::string quoted = input::Quoted(name);
        if (method == nullptr) {
            if (name == "all") return {std::nullopt, "--methods all cannot be combined with other names"};
            return {std::nullopt, "unknown method " + quoted + " (brokval-calc " + std::string(listing) + " names them)"};
        }
        if (const std::string why = refusal(*method); !why.empty()) return {std::nullopt, "method " + quoted + why};
        if (std::find(methods.begin(), methods.end(), method) != methods.end())
            return {std::nullopt, "method " + quoted + " named twice in --methods"};
        methods.push_back(method);
        if (comma == std::string_view::npos) return {methods, {}};
        list.remove_prefix(comma + 1);
    }
}

}  // namespace

MethodListParse ParseMethodList(std::string_view list, const planning::TestLevel& design) {
    return ParseNames<MethodListParse, planning::PlanningMethod>(
        list, planning::AllPlanningMethods(design), planning::FindPlanningMethod, "--list-methods",
        [&design](const planning::PlanningMethod& method) {
            return method.Plans(design)
                       ? std::string()
                       : std::string(" plans only p1 = p2: with --null or --equivalence use wald, score or score_exact");
        });
}

PairedMethodListParse ParsePairedMethodList(std::string_view list) {
    return ParseNames<PairedMethodListParse, planning::PairedPlanningMethod>(
        list, planning::AllPairedPlanningMethods(), planning::FindPairedPlanningMethod, "--list-methods --paired",
        [](const planning::PairedPlanningMethod&) { return std::string(); });
}

}  // namespace brokval
