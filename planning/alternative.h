#pragma once

#include <optional>
#include <string_view>

namespace brokval::planning {

// The hypothesis the planned test is to find: p1 differs from p2, p1 > p2
// ("greater") or p1 < p2 ("less").
enum class Alternative { TwoSided, Greater, Less };

std::string_view AlternativeName(Alternative alternative);
// "two-sided", "greater" or "less"; nothing for any other text.
std::optional<Alternative> ParseAlternative(std::string_view text);

}  // namespace brokval::planning
