#pragma once

#include "stats/paired_table.h"

namespace brokval::stats {

// Intervals of p1 - p2 = (n12 - n21)/n for pairs, n > 0, z the normal
// quantile of the level in extended precision (stats/paired_quantile.h).

// (n12 - n21)/n.
double PairedDifference(const PairedTable& table);
// Wald: diff -+ z sqrt((n12 + n21) - (n12 - n21)^2/n)/n, clamped to [-1, 1].
Bounds PairedWaldInterval(const PairedTable& table, long double z);
// Agresti and Min (2005): Wald after adding 1/2 to every cell, clamped.
Bounds AgrestiMinInterval(const PairedTable& table, long double z);
// Bonett and Price (2012): Wald of the discordant proportions (n12 + 1)/(n + 2)
// and (n21 + 1)/(n + 2), clamped.
Bounds BonettPriceDifferenceInterval(const PairedTable& table, long double z);
// Newcombe (1998) method 10: the Wilson intervals of p1 and p2 squared and
// added, with the correlation phi corrected by n/2 towards 0.
Bounds NewcombePairedInterval(const PairedTable& table, long double z);
// Tango (1998): the differences whose score statistic, with p21 at its
// maximum likelihood under the difference, lies within -+z.
Bounds TangoInterval(const PairedTable& table, long double z);

}  // namespace brokval::stats
