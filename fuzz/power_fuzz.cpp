// Every power at any proportions, group sizes and level: NA or in [0, 1],
// and NA from an exact method exactly beyond its size limit.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "calc/fpu_environment.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "planning/exact_power.h"
#include "planning/methods.h"

namespace {

using namespace brokval;

// A proportion: 0, 1 and a few others as likely as any.
double TakeProportion(const std::uint8_t*& data, std::size_t& size) {
    const auto raw = fuzz::Take<std::uint32_t>(data, size);
    switch (raw % 8) {
        case 0: return 0.0;
        case 1: return 1.0;
        case 2: return std::ldexp(static_cast<double>(raw >> 3), -60);  // next to 0
        case 3: return 1 - std::ldexp(static_cast<double>(raw >> 3), -60);
        default: return std::ldexp(static_cast<double>(raw >> 3), -29);
    }
}

// A group size: for the exact methods, which cost n1 n2, up to 300 or just
// beyond their limit; else up to 2^31 - 1.
std::int64_t TakeSize(const std::uint8_t*& data, std::size_t& size, const planning::PlanningMethod& method) {
    const auto raw = fuzz::Take<std::uint32_t>(data, size);
    if (!method.exact) return 1 + static_cast<std::int64_t>(raw >> 1) % 2147483647;
    if ((raw & 15) == 0) return method.largestGroup + 1;
    return 1 + static_cast<std::int64_t>(raw >> 4) % 300;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    UseExtendedPrecisionArithmetic();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto choice = fuzz::Take<std::uint8_t>(data, size);
    const planning::PlanningMethod& method = planning::kPlanningMethods[choice % planning::kPlanningMethods.size()];
    const auto alternative = static_cast<planning::Alternative>((choice / 8) % 3);
    const planning::Proportions p{TakeProportion(data, size), TakeProportion(data, size)};
    const planning::GroupSizes n{TakeSize(data, size, method), TakeSize(data, size, method)};
    // alpha in (0, 1), down to 2^-64.
    const auto raw = fuzz::Take<std::uint64_t>(data, size);
    const long double alpha = std::ldexp(static_cast<long double>(raw | 1), -64);
    const planning::TestLevel level = planning::MakeTestLevel(alpha, alternative);

    const double power = method.power(p, n, level);
    FUZZ_CHECK(std::isnan(power) || (power >= 0 && power <= 1));
    if (method.exact)
        FUZZ_CHECK(std::isnan(power) == (n.n1 > method.largestGroup || n.n2 > method.largestGroup));
    return 0;
}
