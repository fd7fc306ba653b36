#include "cli/mode_runs.h"

#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "cli/plot_module.h"
#include "cli/progress_line.h"
#include "input/columns_table.h"
#include "input/data_frame.h"
#include "input/quoted.h"
#include "input/table_line.h"
#include "input/text_line.h"
#include "planning/planning_line.h"
#include "plot/forest_geometry.h"
#include "pooling/pooled_strata.h"
#include "pooling/pooling_notes.h"
#include "report/columns_row.h"
#include "report/forest_of_tables.h"
#include "report/planning_rows.h"
#include "report/pooled_row.h"
#include "stats/hypothesis_text.h"
#include "stats/measure_methods.h"

namespace brokval {

namespace {

void Note(const std::string& text) { std::fprintf(stderr, "%s: %s\n", kBatchProgramName, text.c_str()); }

std::string Tables(std::size_t count) { return std::to_string(count) + (count == 1 ? " table" : " tables"); }

// What the table modes write for each table.
enum class TableRows { None, Window, Columns };

// The table modes: every line split once and every table read once by the
// statistician's rules where the rows, the pooling or the plot need them;
// the tables kept for the end only as far as the pooling and the plot need.
class TableRun final : public ModeRun {
public:
    TableRun(const RunSettings& settings, TableRows rows, RowFormat windowFormat, bool pooled)
        : settings_(settings),
          rows_(rows),
          windowFormat_(windowFormat),
          columnsFormat_{settings.columns, settings.methods},
          columnsRows_(columnsFormat_),
          pooled_(pooled),
          frame_(settings.fields) {}

    // The header waits for the first input's first line: a data frame's
    // header adds its label and carried columns.
    // Lines handled by several workers come without data frames: the
    // header is then known before the first line.
    std::string Header() const override { return InTurn() ? std::string() : OutputHeader(); }

    bool HandleLine(std::string& out, std::string_view text, const LinePlace& place,
                    const LineMessage& message) override {
        if (broken_) return true;  // the run already failed on a header
        if (StartsAnInput(place) && StartInput(out, text, place, message)) return true;
        if (frame_) return HandleFrameLine(out, text, place, message);
        const input::TableLine table = input::SplitTableLine(text, settings_.labelled);
        if (table.kind == input::LineKind::Skipped) return true;
        if (table.kind != input::LineKind::Table) {
            message(input::TableLineProblem(table, settings_.labelled) + std::string(input::kLineSkipped));
            return false;
        }
        return HandleTable(out, table.fields, table.label, {}, place, message);
    }

    bool Finish(BatchOutput& output, bool inputFailed) override {
        if (broken_) return false;
        if (!headerWritten_ && InTurn()) output.Buffer() += OutputHeader();
        std::optional<pooling::PooledStrata> pooled;
        if (pooled_ && grouped_) return FinishGroups(output, inputFailed);
        if (pooled_) {
            if (inputFailed) {
                // A pooled value over the tables that happened to be read is
                // not the value asked for.
                Note("no pooled row: not every input could be read");
            } else {
                pooled = Pool();
                output.Buffer() += PooledHeader();
                AppendPooledRow(output.Buffer(), *pooled);
            }
        }
        if (settings_.plot) return DrawPlot(pooled ? &*pooled : nullptr);
        return true;
    }

    bool ReadsDataFrames() const override { return true; }

    bool KeepsLines() const override { return pooled_ || settings_.plot; }

