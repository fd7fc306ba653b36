#pragma once

#include "stats/method_settings.h"

namespace brokval::stats {

// The p of a statistic that is standard normal under p1 = p2 and grows with
// p1 - p2: two-sided P(|Z| >= |s|), "greater" P(Z >= s), "less" P(Z <= s),
// by the complementary error function so that a tiny p keeps its digits.
double SidedNormalP(long double statistic, Alternative alternative);

}  // namespace brokval::stats
