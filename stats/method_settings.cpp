#include "stats/method_settings.h"

#include <array>

namespace brokval::stats {

namespace {

constexpr std::array<std::string_view, 3> kNames{"two-sided", "greater", "less"};

}  // namespace

std::string_view AlternativeName(Alternative alternative) { return kNames[static_cast<std::size_t>(alternative)]; }

std::optional<Alternative> ParseAlternative(std::string_view text) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (text == kNames[i]) return static_cast<Alternative>(i);
    return std::nullopt;
}

}  // namespace brokval::stats
