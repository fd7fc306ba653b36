#pragma once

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

}  // namespace brokval::planning
