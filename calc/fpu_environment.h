#pragma once

namespace brokval {

// Puts the x87 unit in the state every calculation relies on: all
// floating-point exceptions masked, 64-bit significand, round to nearest.
// Linux starts processes this way; the programs say so once at start anyway,
// so a library that changed it cannot alter a digit.
void UseExtendedPrecisionArithmetic();

}  // namespace brokval
