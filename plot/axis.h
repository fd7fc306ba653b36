#pragma once

#include <vector>

#include "plot/forest_data.h"

namespace brokval::plot {

// The measure's axis: the values it spans, where on the page they go, and
// its ticks. Everything from `lo` to `hi` is drawn; a value beyond (an
// interval bound at 0 or Inf) ends in an arrow at the axis's end.
struct Axis {
    Scale scale = Scale::Linear;
    double lo = 0;  // value at `left`
    double hi = 1;  // value at `right`
    double left = 0;
    double right = 1;
    std::vector<double> ticks;

    // x of a value inside [lo, hi].
    double Position(double value) const;
    bool Contains(double value) const { return value >= lo && value <= hi; }
};

// The span of a ratio axis is kept within these, so one huge interval does
// not squeeze the others into a point.
inline constexpr double kSmallestRatioShown = 1e-4;
inline constexpr double kLargestRatioShown = 1e4;

// An axis through `values` (estimates and finite bounds; others are
// ignored) and the no-effect value, ending on ticks: 1-2-5 steps for a
// difference; for a ratio powers of ten or 1-2-5 per decade where they give
// four ticks, else three, with the values over at least half the axis, then
// 1-9 per decade, then even steps.
Axis MakeAxis(Scale scale, const std::vector<double>& values, double left, double right);

}  // namespace brokval::plot
