#pragma once

namespace brokval::pooling {

// P(X > statistic) for X chi-square with `degreesOfFreedom` (> 0); NA for a
// NaN statistic.
double ChiSquareUpperTail(long double statistic, double degreesOfFreedom);

}  // namespace brokval::pooling
