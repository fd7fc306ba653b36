#include "calc/fpu_environment.h"

#include <cfenv>

namespace brokval {

void UseExtendedPrecisionArithmetic() {
    // x87 control word 0x037F: every exception masked, 64-bit significand,
    // round to nearest. Then mask the SSE unit's exceptions too (GNU fenv).
    unsigned short controlWord = 0x037F;
    asm volatile("fldcw %0" : : "m"(controlWord));
    std::fesetround(FE_TONEAREST);
    fedisableexcept(FE_ALL_EXCEPT);
}

}  // namespace brokval
