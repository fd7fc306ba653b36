#include "cli/paired_runs.h"

#include <string>

#include "cli/batch_stream.h"
#include "cli/planning_run.h"
#include "input/table_line.h"
#include "input/text_line.h"
#include "planning/planning_line.h"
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
          format_{settings.pairedColumns, settings.methods} {}

    std::string Header() const override {
        if (report_) return "";
        return (labelled_ ? "label\t" : "") + PairedHeader(format_);
    }

    bool HandleLine(std::string& out, std::string_view text, const LinePlace& place,
                    const LineMessage& message) override {
        const input::TableLine line = input::SplitTableLine(text, labelled_, kPairFields);
        if (line.kind == input::LineKind::Skipped) return true;
        if (line.kind != input::LineKind::Table) {
            message(PairedLineProblem(line, labelled_) + std::string(input::kLineSkipped));
            return false;
        }
        const std::array<std::string_view, 4> fields{line.fields[0], line.fields[1], line.fields[2], line.fields[3]};
        std::string problem;
        if (report_) {
            std::string heading = std::string(place.where) + "line " + std::to_string(place.lineNumber);
            if (labelled_) heading += ": " + std::string(line.label);
            problem = AppendPairedReport(out, heading, fields, format_, digits_);
        } else {
            if (labelled_) {
                out += line.label;
                out += '\t';
            }
            problem = AppendPairedRow(out, fields, format_);
        }
        if (problem.empty()) return true;
        message(problem + "; statistics NA");
        return false;
    }

    bool Finish(BatchOutput&, bool) override { return true; }

private:
    bool labelled_;
    bool report_;
    int digits_;
    PairedRowFormat format_;
};

PairedPlanningFormat PairedPlanningFormatOf(const RunSettings& settings) {
    PairedPlanningFormat format;
    format.level = planning::MakeTestLevel(settings.alpha, settings.alternative);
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