    void Absorb(ModeRun& part) override {
        auto& other = static_cast<TableRun&>(part);
        broken_ |= other.broken_;
        plotTables_.insert(plotTables_.end(), std::make_move_iterator(other.plotTables_.begin()),
                           std::make_move_iterator(other.plotTables_.end()));
        strata_.insert(strata_.end(), other.strata_.begin(), other.strata_.end());
        leftOut_ += other.leftOut_;
        other.plotTables_.clear();
        other.strata_.clear();
        other.leftOut_ = 0;
    }

private:
    // One table's row, its place in the pooling and the plot. `carried` is
    // the data frame line whose carried columns come before the counts.
    bool HandleTable(std::string& out, const CountFieldTexts& fields, std::string_view label,
                     const input::FrameRow* carried, const LinePlace& place, const LineMessage& message) {
        std::optional<input::ColumnsTable> read;
        if (rows_ == TableRows::Columns || pooled_ || settings_.plot) read = input::ReadColumnsTable(fields);
        if (read) Keep(label, carried ? carried->group : std::string_view{}, place, *read);

        if (carried != nullptr && rows_ != TableRows::None) {
            if (frame_->labelColumn) input::AppendFrameText(out, label);
            if (frame_->groupColumn) input::AppendFrameText(out, carried->group);
            input::AppendCarried(out, *frame_, *carried);
        } else if (Labelled() && rows_ != TableRows::None) {
            out += label;
            out += '\t';
        }
        switch (rows_) {
            case TableRows::Window:
                AppendWindowRow(out, fields, windowFormat_, [&message] { message(kSqrtDomainErrorText); });
                return true;
            case TableRows::Columns:
                columnsRows_.Append(out, *read);
                if (read->problem.empty()) {
                    if (const std::string note = LimitNote(*read, columnsFormat_); !note.empty()) message(note);
                    return true;
                }
                message(read->problem + "; statistics NA");
                return false;
            case TableRows::None:
                break;
        }
        // A table pooled without a row of its own is still named when it
        // cannot be used, so that a typo does not change a pooled value unseen.
        if (read->problem.empty()) return true;
        message(read->problem + "; table left out");
        return false;
    }

    void Keep(std::string_view label, std::string_view group, const LinePlace& place,
              const input::ColumnsTable& read) {
        if (!read.groups) ++leftOut_;
        if (pooled_ && grouped_) {
            std::vector<stats::TwoGroups>& strata = StrataOf(group);  // a group of broken tables still has its row
            if (read.groups) strata.push_back(*read.groups);
        } else if (settings_.plot) {
            plotTables_.push_back({Labelled() ? std::string(label)
                                                      : std::string(place.where) + "line " +
                                                            std::to_string(place.lineNumber),
                                   read.groups});
        } else if (pooled_ && read.groups) {
            strata_.push_back(*read.groups);
        }
    }

    pooling::PooledStrata Pool() {
        if (settings_.plot)
            for (const PlotTable& table : plotTables_)
                if (table.groups) strata_.push_back(*table.groups);
        if (leftOut_ > 0) Note(Tables(leftOut_) + " left out: cannot be completed");
        pooling::PooledStrata pooled = pooling::PoolStrata(strata_, settings_.methods.level);
        for (const std::string& note : pooling::PoolingNotes(pooled)) Note(note);
        return pooled;
    }

    bool DrawPlot(const pooling::PooledStrata* pooled) const {
        const PlotRequest& request = *settings_.plot;
        const plot::ForestPlotData data = ForestOfTables(
            plotTables_, {request.measure, request.interval, settings_.methods.level, pooled, Labelled(),
                          request.favoursLeft, request.favoursRight});
        const std::variant<const PlotDrawing*, std::string> loaded = LoadPlotDrawing();
        if (const auto* why = std::get_if<std::string>(&loaded)) {
            Note(*why);
            return false;
        }
        const PlotDrawing& drawing = *std::get<const PlotDrawing*>(loaded);
        const plot::ForestLayout layout;
        const plot::ForestGeometry geometry = plot::LayOutForest(data, drawing.textWidth(layout), layout);
        if (const std::optional<std::string> error = drawing.draw(geometry, request.file, request.format, layout)) {
            Note(*error);
            return false;
        }
        return true;
    }

    const RunSettings& settings_;
    TableRows rows_;
    RowFormat windowFormat_;
    ColumnRowFormat columnsFormat_;
    ColumnsRowBuilder columnsRows_;  // after the format it reads
    bool pooled_;
    std::vector<PlotTable> plotTables_;      // with --plot: every table line, in order
    std::vector<stats::TwoGroups> strata_;   // with --pool: the tables that can be pooled
    std::size_t leftOut_ = 0;                // tables that cannot be completed

