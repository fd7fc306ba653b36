#include "cli/mode_runs.h"

#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/planning_run.h"
#include "cli/plot_module.h"
#include "input/columns_table.h"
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
          pooled_(pooled) {}

    std::string Header() const override {
        if (settings_.report) return "";
        std::string header;
        if (rows_ == TableRows::Window) header = WindowRowHeader(windowFormat_);
        if (rows_ == TableRows::Columns) header = ColumnsHeader(columnsFormat_);
        return settings_.labelled && !header.empty() ? "label\t" + header : header;
    }

    bool HandleLine(std::string& out, std::string_view text, const LinePlace& place,
                    const LineMessage& message) override {
        const input::TableLine table = input::SplitTableLine(text, settings_.labelled);
        if (table.kind == input::LineKind::Skipped) return true;
        if (table.kind != input::LineKind::Table) {
            message(input::TableLineProblem(table, settings_.labelled) + std::string(input::kLineSkipped));
            return false;
        }
        std::optional<input::ColumnsTable> read;
        if (rows_ == TableRows::Columns || pooled_ || settings_.plot) read = input::ReadColumnsTable(table.fields);
        if (read) Keep(table.label, place, *read);

        if (settings_.report && rows_ == TableRows::Columns) {
            std::string heading = std::string(place.where) + "line " + std::to_string(place.lineNumber);
            if (settings_.labelled) heading += ": " + std::string(table.label);
            AppendTableReport(out, heading, *read, reportFormat_, &reportMemo_);
        } else if (settings_.labelled && rows_ != TableRows::None) {
            out += table.label;
            out += '\t';
        }
        switch (rows_) {
            case TableRows::Window:
                AppendWindowRow(out, table.fields, windowFormat_, [&message] { message(kSqrtDomainErrorText); });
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

    bool Finish(BatchOutput& output, bool inputFailed) override {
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
        other.plotTables_.clear();
        other.strata_.clear();
        other.leftOut_ = 0;
    }

private:
    void Keep(std::string_view label, const LinePlace& place, const input::ColumnsTable& read) {
        if (!read.groups) ++leftOut_;
        if (KeepsNamedTables()) {
            plotTables_.push_back({settings_.labelled ? std::string(label)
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
            plotTables_, {request.measure, request.interval, settings_.methods.level, pooled, settings_.labelled,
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
    TableReportFormat reportFormat_;
    stats::ClopperPearsonMemo reportMemo_;
    bool pooled_;
    std::vector<PlotTable> plotTables_;      // with --plot: every table line, in order
    std::vector<stats::TwoGroups> strata_;   // with --pool: the tables that can be pooled
    std::size_t leftOut_ = 0;                // tables that cannot be completed
};

PlanningFormat PlanningFormatOf(const RunSettings& settings) {
    PlanningFormat format;
    format.level = settings.PlannedTest();
    format.methods = settings.planningMethods;
    format.digits = settings.digits;
    return format;
}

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

namespace {

// A report has no header: each line's sentences say what they are.
std::string NoHeader(const PlanningFormat&) { return ""; }

}  // namespace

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
