#pragma once

// The columns of `--paired`, derived from the paired method table.

#include "stats/column_catalogue.h"
#include "stats/paired_methods.h"

namespace brokval::stats {

using PairedColumns = ColumnCatalogue<kPairedMethods>;
using PairedColumnSelection = PairedColumns::Selection;
using PairedColumnValues = PairedColumns::Values;

}  // namespace brokval::stats
