#pragma once

#include <optional>
#include <string_view>

#include "planning/alternative.h"

namespace brokval::planning {

// The significance level of the planned test with its critical value.
struct TestLevel {
    long double alpha = 0.05L;
    Alternative alternative = Alternative::TwoSided;
    double z = 0;  // z_q, the upper q quantile of the standard normal: q = alpha/2 two-sided, alpha one-sided

    bool twoSided() const { return alternative == Alternative::TwoSided; }
};

// `alpha` strictly between 0 and 1.
TestLevel MakeTestLevel(long double alpha, Alternative alternative);

// A significance level written as a decimal number in the forms a confidence
// level takes ("0.05", ".05", "5e-2"), read in extended precision; nothing
// for any other text, a number not strictly between 0 and 1, or one below
// the smallest extended-precision number.
std::optional<long double> ParseAlpha(std::string_view text);

}  // namespace brokval::planning
