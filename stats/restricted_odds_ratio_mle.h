#pragma once

#include <array>

#include "stats/two_groups.h"

namespace brokval::stats {

// The maximum likelihood estimates of the four cells under odds ratio r,
// a = n1 p1~, b = n1 q1~, c = n2 p2~, d = n2 q2~, which keep the table's
// margins, and which of them is the smallest. That one is
// solved for in the orientation of the table where it is the first cell and
// the others follow from it by exact integer offsets, so that none is the
// difference of two much larger numbers.
struct ExpectedTable {
    std::array<long double, 4> cells{};
    int smallest = 0;
};

// r > 0 and finite; both groups observed.
ExpectedTable ExpectedCells(const TwoGroups& g, long double r);

}  // namespace brokval::stats
