#pragma once

// How each mode runs: the table modes read every table once and hand it to
// the rows, the pooling and the plot; the planning modes read their lines.

#include <memory>

#include "cli/mode_table.h"
#include "report/window_row.h"

namespace brokval {

// The hypotheses of the run's tests in words on standard error, once before
// the first row, so that a design's orientation can be checked where its
// results are read; nothing for tests of no difference, two-sided.
void NoteHypotheses(const RunSettings& settings);

std::unique_ptr<ModeRun> StartWindowRows(const RunSettings& settings, RowFormat format);
std::unique_ptr<ModeRun> StartColumnRows(const RunSettings& settings);
std::unique_ptr<ModeRun> StartPooledRow(const RunSettings& settings);
std::unique_ptr<ModeRun> StartSampleSizeRows(const RunSettings& settings);
std::unique_ptr<ModeRun> StartPowerRows(const RunSettings& settings);

}  // namespace brokval
