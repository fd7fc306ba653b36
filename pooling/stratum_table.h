#pragma once

#include "stats/two_groups.h"

namespace brokval::pooling {

// One stratum's two-by-two table in extended precision: a, b the outcome and
// its complement in group 1, c, d in group 2.
struct StratumTable {
    long double a = 0, b = 0, c = 0, d = 0;

    long double n1() const { return a + b; }
    long double n2() const { return c + d; }
    long double m1() const { return a + c; }
    long double m2() const { return b + d; }
    long double total() const { return a + b + c + d; }
};

StratumTable TableOf(const stats::TwoGroups& groups);

}  // namespace brokval::pooling
