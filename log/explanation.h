#pragma once

#include <array>
#include <string_view>

namespace brokval {

// The notation and formulas behind the results, as "Forklaring" puts them in
// the log: 37 fixed ASCII lines. Leading, trailing and doubled blanks are part
// of the text, and the last two lines are empty.
const std::array<std::string_view, 37>& ExplanationText();

// What "Forklaring" appends: the heading, an empty line, the 37 lines, and an
// empty line, so the block ends with three empty lines.
const std::array<std::string_view, 40>& ExplanationBlock();

}  // namespace brokval
