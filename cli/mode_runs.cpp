#include "cli/mode_runs.h"

#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "cli/frame_inputs.h"
#include "cli/planning_run.h"
#include "cli/plot_module.h"
#include "cli/report_heading.h"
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
#include "report/planning_report.h"
#include "report/pooled_report.h"
#include "report/pooled_row.h"
#include "report/table_report.h"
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
          reportFormat_{settings.columns, settings.methods, settings.digits},
          pooled_(pooled),
          frames_(settings, input::FrameCounts::TwoGroups, rows != TableRows::None),
          grouped_(pooled && frames_.HasGroups()) {}

    // The header comes with the first input's first line: a data frame's
    // header adds its label, group and other columns.
    std::string Header() const override { return {}; }

    InputStart StartInput(std::string& out, const std::string_view* firstLine, const LinePlace&,
                          const LineMessage& message) override {
        InputStart start = frames_.Start(firstLine, message);
        if (start.endsRun) return start;
        const bool grouped = pooled_ && frames_.HasGroups();
        if (grouped && settings_.plot) {
            message("--plot draws one pooled estimate, not one for each group: leave out --plot or the 'group' column");
            return {nullptr, false, true};
        }
        if (!headerWritten_) {
            grouped_ = grouped;
            out += OutputHeader();
            headerWritten_ = true;
        }
        return start;
    }

    void ReadInputAs(const std::shared_ptr<const input::FrameLayout>& layout) override { frames_.ReadAs(layout); }

    bool HandleLine(std::string& out, std::string_view text, const LinePlace& place,
                    const LineMessage& message) override {
        if (frames_.Layout() != nullptr) {
            if (!frames_.ReadRow(text, frameRow_, message)) return false;
            if (frameRow_.kind == input::FrameRowKind::Skipped) return true;
            return HandleTable(out, frameRow_.counts, frameRow_.label, &frameRow_, place, message);
        }
        const input::TableLine table = input::SplitTableLine(text, settings_.labelled);
        if (table.kind == input::LineKind::Skipped) return true;
        if (table.kind != input::LineKind::Table) {
            message(input::TableLineProblem(table, settings_.labelled) + std::string(input::kLineSkipped));
            return false;
        }
        return HandleTable(out, table.fields, table.label, nullptr, place, message);
    }

    bool Finish(BatchOutput& output, bool inputFailed) override {
        if (!headerWritten_) output.Buffer() += OutputHeader();
        if (pooled_ && grouped_) return FinishGroups(output, inputFailed);
        std::optional<pooling::PooledStrata> pooled;
        if (pooled_) {
            if (inputFailed) {
                // A pooled value over the tables that happened to be read is
                // not the value asked for.
                Note("no pooled row: not every input could be read");
            } else {
                pooled = Pool();
                if (settings_.report) {
                    AppendPooledReport(output.Buffer(), plotTables_, *pooled, settings_.methods.level.level,
                                       settings_.digits);
                } else {
                    output.Buffer() += PooledHeader();
                    AppendPooledRow(output.Buffer(), *pooled);
                }
            }
        }
        if (settings_.plot) return DrawPlot(pooled ? &*pooled : nullptr);
        return true;
    }

    bool KeepsLines() const override { return pooled_ || settings_.plot; }

    // The plot and a pooled report name every table they show.
    bool KeepsNamedTables() const { return settings_.plot || (pooled_ && settings_.report); }

    void Absorb(ModeRun& part) override {
        auto& other = static_cast<TableRun&>(part);
        plotTables_.insert(plotTables_.end(), std::make_move_iterator(other.plotTables_.begin()),
                           std::make_move_iterator(other.plotTables_.end()));
        strata_.insert(strata_.end(), other.strata_.begin(), other.strata_.end());
        leftOut_ += other.leftOut_;
        // The part's groups follow this run's: a group new to it comes after those already here.
        for (std::size_t i = 0; i < other.groupNames_.size(); ++i) {
            std::vector<stats::TwoGroups>& strata = StrataOf(other.groupNames_[i]);
            strata.insert(strata.end(), other.groupStrata_[i].begin(), other.groupStrata_[i].end());
        }
        other.plotTables_.clear();
        other.strata_.clear();
        other.leftOut_ = 0;
        other.groupNames_.clear();
        other.groupIndex_.clear();
        other.groupStrata_.clear();
    }

