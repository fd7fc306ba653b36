#pragma once

#include "stats/two_groups.h"

namespace brokval::stats {

// Fisher's exact test of p1 = p2, two-sided; both groups observed. Sums the
// probabilities of the tables with the table's margins that are no more
// probable than the observed one, allowing a relative tolerance of 1e-7 so
// that tables of equal probability count although rounding parts them.
// Exactly 1 when every observation falls in one category.
double FisherExactTwoSided(const TwoGroups& g);

}  // namespace brokval::stats
