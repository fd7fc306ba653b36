#pragma once

#include <span>
#include <string>
#include <string_view>

namespace brokval::planning {

// The one message of a line whose exact methods (named, in the order asked)
// gave NA for sizes beyond their limit, without the file and line in front.
std::string PowerLimitMessage(std::span<const std::string_view> methods);
std::string SearchLimitMessage(std::span<const std::string_view> methods);

}  // namespace brokval::planning