private:
    // One table's row, its place in the pooling and the plot. `frameRow` is
    // the data frame line whose label, group and other columns come before
    // the counts.
    bool HandleTable(std::string& out, const CountFieldTexts& fields, std::string_view label,
                     const input::FrameRow* frameRow, const LinePlace& place, const LineMessage& message) {
        std::optional<input::ColumnsTable> read;
        if (rows_ == TableRows::Columns || pooled_ || settings_.plot) read = input::ReadColumnsTable(fields);
        if (read) Keep(label, frameRow ? frameRow->group : std::string_view{}, place, *read);

        if (settings_.report && rows_ == TableRows::Columns) {
            AppendTableReport(out, ReportHeading(place, frames_.Labelled() ? label : std::string_view{},
                                                 frames_.Layout(), frameRow),
                              *read, reportFormat_, &reportMemo_);
        } else if (frameRow != nullptr && rows_ != TableRows::None) {
            frames_.AppendLeading(out, *frameRow);
        } else if (settings_.labelled && rows_ != TableRows::None) {
            out += label;
            out += '\t';
        }
        switch (rows_) {
            case TableRows::Window:
                AppendWindowRow(out, fields, windowFormat_, [&message] { message(kSqrtDomainErrorText); });
                return true;
            case TableRows::Columns:
                if (!settings_.report) columnsRows_.Append(out, *read);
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
        if (pooled_ && frames_.HasGroups()) {
            std::vector<stats::TwoGroups>& strata = StrataOf(group);  // a group of broken tables still has its row
            if (read.groups) strata.push_back(*read.groups);
        } else if (KeepsNamedTables()) {
            plotTables_.push_back({frames_.Labelled() ? std::string(label)
                                                      : std::string(place.where) + "line " +
                                                            std::to_string(place.lineNumber),
                                   read.groups});
        } else if (pooled_ && read.groups) {
            strata_.push_back(*read.groups);
        }
    }

    pooling::PooledStrata Pool() {
        if (KeepsNamedTables())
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
            plotTables_, {request.measure, request.interval, settings_.methods.level, pooled, frames_.Labelled(),
                          request.favoursLeft, request.favoursRight});
        const std::variant<const PlotDrawing*, std::string> loaded = LoadPlotDrawing();
        if (const auto* why = std::get_if<std::string>(&loaded)) {
            Note(*why);
            return false;
        }
        const PlotDrawing& drawing = *std::get<const PlotDrawing*>(loaded);
        const plot::ForestLayout layout;
        const plot::ForestGeometry geometry = plot::LayOutForest(data, ModuleTextWidth(drawing, layout), layout);
        if (const std::optional<std::string> error =
                DrawWithModule(drawing, geometry, request.file, request.format, layout)) {
            Note(*error);
            return false;
        }
        return true;
    }

    // The row's columns: the label, a data frame's group and other columns, then the statistics.
    std::string OutputHeader() const {
        if (settings_.report) return "";
        std::string statistics;
        if (rows_ == TableRows::Window) statistics = WindowRowHeader(windowFormat_);
        if (rows_ == TableRows::Columns) statistics = ColumnsHeader(columnsFormat_);
        if (statistics.empty()) return statistics;
        return frames_.LeadingHeader() + statistics;
    }

    std::vector<stats::TwoGroups>& StrataOf(std::string_view group);
    bool FinishGroups(BatchOutput& output, bool inputFailed);

    const RunSettings& settings_;
    TableRows rows_;
    RowFormat windowFormat_;
    ColumnRowFormat columnsFormat_;
    ColumnsRowBuilder columnsRows_;  // after the format it reads
    TableReportFormat reportFormat_;
    stats::ClopperPearsonMemo reportMemo_;
    bool pooled_;
    std::vector<PlotTable> plotTables_;      // with --plot: every table line, in order
    std::vector<stats::TwoGroups> strata_;   // with --pool: the tables that can be pooled
    std::size_t leftOut_ = 0;                // tables that cannot be completed

    // Data frames: the input's layout, and with --pool and a 'group' column
    // the strata of each group in the order of the groups' first lines.
    FrameInputs frames_;
    input::FrameRow frameRow_;  // reused from line to line
    bool grouped_;              // --pool with a 'group' column, as the first input has it
    bool headerWritten_ = false;
    std::vector<std::string> groupNames_;
    std::unordered_map<std::string, std::size_t> groupIndex_;
    std::vector<std::vector<stats::TwoGroups>> groupStrata_;
};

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
    if (!settings_.report) out += "group\t" + PooledHeader();
    for (std::size_t i = 0; i < groupNames_.size(); ++i) {
        const pooling::PooledStrata pooled = pooling::PoolStrata(groupStrata_[i], settings_.methods.level);
        for (const std::string& note : pooling::PoolingNotes(pooled))
            Note("group " + input::Quoted(groupNames_[i]) + ": " + note);
        if (settings_.report) {
            // A group's block names its tables by their place among the group's.
            std::vector<PlotTable> strata;
            for (const stats::TwoGroups& stratum : groupStrata_[i])
                strata.push_back({"table " + std::to_string(strata.size() + 1), stratum});
            out += "Group " + input::Quoted(groupNames_[i]) + "\n";
            AppendPooledReport(out, strata, pooled, settings_.methods.level.level, settings_.digits);
        } else {
            input::AppendFrameText(out, groupNames_[i]);
            AppendPooledRow(out, pooled);
        }
        output.FlushIfFull();
    }
    return true;
}

PlanningFormat PlanningFormatOf(const RunSettings& settings) {
    PlanningFormat format;
    format.level = settings.PlannedTest();
    format.methods = settings.planningMethods;
    format.digits = settings.digits;
    return format;
}

// A report has no header: each line's sentences say what they are.
std::string NoHeader(const PlanningFormat&) { return ""; }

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
    if (settings.report)
        return std::make_unique<PlanningRun<planning::SampleSizeLine, PlanningFormat>>(
            PlanningFormatOf(settings), NoHeader, planning::ReadSampleSizeLine, AppendSampleSizeReport);
    return std::make_unique<PlanningRun<planning::SampleSizeLine, PlanningFormat>>(
        PlanningFormatOf(settings), SampleSizeHeader, planning::ReadSampleSizeLine, AppendSampleSizeRow);
}

std::unique_ptr<ModeRun> StartPowerRows(const RunSettings& settings) {
    if (settings.report)
        return std::make_unique<PlanningRun<planning::PowerLine, PlanningFormat>>(
            PlanningFormatOf(settings), NoHeader, planning::ReadPowerLine, AppendPowerReport);
    return std::make_unique<PlanningRun<planning::PowerLine, PlanningFormat>>(
        PlanningFormatOf(settings), PowerHeader, planning::ReadPowerLine, AppendPowerRow);
}

}  // namespace brokval
