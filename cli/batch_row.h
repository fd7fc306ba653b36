#pragma once

#include <string>

#include "calc/count_completion.h"
#include "calc/square_root.h"

namespace brokval {

// What each output row holds after the six counts.
enum class RowFormat {
    Numbers,  // the 13 results without padding, d with three decimals
    Labels,   // the ten label texts exactly as the window shows them
    Hex,      // the 18 doubles as bit patterns, for auditing to the last bit
};

std::string BatchHeader(RowFormat format);

// Completes, computes and formats one table, appending one tab-separated row
// with its line feed to `out`. `report` is called for each square-root
// domain error, in the order the window would show them.
void AppendBatchRow(std::string& out, const CountFieldTexts& fields, RowFormat format,
                    const SqrtDomainReport& report);

}  // namespace brokval
