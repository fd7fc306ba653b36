#pragma once

#include <optional>
#include <string>
#include <vector>

#include "stats/two_groups.h"

namespace brokval::plot {

// How the measure's axis runs: evenly for a difference, by logarithm for a
// ratio (whose no-effect value is 1).
enum class Scale { Linear, Log };

// One row of a forest plot: a table or the pooled result. NA (NaN) values
// are shown as text only.
struct ForestRow {
    std::string label;
    std::string group1;  // "x1/n1"
    std::string group2;
    double estimate = stats::kNotAvailable;
    stats::Bounds interval = stats::kBoundsNotAvailable;
    // The row's share of the pooled weight; NaN when not pooling, and then
    // every square has the same size.
    double weight = stats::kNotAvailable;
};

struct ForestPlotData {
    Scale scale = Scale::Log;
    std::string axisCaption;      // "Odds ratio"
    std::string labelHeader;      // over the labels
    std::string group1Header = "Group 1";
    std::string group2Header = "Group 2";
    std::string estimateHeader;   // over the numbers: "OR [95% CI]"
    std::vector<ForestRow> rows;
    std::optional<ForestRow> pooled;  // drawn as a diamond
    // With pooling, over a column of each row's weight in percent; empty:
    // no such column.
    std::string weightHeader;
    // Under the axis, one line each: the heterogeneity and the test of the
    // pooled effect, as a meta-analysis prints them.
    std::vector<std::string> summaryLines;
    // Under the axis left and right of the no-effect line: what a value on
    // that side favours; empty: nothing written.
    std::string favoursLeft;
    std::string favoursRight;

    double noEffect() const { return scale == Scale::Log ? 1.0 : 0.0; }
};

}  // namespace brokval::plot
