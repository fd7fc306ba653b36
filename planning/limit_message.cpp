#include "planning/limit_message.h"

#include <cstdint>
#include <algorithm>
#include <functional>
#include <vector>

namespace brokval::planning {

namespace {

using Limit = std::int64_t PlanningMethod::*;

// "a, b: <what the limit says>", once for each limit, in the order the
// limits first appear, joined by "; ".
std::string ByLimit(std::span<const PlanningMethod* const> methods, Limit limit,
                    const std::function<std::string(std::int64_t)>& says) {
    std::string text;
    std::vector<std::int64_t> done;
    for (const PlanningMethod* first : methods) {
        const std::int64_t largest = first->*limit;
        if (std::find(done.begin(), done.end(), largest) != done.end()) continue;
        done.push_back(largest);
        if (!text.empty()) text += "; ";
        bool named = false;
        for (const PlanningMethod* method : methods) {
            if (method->*limit != largest) continue;
            if (named) text += ", ";
            text += method->name;
            named = true;
        }
        text += ": " + says(largest);
    }
    return text;
}

}  // namespace

std::string PowerLimitMessage(std::span<const PlanningMethod* const> methods) {
    return ByLimit(methods, &PlanningMethod::largestGroup, [](std::int64_t largest) {
        return "exact power is computed up to " + std::to_string(largest) + " per group; NA";
    });
}

std::string SearchLimitMessage(std::span<const PlanningMethod* const> methods) {
    return ByLimit(methods, &PlanningMethod::largestSearchedGroup, [](std::int64_t largest) {
        return "no size up to " + std::to_string(largest) + " per group, the exact search's limit, reaches the power; NA";
    });
}

}  // namespace brokval::planning
