#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plot/forest_data.h"
#include "pooling/measure.h"
#include "pooling/pooled_strata.h"
#include "stats/confidence_level.h"
#include "stats/method.h"
#include "stats/two_groups.h"

namespace brokval {

// A table of the input as the forest plot shows it.
struct PlotTable {
    std::string label;                       // as given, or where the line stands ("line 3")
    std::optional<stats::TwoGroups> groups;  // nothing for a table that cannot be completed
};

struct ForestRequest {
    pooling::Measure measure = pooling::Measure::OddsRatio;
    const stats::Method* interval = nullptr;
    stats::ConfidenceLevel level = stats::MakeConfidenceLevel(0.95L);
    // With pooling, the strata's pooled values: squares by Mantel-Haenszel
    // weight and the pooled diamond. The caller's, so strata are pooled once.
    const pooling::PooledStrata* pooled = nullptr;
    bool labelled = false;  // the labels are the user's, not line numbers
    // What a value left and right of no effect favours (--favours).
    std::string favoursLeft;
    std::string favoursRight;
};

// One row per table: its counts, the measure's estimate and the method's
// interval; with pooling the Mantel-Haenszel estimate last.
plot::ForestPlotData ForestOfTables(const std::vector<PlotTable>& tables, const ForestRequest& request);

}  // namespace brokval
