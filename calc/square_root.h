#pragma once

#include <functional>

namespace brokval {

// Called once for every square root that meets a domain error, before the
// calculation goes on with a NaN. The window shows a box, the batch
// calculator writes a line.
using SqrtDomainReport = std::function<void()>;

// The square root of a double argument, taken in the extended format:
// +0 and -0 come back unchanged; an argument with its sign bit set that is
// not zero (a negative number, -infinity, a NaN with the sign bit) is a domain
// error: `report` is called and the quiet NaN 7FF8002000000000 is returned.
long double SquareRoot(double argument, const SqrtDomainReport& report);

// Text of the domain-error report.
inline constexpr const char* kSqrtDomainErrorText = "sqrt: DOMAIN error";

}  // namespace brokval