    // Data frames: the layout of the input being read (its header's, or
    // --fields'), the output's header fixed by the first input, and the
    // strata of each group in the order of the groups' first lines.
    bool InTurn() const { return settings_.threads <= 1; }
    bool Labelled() const { return frame_ ? frame_->labelColumn.has_value() : settings_.labelled; }
    bool StartsAnInput(const LinePlace& place);
    bool StartInput(std::string& out, std::string_view text, const LinePlace& place, const LineMessage& message);
    bool HandleFrameLine(std::string& out, std::string_view text, const LinePlace& place, const LineMessage& message);
    std::string OutputHeader() const;
    std::vector<stats::TwoGroups>& StrataOf(std::string_view group);
    bool FinishGroups(BatchOutput& output, bool inputFailed);

    std::optional<input::FrameLayout> frame_;
    input::FrameRow frameRow_;  // reused from line to line
    bool grouped_ = false;      // --pool with a 'group' column
    std::optional<std::string> header_;  // the output's header, once the first input has started
    bool headerWritten_ = false;
    bool broken_ = false;
    bool started_ = false;
    std::string lastWhere_;
    long lastLine_ = 0;
    std::vector<std::string> groupNames_;
    std::unordered_map<std::string, std::size_t> groupIndex_;
    std::vector<std::vector<stats::TwoGroups>> groupStrata_;
};

// The first line each input hands over; the next one of another input, or
// numbered from 1 again, starts the next.
bool TableRun::StartsAnInput(const LinePlace& place) {
    const bool starts = !started_ || place.lineNumber <= lastLine_ || place.where != lastWhere_;
    started_ = true;
    lastLine_ = place.lineNumber;
    if (starts) lastWhere_ = std::string(place.where);
    return starts;
}

// Reads a header from the input's first line, fixes the output's columns
// by the first input and holds every later one to them. True when the line
// was used up: a header, or a failure that ends the run.
bool TableRun::StartInput(std::string& out, std::string_view text, const LinePlace& place,
                          const LineMessage& message) {
    const auto fail = [&](const std::string& problem) {
        message(problem);
        broken_ = true;
        return true;
    };
    frame_ = settings_.fields;
    bool header = false;
    // Workers that handle later lines do not see the header: a data frame
    // is read in turn.
    const bool inTurn = InTurn();
    if (frame_ && !inTurn) return fail("--fields reads its lines in turn: leave out --threads");
    if (place.lineNumber == 1) {
        input::FrameHeader read = input::ReadFrameHeader(text);
        if (read.kind == input::HeaderKind::Wrong) return fail(read.problem);
        if (read.kind == input::HeaderKind::Header && !inTurn)
            return fail("a data frame is read in turn: leave out --threads");
        if (read.kind == input::HeaderKind::Header) {
            frame_ = std::move(read.layout);
            header = true;
        }
    }
    if (!inTurn) return false;
    if (frame_ && settings_.labelled && !frame_->labelColumn)
        return fail("--label: the columns name no 'label' column");
    const bool grouped = pooled_ && frame_ && frame_->groupColumn;
    if (grouped && settings_.plot)
        return fail("--plot draws one pooled estimate, not one for each group: leave out --plot or the 'group' column");
    const std::string columns = OutputHeader();
    if (!header_) {
        header_ = columns;
        grouped_ = grouped;
        out += columns;
        headerWritten_ = true;
    } else if (columns != *header_ || grouped != grouped_) {
        return fail("the columns are not the first input's; every input needs the same label, group and other columns");
    }
    return header;
}

bool TableRun::HandleFrameLine(std::string& out, std::string_view text, const LinePlace& place,
                               const LineMessage& message) {
    input::ReadFrameRow(text, *frame_, frameRow_);
    if (frameRow_.kind == input::FrameRowKind::Skipped) return true;
    if (frameRow_.kind == input::FrameRowKind::Wrong) {
        message(frameRow_.problem + std::string(input::kLineSkipped));
        return false;
    }
    return HandleTable(out, frameRow_.counts, frameRow_.label, &frameRow_, place, message);
}

// The row's columns: the label, a data frame's group and other columns, then the statistics.
std::string TableRun::OutputHeader() const {
    std::string statistics;
    if (rows_ == TableRows::Window) statistics = WindowRowHeader(windowFormat_);
    if (rows_ == TableRows::Columns) statistics = ColumnsHeader(columnsFormat_);
    if (statistics.empty()) return statistics;
    std::string header = Labelled() ? "label\t" : "";
    if (frame_) {
        if (frame_->groupColumn) header += "group\t";
        header += input::CarriedHeader(*frame_);
    }
    return header + statistics;
}

std::vector<stats::TwoGroups>& TableRun::StrataOf(std::string_view group) {
    const auto [at, added] = groupIndex_.try_emplace(std::string(group), groupNames_.size());
    if (added) {
        groupNames_.emplace_back(group);
        groupStrata_.emplace_back();
    }
    return groupStrata_[at->second];
}

// One pooled row for each group, in the order of the groups' first lines.
bool TableRun::FinishGroups(BatchOutput& output, bool inputFailed) {
    if (inputFailed) {
        Note("no pooled rows: not every input could be read");
        return true;
    }
    if (leftOut_ > 0) Note(Tables(leftOut_) + " left out: cannot be completed");
    std::string& out = output.Buffer();
    out += "group\t" + PooledHeader();
    for (std::size_t i = 0; i < groupNames_.size(); ++i) {
        const pooling::PooledStrata pooled = pooling::PoolStrata(groupStrata_[i], settings_.methods.level);
        for (const std::string& note : pooling::PoolingNotes(pooled))
            Note("group " + input::Quoted(groupNames_[i]) + ": " + note);
        input::AppendFrameText(out, groupNames_[i]);
        AppendPooledRow(out, pooled);
        output.FlushIfFull();
    }
    return true;
}

// A planning line: read, skipped with its message, or a row whose exact
// methods may add the message about their size limit.
template <typename Line>
class PlanningRun final : public ModeRun {
public:
    using Reader = Line (*)(std::string_view);
    using Appender = void (*)(std::string&, const Line&, const PlanningFormat&, std::string&);

