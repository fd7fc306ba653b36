#pragma once

#include "planning/alternative.h"

namespace brokval::planning {

// The significance level of the planned test with its critical value, and
// what it tests: by default p1 = p2; else a measure at a null value (a
// non-inferiority or superiority design when one-sided) or equivalence,
// where alpha is the level of each of the two one-sided tests (they agree
// with the 1 - 2 alpha interval) and the alternative is not read.
struct TestLevel : stats::Hypothesis {
    long double alpha = 0.05L;
    // Berger and Boos' gamma of the unconditional tests planned with it.
    double gamma = stats::kDefaultGamma;
    double z = 0;  // z_q, the upper q quantile of the standard normal: q = alpha/2 two-sided, alpha one-sided

    bool twoSided() const { return alternative == Alternative::TwoSided && !equivalence; }
    // Whether the design is the default one of no difference, which every
    // planning method plans.
    bool OfNoDifference() const { return NullIsNoDifference() && !equivalence; }
};

// `alpha` strictly between 0 and 1.
TestLevel MakeTestLevel(long double alpha, Alternative alternative);
TestLevel MakeTestLevel(long double alpha, const stats::Hypothesis& hypothesis);

}  // namespace brokval::planning
