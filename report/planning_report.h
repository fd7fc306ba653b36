#pragma once

#include <string>

#include "planning/planning_line.h"
#include "report/paired_rows.h"
#include "report/planning_rows.h"

namespace brokval {

// The planning modes' reports (--sample-size --report, --power --report):
// what is planned in one sentence, then one sentence per method with the
// values its row holds, rounded for reading. `message` as for the rows.
void AppendSampleSizeReport(std::string& out, const planning::SampleSizeLine& line, const PlanningFormat& format,
                            std::string& message);
void AppendPowerReport(std::string& out, const planning::PowerLine& line, const PlanningFormat& format,
                       std::string& message);
// The same for pairs (--paired --sample-size --report, --paired --power --report).
void AppendPairedSampleSizeReport(std::string& out, const planning::PairedSampleSizeLine& line,
                                  const PairedPlanningFormat& format, std::string& message);
void AppendPairedPowerReport(std::string& out, const planning::PairedPowerLine& line,
                             const PairedPlanningFormat& format, std::string& message);

}  // namespace brokval
