#include "planning/limit_message.h"

#include "planning/exact_power.h"
#include "planning/sample_size.h"

namespace brokval::planning {

namespace {

std::string Named(std::span<const std::string_view> methods) {
    std::string text;
    for (const std::string_view method : methods) {
        if (!text.empty()) text += ", ";
        text += method;
    }
    return text;
}

}  // namespace

std::string PowerLimitMessage(std::span<const std::string_view> methods) {
    return Named(methods) + ": exact power is computed up to " + std::to_string(kExactPowerLargestGroup) +
           " per group; NA";
}

std::string SearchLimitMessage(std::span<const std::string_view> methods) {
    return Named(methods) + ": no size up to " + std::to_string(kExactSearchLargestGroup) +
           " per group, the exact search's limit, reaches the power; NA";
}

}  // namespace brokval::planning
