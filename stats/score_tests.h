#pragma once

#include "stats/method_settings.h"
#include "stats/two_groups.h"

namespace brokval::stats {

// Score tests of a measure at a null value V; both groups observed. The
// statistic's variance comes from the maximum likelihood estimates p1~, p2~
// under the null, without a factor N / (N - 1):
// - rd: Farrington and Manning, (p1^ - p2^ - V) / sqrt(p1~ q1~ / n1 + p2~ q2~ / n2),
//   p1~ - p2~ = V;
// - rr: Farrington and Manning, (p1^ - V p2^) / sqrt(p1~ q1~ / n1 + V^2 p2~ q2~ / n2),
//   p1~ = V p2~;
// - or: Miettinen and Nurminen, (x1 - n1 p1~) sqrt(1 / (n1 p1~ q1~) + 1 / (n2 p2~ q2~)),
//   p1~ q2~ = V p2~ q1~ with n1 p1~ + n2 p2~ = x1 + x2.
// Above 0 where the table lies above V. NA where the variance is 0: then
// the table is also at V (every observation in one category, or x1 = x2 = 0
// for the risk ratio). At V of no difference all three are the pooled z.
long double ScoreStatistic(const TwoGroups& g, Measure measure, long double nullValue);

// The normal tail(s) of a statistic on the alternative's side: both for
// two-sided, above z for "greater", below for "less". NA for NA.
double NormalTestP(long double z, Alternative alternative);

// The p of the score test at the settings' measure, null value and alternative.
double ScoreTestP(const TwoGroups& g, const MethodSettings& settings);

// The two one-sided score tests of equivalence: the larger of the p of
// H0 measure <= lo against "greater" and of H0 measure >= hi against "less".
// NA without equivalence bounds.
double TostScoreP(const TwoGroups& g, const MethodSettings& settings);

}  // namespace brokval::stats
