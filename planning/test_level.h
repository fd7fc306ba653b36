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

// A significance level written as a decimal number, read in extended
// precision; nothing for a text that is not a whole number or not strictly
// between 0 and 1 as read.
std::optional<long double> ParseAlpha(std::string_view text);

}  // namespace brokval::planning
