#include "calc/square_root.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace brokval {

namespace {
// The quiet NaN the run time hands back after a domain error: sign bit clear,
// so it shows as "+NAN" where the 0/0 that led to it shows as "-NAN".
constexpr double kDomainErrorNaN = std::bit_cast<double>(std::uint64_t{0x7FF8002000000000});
}  // namespace

long double SquareRoot(double argument, const SqrtDomainReport& report) {
    if (argument == 0) return argument;  // both zeros, sign kept
    if (std::signbit(argument)) {
        if (report) report();
        return kDomainErrorNaN;
    }
    return std::sqrt(static_cast<long double>(argument));
}

}  // namespace brokval
