#include "stats/paired_columns.h"

namespace brokval::stats {

static_assert(PairedColumns::InStep(),
              "paired columns: names unique, each _lo followed by its _hi, a p value last, every column referenced");

}  // namespace brokval::stats
