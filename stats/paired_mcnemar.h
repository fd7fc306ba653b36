#pragma once

#include "stats/method_settings.h"
#include "stats/paired_table.h"

namespace brokval::stats {

// McNemar's tests of p1 = p2 from the discordant pairs n12 and n21, m in all.
// Two-sided, or one-sided with `alternative`: "greater" is p1 > p2, that is
// n12 > n21. Without discordant pairs the asymptotic tests are NA, the
// exact p is 1 and the mid-p 1/2.

// z = (n12 - n21)/sqrt(m) against the standard normal (z^2 chi-square, 1 df).
double McNemarP(const PairedTable& table, Alternative alternative);
// The same with |n12 - n21| less 1, not below 0.
double McNemarCorrectedP(const PairedTable& table, Alternative alternative);
// X ~ Bin(m, 1/2): two-sided min(1, 2 P(X <= min(n12, n21))).
double McNemarExactP(const PairedTable& table, Alternative alternative);
// The exact p less half the probability of the observed split; two-sided
// 2 P(X <= min) - P(X = min), and 1 - P(X = n12)/2 when n12 = n21.
double McNemarMidP(const PairedTable& table, Alternative alternative);

}  // namespace brokval::stats
