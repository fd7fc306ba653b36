#include "cli/mode_table.h"

#include "cli/mode_runs.h"
#include "cli/paired_runs.h"

namespace brokval {

namespace {

using enum OptionId;

constexpr SettingNote kWindowLevelNote{Level, "the window's results keep z = 1.96"};

}  // namespace

// Later rows win: a run with --pool and --columns is a pooling run that
// cannot take --columns, one with --labels and --hex a --labels run that
// cannot take --hex.
// The --paired rows come last: with --paired every other mode option is
// refused ("--paired cannot be combined with --pool") but the planning ones.
const std::array<ModeRow, 10> kModes{{
    {"", {}, {Label, Fields, Plot, Threads}, {kWindowLevelNote}, "[--label] [--labels | --hex] [PLOT] [FILE...]",
     [](const RunSettings& s) { return StartWindowRows(s, RowFormat::Numbers); }},
    {"--hex", {Hex}, {Hex, Label, Fields, Plot, Threads}, {kWindowLevelNote}, "",
     [](const RunSettings& s) { return StartWindowRows(s, RowFormat::Hex); }},
    {"--labels", {Labels}, {Labels, Label, Fields, Plot, Threads}, {kWindowLevelNote}, "",
     [](const RunSettings& s) { return StartWindowRows(s, RowFormat::Labels); }},
    {"--columns", {Columns},
     {Columns, Label, Fields, Plot, Level, Gamma, Alternative, Measure, Null, Equivalence, Threads, Report}, {},
     "[--label] --columns LIST [--level L] [--gamma G] [TESTS]\n                    [PLOT] [FILE...]",
     StartColumnRows},
    {"--pool", {Pool}, {Pool, Label, Fields, Plot, Level, Threads, Report}, {},
     "[--label] --pool [--level L] [PLOT] [FILE...]",
     StartPooledRow},
    {"--power", {Power}, {Power, Alpha, Alternative, Measure, Null, Equivalence, Methods, Threads, Report},
     {{{Level, "--power takes --alpha"}}},
     "--sample-size | --power [--alpha A] [TESTS]\n                    [--methods LIST] [FILE...]",
     StartPowerRows},
    {"--sample-size", {SampleSize}, {SampleSize, Alpha, Alternative, Measure, Null, Equivalence, Methods, Threads, Report},
     {{{Level, "--sample-size takes --alpha"}}}, "", StartSampleSizeRows},
    {"--paired", {Paired}, {Paired, Columns, Label, Fields, Level, Alternative, Threads, Report}, {},
     "[--label] --paired [--columns LIST] [--level L]\n                    [--alternative ALT] [FILE...]",
     StartPairedRows},
    {"--paired --power", {Paired, Power}, {Paired, Power, Alpha, Alternative, Methods, Threads, Report},
     {{{Level, "--paired --power takes --alpha"}}},
     "--paired --sample-size | --power [--alpha A]\n                    [--alternative ALT] [--methods LIST] [FILE...]",
     StartPairedPowerRows},
    {"--paired --sample-size", {Paired, SampleSize}, {Paired, SampleSize, Alpha, Alternative, Methods, Threads, Report},
     {{{Level, "--paired --sample-size takes --alpha"}}}, "", StartPairedSampleSizeRows},
}};

}  // namespace brokval
