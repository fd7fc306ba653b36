#pragma once

// How the --paired modes run: a row of paired statistics a line, or the
// paired planning lines.

#include <memory>

#include "cli/mode_table.h"

namespace brokval {

std::unique_ptr<ModeRun> StartPairedRows(const RunSettings& settings);
std::unique_ptr<ModeRun> StartPairedSampleSizeRows(const RunSettings& settings);
std::unique_ptr<ModeRun> StartPairedPowerRows(const RunSettings& settings);

}  // namespace brokval
