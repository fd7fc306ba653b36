#pragma once

// The rows of --paired: one table of pairs a line, and the paired planning
// lines; the listings of their columns and methods.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "planning/paired_methods.h"
#include "planning/planning_line.h"
#include "planning/test_level.h"
#include "stats/method_settings.h"
#include "stats/paired_columns.h"

namespace brokval {

struct PairedRowFormat {
    stats::PairedColumnSelection selection = stats::PairedColumnSelection::All();
    stats::MethodSettings settings{stats::MakeConfidenceLevel(0.95L)};
};

// "n11 n12 n21 n22", then the selected columns.
std::string PairedHeader(const PairedRowFormat& format);

// Appends the row of one line's four count fields, read by the rules of
// input/paired_table.h: the counts, then the values. A field
// that is missing or not a count makes its count and every value NA.
// Returns why, empty when the row has its statistics.
std::string AppendPairedRow(std::string& out, const std::array<std::string_view, 4>& fields,
                            const PairedRowFormat& format);

// The paired planning modes' settings.
struct PairedPlanningFormat {
    planning::TestLevel level = planning::MakeTestLevel(0.05L, planning::Alternative::TwoSided);
    std::vector<const planning::PairedPlanningMethod*> methods;  // in the order asked
    int digits = 4;  // significant digits of a report's numbers (--digits)
    // Told before each method's value of a row is computed, and with an empty
    // name when the row is done (a progress line names the method).
    std::function<void(std::string_view method)> computing;
};

// "p12 p21 power", then n_m power_m for each method m.
std::string PairedSampleSizeHeader(const PairedPlanningFormat& format);
// "p12 p21 n", then power_m for each method m.
std::string PairedPowerHeader(const PairedPlanningFormat& format);

// The fields as read, then each method's values (NA where there are none);
// `message` set to the one message about exact methods at their limit.
void AppendPairedSampleSizeRow(std::string& out, const planning::PairedSampleSizeLine& line,
                               const PairedPlanningFormat& format, std::string& message);
void AppendPairedPowerRow(std::string& out, const planning::PairedPowerLine& line, const PairedPlanningFormat& format,
                          std::string& message);

// The one message of a line about the exact methods that stopped at their
// limit, empty when none did.
std::string PairedSearchLimitMessage(const std::vector<std::string_view>& atLimit);
std::string PairedPowerLimitMessage(const std::vector<std::string_view>& atLimit);

// One line a column or method: name, what it is, what it agrees with.
std::string PairedColumnListing();
std::string PairedMethodListing();

}  // namespace brokval
