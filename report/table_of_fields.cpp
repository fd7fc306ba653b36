#include "report/table_of_fields.h"

#include "report/columns_table.h"

namespace brokval {

// Strata and plotted tables are read as the named statistics read them: a
// group at 0 or at n, typed as count and total, is a stratum like any other.
std::optional<stats::TwoGroups> GroupsOfFields(const CountFieldTexts& fields) {
    return ReadColumnsTable(fields).groups;
}

}  // namespace brokval
