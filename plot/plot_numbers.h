#pragma once

#include <string>

#include "stats/two_groups.h"

namespace brokval::plot {

// A value as the plot shows it: two decimals from 0.1 on, three significant
// digits below, none from 1000 on, and NA, Inf, -Inf.
std::string PlotNumber(double value);

// "1.58 [0.79, 3.15]", "0.116 [-0.045, 0.270]": the three with one number
// of decimals, two significant digits for the smallest (two to four
// decimals); "NA" for an NA estimate, "Inf [NA, NA]" for a missing interval.
std::string EstimateText(double estimate, stats::Bounds interval);

// A tick's label: the shortest decimal of the tick value (0.1, 2, 0.25, 100).
std::string TickText(double value);

}  // namespace brokval::plot
