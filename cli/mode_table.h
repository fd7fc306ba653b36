#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "cli/batch_stream.h"
#include "cli/option_table.h"
#include "cli/run_settings.h"

namespace brokval {

// Where a line stands, as its messages and a plot's unlabelled rows name it.
struct LinePlace {
    std::string_view where;  // "FILE: " when files are named, else empty
    long lineNumber = 0;     // from 1 in each input
};

// What an input's first line says about all its lines.
struct InputStart {
    // A data frame's columns, by its header or --fields; null where the lines
    // are read as they stand.
    std::shared_ptr<const input::FrameLayout> layout;
    bool header = false;   // the first line names the columns: it holds no table
    bool endsRun = false;  // the run cannot read the input (told why): it ends, exit status 2
};

// What one run of a mode does with its input.
class ModeRun {
public:
    virtual ~ModeRun() = default;
    // Written before the first row; empty for a mode that writes its rows at the end.
    virtual std::string Header() const = 0;
    // Appends the line's row to `out`, or reports why there is none; false
    // when the line was bad (skipped, or a table without statistics).
    virtual bool HandleLine(std::string& out, std::string_view line, const LinePlace& place,
                            const LineMessage& message) = 0;
    // After the last input, while the output still works; `inputFailed` when
    // a file could not be read. False when something could not be delivered
    // (the reason is told on standard error).
    virtual bool Finish(BatchOutput& output, bool inputFailed) = 0;
    // Takes over what `part`, a run of the same mode that handled the lines
    // after this run's, kept of them for the end (the pooling's and the
    // plot's tables), and leaves `part` keeping nothing. Lines handled by
    // several runs at once are kept in input order this way.
    virtual void Absorb(ModeRun& /*part*/) {}
    // Whether the run keeps anything of its lines for the end.
    virtual bool KeepsLines() const { return false; }
    // Whether each row is to reach the output as soon as it is done (a
    // planning row can take seconds), rather than in large writes.
    virtual bool RowsWrittenWhenDone() const { return false; }
    // Told each input's first line (null when it is too long to be read)
    // before any line of the input is handled, by the run that frames the
    // output: how every line of that input is read. `out` takes what comes
    // before the input's rows (the output's header, at the first input).
    virtual InputStart StartInput(std::string& /*out*/, const std::string_view* /*firstLine*/,
                                  const LinePlace& /*place*/, const LineMessage& /*message*/) {
        return {};
    }
    // Every other run is handed what StartInput said before it handles lines of that input.
    virtual void ReadInputAs(const std::shared_ptr<const input::FrameLayout>& /*layout*/) {}
};

// Said after "--X is only for ..." when this mode is chosen: what it takes instead.
struct SettingNote {
    OptionId option = OptionId::Count;
    std::string_view note;
};

// One row per mode: everything the parser, the dispatch, the messages and
// the help know about it.
struct ModeRow {
    std::string_view name;  // how messages name the mode: its option ("--pool")
    // The mode options that choose it; the last row whose options were all
    // given is the mode, so a row's later neighbours refine it.
    OptionSet chosenBy;
    OptionSet accepts;  // every option besides the Text ones that may come with it
    std::array<SettingNote, 1> notes{};
    // Its usage in --help after the program's name; empty where the row
    // shares the line of the row before it.
    std::string_view usage;
    std::unique_ptr<ModeRun> (*start)(const RunSettings& settings);
};

extern const std::array<ModeRow, 10> kModes;

}  // namespace brokval
