#include "report/table_of_fields.h"

#include "report/two_groups_of.h"

namespace brokval {

std::optional<stats::TwoGroups> GroupsOfFields(const CountFieldTexts& fields) {
    const CountCompletion completion = CompleteCountTable(fields);
    if (completion.dataEntryError) return std::nullopt;
    return TwoGroupsOf(completion.table);
}

}  // namespace brokval
