#pragma once

#include <string>
#include <vector>

#include "pooling/pooled_strata.h"

namespace brokval::pooling {

// What was left out of the pooled values and why, one sentence each, in the
// order of the columns.
std::vector<std::string> PoolingNotes(const PooledStrata& pooled);

}  // namespace brokval::pooling
