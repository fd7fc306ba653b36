#pragma once

#include <span>
#include <string>

#include "pooling/pooled_strata.h"
#include "report/forest_of_tables.h"

namespace brokval {

// The block of --pool --report: each stratum's table, the pooled estimates
// of each measure (Mantel-Haenszel and DerSimonian-Laird) with their
// intervals at `level`, the heterogeneity, and the Cochran-Mantel-Haenszel
// and Breslow-Day tests; the values of the pooled row rounded to `digits`.
void AppendPooledReport(std::string& out, std::span<const PlotTable> strata, const pooling::PooledStrata& pooled,
                        double level, int digits);

}  // namespace brokval
