#include "cli/mode_table.h"

#include "cli/mode_runs.h"

namespace brokval {

namespace {

using enum OptionId;

constexpr SettingNote kWindowLevelNote{Level, "the window's results keep z = 1.96"};
constexpr OptionSet kPlanningOptions{Alpha, Alternative, Methods};

}  // namespace

// Later rows win: a run with --pool and --columns is a pooling run that
// cannot take --columns, one with --labels and --hex a --labels run that
// cannot take --hex.
const std::array<ModeRow, 7> kModes{{
    {"", {}, {Label, Fields, Plot, Threads}, {kWindowLevelNote}, "[--label] [--labels | --hex] [PLOT] [FILE...]",
     [](const RunSettings& s) { return StartWindowRows(s, RowFormat::Numbers); }},
    {"--hex", {Hex}, {Hex, Label, Fields, Plot, Threads}, {kWindowLevelNote}, "",
     [](const RunSettings& s) { return StartWindowRows(s, RowFormat::Hex); }},
    {"--labels", {Labels}, {Labels, Label, Fields, Plot, Threads}, {kWindowLevelNote}, "",
     [](const RunSettings& s) { return StartWindowRows(s, RowFormat::Labels); }},
    {"--columns", {Columns}, {Columns, Label, Fields, Plot, Level, Gamma, Threads}, {},
     "[--label] --columns LIST [--level L] [--gamma G] [PLOT] [FILE...]",
     StartColumnRows},
    {"--pool", {Pool}, {Pool, Label, Fields, Plot, Level, Threads}, {}, "[--label] --pool [--level L] [PLOT] [FILE...]",
     StartPooledRow},
    {"--power", {Power}, {Power, Alpha, Alternative, Methods, Threads}, {{{Level, "--power takes --alpha"}}},
     "--sample-size | --power [--alpha A] [--alternative ALT]\n                    [--methods LIST] [FILE...]",
     StartPowerRows},
    {"--sample-size", {SampleSize}, {SampleSize, Alpha, Alternative, Methods, Threads},
     {{{Level, "--sample-size takes --alpha"}}}, "", StartSampleSizeRows},
}};

}  // namespace brokval
