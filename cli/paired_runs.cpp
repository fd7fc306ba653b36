#include "cli/paired_runs.h"

#include <array>
#include <string>
#include <string_view>

#include "cli/batch_stream.h"
#include "cli/frame_inputs.h"
#include "cli/planning_run.h"
#include "input/table_line.h"
#include "input/text_line.h"
#include "planning/planning_line.h"
#include "cli/report_heading.h"
#include "report/paired_report.h"
#include "report/paired_rows.h"
#include "report/planning_report.h"

namespace brokval {

namespace {

constexpr std::size_t kPairFields = 4;

// Why a line holds no table of pairs. Six fields are the two-group table of
// the other modes: read as pairs they would give wrong statistics unseen.
std::string PairedLineProblem(const input::TableLine& line, bool labelled) {
    if (line.kind != input::LineKind::WrongFieldCount) return input::TableLineProblem(line, labelled);
    if (line.fieldCount == 6)
        return "6 fields are a table of two groups, not pairs: --paired reads n11,n12,n21,n22";
    return std::string(labelled ? "expected a label and 4 comma-separated counts n11,n12,n21,n22 after it"
                                : "expected 4 comma-separated counts n11,n12,n21,n22") +
           ", found " + std::to_string(line.fieldCount);
}

class PairedTableRun final : public ModeRun {
public:
    explicit PairedTableRun(const RunSettings& settings)
        : labelled_(settings.labelled),
          report_(settings.report),
          digits_(settings.digits),
          format_{settings.pairedColumns, settings.methods},
          frames_(settings, input::FrameCounts::Pairs, true) {}

    // The header comes with the first input's first line: a data frame's
    // header adds its label, group and other columns.
    std::string Header() const override { return {}; }

    InputStart StartInput(std::string& out, const std::string_view* firstLine, const LinePlace&,
                          const LineMessage& message) override {
        InputStart start = frames_.Start(firstLine, message);
        if (!start.endsRun && !headerWritten_) {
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
            const CountFieldTexts& counts = frameRow_.counts;
            if (report_)
                return AppendReport(out,
                                    ReportHeading(place, frames_.Labelled() ? frameRow_.label : std::string_view{},
                                                  frames_.Layout(), &frameRow_),
                                    {counts[0], counts[1], counts[2], counts[3]}, message);
            frames_.AppendLeading(out, frameRow_);
            return AppendRow(out, {counts[0], counts[1], counts[2], counts[3]}, message);
        }
        const input::TableLine line = input::SplitTableLine(text, labelled_, kPairFields);
        if (line.kind == input::LineKind::Skipped) return true;
        if (line.kind != input::LineKind::Table) {
            message(PairedLineProblem(line, labelled_) + std::string(input::kLineSkipped));
            return false;
        }
        if (report_)
            return AppendReport(out, ReportHeading(place, labelled_ ? line.label : std::string_view{}),
                                {line.fields[0], line.fields[1], line.fields[2], line.fields[3]}, message);
        if (labelled_) {
            out += line.label;
            out += '\t';
        }
        return AppendRow(out, {line.fields[0], line.fields[1], line.fields[2], line.fields[3]}, message);
    }

    bool Finish(BatchOutput& output, bool) override {
        if (!headerWritten_) output.Buffer() += OutputHeader();
        return true;
    }

private:
    bool AppendRow(std::string& out, const std::array<std::string_view, 4>& counts, const LineMessage& message) {
        const std::string problem = AppendPairedRow(out, counts, format_);
        if (problem.empty()) return true;
        message(problem + "; statistics NA");
        return false;
    }

    bool AppendReport(std::string& out, const std::string& heading, const std::array<std::string_view, 4>& counts,
                      const LineMessage& message) {
        const std::string problem = AppendPairedReport(out, heading, counts, format_, digits_);
        if (problem.empty()) return true;
        message(problem + "; statistics NA");
        return false;
    }

    std::string OutputHeader() const { return report_ ? "" : frames_.LeadingHeader() + PairedHeader(format_); }

    bool labelled_;
    bool report_;
    int digits_;
    PairedRowFormat format_;
    FrameInputs frames_;
    input::FrameRow frameRow_;  // reused from line to line
    bool headerWritten_ = false;
};

PairedPlanningFormat PairedPlanningFormatOf(const RunSettings& settings) {
    PairedPlanningFormat format;
    format.level = planning::MakeTestLevel(settings.alpha, settings.methods.alternative);
    format.methods = settings.pairedPlanningMethods;
    format.digits = settings.digits;
    return format;
}

// A report has no header: each line's sentences say what they are.
std::string NoHeader(const PairedPlanningFormat&) { return ""; }

}  // namespace

std::unique_ptr<ModeRun> StartPairedRows(const RunSettings& settings) {
    return std::make_unique<PairedTableRun>(settings);
}

std::unique_ptr<ModeRun> StartPairedSampleSizeRows(const RunSettings& settings) {
    if (settings.report)
        return std::make_unique<PlanningRun<planning::PairedSampleSizeLine, PairedPlanningFormat>>(
            PairedPlanningFormatOf(settings), NoHeader, planning::ReadPairedSampleSizeLine,
            AppendPairedSampleSizeReport);
    return std::make_unique<PlanningRun<planning::PairedSampleSizeLine, PairedPlanningFormat>>(
        PairedPlanningFormatOf(settings), PairedSampleSizeHeader, planning::ReadPairedSampleSizeLine,
        AppendPairedSampleSizeRow);
}

std::unique_ptr<ModeRun> StartPairedPowerRows(const RunSettings& settings) {
    if (settings.report)
        return std::make_unique<PlanningRun<planning::PairedPowerLine, PairedPlanningFormat>>(
            PairedPlanningFormatOf(settings), NoHeader, planning::ReadPairedPowerLine, AppendPairedPowerReport);
    return std::make_unique<PlanningRun<planning::PairedPowerLine, PairedPlanningFormat>>(
        PairedPlanningFormatOf(settings), PairedPowerHeader, planning::ReadPairedPowerLine, AppendPairedPowerRow);
}

}  // namespace brokval
