#pragma once

#include <string>

namespace brokval {

// The shortest text that reads back to the same double; NA for an undefined
// value, Inf and -Inf for the infinities: what R and pandas read as numbers.
void AppendShortestNumber(std::string& out, double value);

}  // namespace brokval
