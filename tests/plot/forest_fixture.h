#pragma once

#include <limits>

#include "plot/forest_data.h"
#include "plot/forest_geometry.h"

namespace brokval::plot {

inline constexpr double kNA = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInf = std::numeric_limits<double>::infinity();

// Odds ratios of four strata, pooled: an ordinary row, a heavy one, one whose
// interval reaches 0 and Inf, and one that is NA.
inline ForestPlotData PooledOddsRatios() {
    ForestPlotData data;
    data.scale = Scale::Log;
    data.axisCaption = "Odds ratio";
    data.labelHeader = "Centre";
    data.estimateHeader = "OR [95% CI]";
    data.rows = {
        {"North", "12/40", "7/38", 1.58, {0.79, 3.15}, 10},
        {"South", "30/120", "18/115", 1.8, {1.1, 2.9}, 40},
        {"East", "0/9", "2/11", 0, {0, kInf}, 1},
        {"West", "0/0", "3/10", kNA, {kNA, kNA}, kNA},
    };
    data.pooled = ForestRow{"Mantel-Haenszel", "42/169", "30/174", 1.62, {1.12, 2.35}, kNA};
    return data;
}

// Five points a character, a little more in bold: widths without a font.
inline double FixedWidth(std::string_view text, bool bold) { return text.size() * (bold ? 5.5 : 5.0); }

}  // namespace brokval::plot
