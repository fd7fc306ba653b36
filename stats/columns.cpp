#include "stats/columns.h"

namespace brokval::stats {

static_assert(IndependentColumns::InStep(),
              "columns: names unique, each _lo followed by its _hi, a p value last, every column referenced");

void ComputeColumns(const TwoGroups& groups, const MethodSettings& settings, const ColumnSelection& selection,
                    ColumnValues& values) {
    IndependentColumns::Compute(groups, settings, selection, values);
}

}  // namespace brokval::stats
