#pragma once

#include <string>

#include "pooling/pooled_strata.h"

namespace brokval {

// The header of --pool: k, the Cochran-Mantel-Haenszel test, per measure rd,
// rr, or its Mantel-Haenszel estimate, heterogeneity and DerSimonian-Laird
// estimate, then Breslow-Day.
std::string PooledHeader();

// The one row of pooled values, shortest number texts.
void AppendPooledRow(std::string& out, const pooling::PooledStrata& pooled);

}  // namespace brokval
