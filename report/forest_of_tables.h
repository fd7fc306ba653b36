#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plot/forest_data.h"
#include "pooling/measure.h"
#include "stats/confidence_level.h"
#include "stats/method.h"
#include "stats/two_groups.h"

namespace brokval {

// A table of the input as the forest plot shows it.
struct PlotTable {
    std::string label;                       // as given, or where the line stands ("line 3")
    std::optional<stats::TwoGroups> groups;  // nothing for a table that cannot be completed
};

std::optional<pooling::Measure> MeasureNamed(std::string_view name);

// The methods whose interval can stand for a measure: those of a difference
// for rd; for a ratio the ratio methods named after it (rr, rr_...).
std::vector<const stats::Method*> IntervalMethodsOf(pooling::Measure measure);
const stats::Method* FindIntervalMethod(pooling::Measure measure, std::string_view name);

// The measure's score interval (mn, rr_mn, or_mn) where the method table has
// it, else Newcombe's for the difference, Katz's and Woolf's for the ratios.
const stats::Method& DefaultIntervalMethod(pooling::Measure measure);

struct ForestRequest {
    pooling::Measure measure = pooling::Measure::OddsRatio;
    const stats::Method* interval = nullptr;
    stats::ConfidenceLevel level = stats::MakeConfidenceLevel(0.95L);
    bool pooled = false;    // squares by Mantel-Haenszel weight and the pooled diamond
    bool labelled = false;  // the labels are the user's, not line numbers
};

// One row per table: its counts, the measure's estimate and the method's
// interval; with pooling the Mantel-Haenszel estimate last.
plot::ForestPlotData ForestOfTables(const std::vector<PlotTable>& tables, const ForestRequest& request);

}  // namespace brokval
