#pragma once

#include <string>
#include <string_view>

#include "cli/mode_table.h"
#include "input/data_frame.h"

namespace brokval {

// What a report block is headed by: where its line stands ("FILE: line 3"),
// the label, and for a data frame's line its group and other columns
// ("line 3: Centre A; group old; id 7"), each as typed unless it holds what
// would act on the terminal, which is shown quoted and escaped.
std::string ReportHeading(const LinePlace& place, std::string_view label, const input::FrameLayout* layout = nullptr,
                          const input::FrameRow* row = nullptr);

}  // namespace brokval
