#pragma once

// When a computed double agrees with a reference table's text, for every
// folder's reference tests alike.
#include <gtest/gtest.h>

#include <string>

namespace brokval::testing {

// How far a value may be from the reference: relative, with an absolute
// floor (differences that vanish, a pooled difference of 0 and its bounds,
// are held absolutely). `onSmallerOfRatioAndInverse` is for a peer whose root
// search stops at an absolute tolerance on r or on 1/r, whichever is below 1
// (R's uniroot): the floor then applies to that one. Below every floor lies
// the smallest normal double, so a reference 0 (a p below every double) is
// met by a value in the subnormal range. `fromEstimate` is a share of the
// distance from `estimate` (a bound of a difference beside its p1 - p2).
struct Tolerance {
    double relative = 0;
    double absolute = 0;
    bool onSmallerOfRatioAndInverse = false;
    double fromEstimate = 0;

    bool Holds(double value, double expected, double estimate = 0) const;
};

// The reference text against the computed double: "NA", "Inf" and "-Inf"
// exactly, a number within the tolerance.
::testing::AssertionResult Agrees(const std::string& reference, double value, const Tolerance& tolerance,
                                  double estimate = 0);

}  // namespace brokval::testing
