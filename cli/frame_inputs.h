#pragma once

// The data frames of the table modes: each input's columns, told by its
// first line (a header) or by --fields, and the output's leading columns,
// which the first input fixes. The run that frames the output reads every
// input's first line before any of its lines is handled; the runs that
// handle the lines are handed the layout, so that each input reads alike
// whichever thread handles a line of it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/mode_table.h"
#include "input/data_frame.h"

namespace brokval {

class FrameInputs {
public:
    // `rowsWritten`: the run writes a row a table, so that every input must
    // give the same label, group and other columns in front of it.
    FrameInputs(const RunSettings& settings, input::FrameCounts counts, bool rowsWritten);

    // For the run that frames the output: see ModeRun::StartInput.
    InputStart Start(const std::string_view* firstLine, const LineMessage& message);
    // For every other run: the lines that follow are read by `layout`.
    void ReadAs(const std::shared_ptr<const input::FrameLayout>& layout) { layout_ = layout; }

    // The input's data frame; null where its lines are read as they stand.
    const input::FrameLayout* Layout() const { return layout_.get(); }
    bool Labelled() const { return layout_ ? layout_->labelColumn.has_value() : labelled_; }
    bool HasGroups() const { return layout_ && layout_->groupColumn; }

    // The names of the label, group and carried columns, each followed by a
    // tab: where the output's header starts.
    std::string LeadingHeader() const;
    // A data frame row's label, group and carried fields, each followed by a tab.
    void AppendLeading(std::string& out, const input::FrameRow& row) const;

    // Reads a line by the input's data frame into `row`; false (told why)
    // when it is no table of it, true for a table and for a line skipped
    // silently (a blank or a comment: `row.kind` says which).
    bool ReadRow(std::string_view text, input::FrameRow& row, const LineMessage& message) const;

private:
    // What a later input must give alike.
    struct Leading {
        bool label = false;
        bool group = false;
        std::vector<std::string> carried;
        bool operator==(const Leading&) const = default;
    };
    Leading LeadingOf(const input::FrameLayout* layout) const;

    bool labelled_;  // --label
    input::FrameCounts counts_;
    bool rowsWritten_;
    std::shared_ptr<const input::FrameLayout> fields_;  // --fields
    std::shared_ptr<const input::FrameLayout> layout_;  // the input's being read
    bool started_ = false;
    Leading first_;  // the first input's
};

}  // namespace brokval
