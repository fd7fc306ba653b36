#pragma once

#include <map>
#include <string>
#include <vector>

#include "pooling/pooled_strata.h"
#include "pooling/pooled_values.h"
#include "stats/two_groups.h"

namespace brokval::pooling {

// data/strata.tsv: the strata of each named set with its level.
struct StrataSet {
    std::string level;
    std::vector<stats::TwoGroups> strata;
};
std::map<std::string, StrataSet> ReadStrataSets();

// A reference table of data/: per set, each pooled value's text by name.
std::map<std::string, std::map<std::string, std::string>> ReadReference(const std::string& file);

// The pooled value of a column's name, e.g. "mh_or_lo" or "p_cmh"; an error
// for another name.
const PooledValue& PooledColumn(const std::string& name);

}  // namespace brokval::pooling