    PlanningRun(const RunSettings& settings, std::string (*header)(const PlanningFormat&), Reader read,
                Appender append)
        : header_(header), read_(read), append_(append) {
        format_.level = settings.PlannedTest();
        format_.methods = settings.planningMethods;
    }

    std::string Header() const override { return header_(format_); }

    bool HandleLine(std::string& out, std::string_view text, const LinePlace& place,
                    const LineMessage& message) override {
        const Line line = read_(text);
        if (line.status == planning::LineStatus::Blank) return true;
        if (line.status == planning::LineStatus::Invalid) {
            message(line.message);
            return false;
        }
        std::string limit;
        // Whoever watches a long search sees which line and which method it is at.
        format_.computing = [this, &place](std::string_view method) {
            if (method.empty())
                progress::End(this);
            else
                progress::Begin(this, std::string(place.where) + "line " + std::to_string(place.lineNumber) + ": " +
                                          std::string(method));
        };
        append_(out, line, format_, limit);
        format_.computing = nullptr;
        if (!limit.empty()) message(limit);
        return true;
    }

    bool Finish(BatchOutput&, bool) override { return true; }
    bool RowsWrittenWhenDone() const override { return true; }

private:
    PlanningFormat format_;
    std::string (*header_)(const PlanningFormat&);
    Reader read_;
    Appender append_;
};

}  // namespace

void NoteHypotheses(const RunSettings& settings) {
    for (const std::string& line : stats::HypothesisLines(settings.methods)) Note(line);
}

std::unique_ptr<ModeRun> StartWindowRows(const RunSettings& settings, RowFormat format) {
    return std::make_unique<TableRun>(settings, TableRows::Window, format, false);
}

std::unique_ptr<ModeRun> StartColumnRows(const RunSettings& settings) {
    return std::make_unique<TableRun>(settings, TableRows::Columns, RowFormat::Numbers, false);
}

std::unique_ptr<ModeRun> StartPooledRow(const RunSettings& settings) {
    return std::make_unique<TableRun>(settings, TableRows::None, RowFormat::Numbers, true);
}

std::unique_ptr<ModeRun> StartSampleSizeRows(const RunSettings& settings) {
    return std::make_unique<PlanningRun<planning::SampleSizeLine>>(settings, SampleSizeHeader,
                                                                   planning::ReadSampleSizeLine, AppendSampleSizeRow);
}

std::unique_ptr<ModeRun> StartPowerRows(const RunSettings& settings) {
    return std::make_unique<PlanningRun<planning::PowerLine>>(settings, PowerHeader, planning::ReadPowerLine,
                                                              AppendPowerRow);
}

}  // namespace brokval
