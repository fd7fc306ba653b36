#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "planning/methods.h"
#include "planning/planning_line.h"
#include "planning/test_level.h"

namespace brokval {

// The planning modes' settings: the planned test and the methods asked for.
struct PlanningFormat {
    planning::TestLevel level = planning::MakeTestLevel(0.05L, planning::Alternative::TwoSided);
    std::vector<const planning::PlanningMethod*> methods;  // in the order asked
    // Told before each method's value of a row is computed, and with an empty
    // name when the row is done (a progress line names the method).
    std::function<void(std::string_view method)> computing;
    int digits = 4;  // significant digits of a report's numbers (--digits)
};


// "p1 p2 power ratio", then n1_m n2_m power_m for each method m.
std::string SampleSizeHeader(const PlanningFormat& format);
// "p1 p2 n1 n2", then power_m for each method m.
std::string PowerHeader(const PlanningFormat& format);

// The row of a line that was read: its fields as read, then the methods'
// values (NA where there are none). `message` is set to the one message
// about exact methods that stopped at their size limit, or left empty.
void AppendSampleSizeRow(std::string& out, const planning::SampleSizeLine& line, const PlanningFormat& format,
                         std::string& message);
void AppendPowerRow(std::string& out, const planning::PowerLine& line, const PlanningFormat& format,
                    std::string& message);

// Whether an exact method's power stops at its size limit for these sizes (NA).
bool BeyondPowerLimit(const planning::PlanningMethod& method, const planning::GroupSizes& n);

// The planning methods, one line each: name, formula, reference.
std::string MethodListing();

}  // namespace brokval
