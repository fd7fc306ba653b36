// brokval-calc: the calculator's core for scripts and for checking logs in
// bulk, for planning a comparison and for pooling strata. One line in, one
// tab-separated row a line out.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "calc/fpu_environment.h"
#include "cli/batch_stream.h"
#include "cli/options.h"
#include "input/columns_table.h"
#include "plot/forest_drawing.h"
#include "plot/forest_geometry.h"
#include "pooling/pooled_strata.h"
#include "planning/planning_line.h"
#include "pooling/pooling_notes.h"
#include "report/forest_of_tables.h"
#include "report/planning_rows.h"
#include "report/pooled_row.h"

namespace {

using namespace brokval;

// The header, and what becomes of every line, of a mode that reads lines.
struct RowMode {
    std::string header;
    LineHandler handle;
};

// A planning line: read, skipped with its message, or a row whose exact
// methods may add the message about their size limit.
template <typename Line>
LineHandler PlanningLineHandler(Line (*read)(std::string_view),
                                void (*append)(std::string&, const Line&, const PlanningFormat&, std::string&),
                                const PlanningFormat& format) {
    return [read, append, &format](std::string& out, std::string_view text, long, const LineMessage& message) {
        const Line line = read(text);
        if (line.status == planning::LineStatus::Blank) return true;
        if (line.status == planning::LineStatus::Invalid) {
            message(line.message);
            return false;
        }
        std::string limit;
        append(out, line, format, limit);
        if (!limit.empty()) message(limit);
        return true;
    };
}

// Table lines are labelled and gathered as `handling` says.
RowMode RowModeOf(const Mode& mode, const LineHandling& handling) {
    if (const auto* rows = std::get_if<SampleSizeRows>(&mode))
        return {SampleSizeHeader(rows->format),
                PlanningLineHandler(planning::ReadSampleSizeLine, AppendSampleSizeRow, rows->format)};
    if (const auto* rows = std::get_if<PowerRows>(&mode))
        return {PowerHeader(rows->format), PlanningLineHandler(planning::ReadPowerLine, AppendPowerRow, rows->format)};
    if (std::holds_alternative<PooledRow>(mode)) return {{}, TableLineHandler({}, handling)};  // one row after all
    if (const auto* rows = std::get_if<ColumnRows>(&mode)) {
        const ColumnRowFormat& format = rows->format;
        return {ColumnsHeader(format),
                TableLineHandler([&format](std::string& out, const CountFieldTexts& fields,
                                           const SqrtDomainReport&) { return AppendColumnsRow(out, fields, format); },
                                 handling)};
    }
    const RowFormat format = std::get<WindowRows>(mode).format;
    return {WindowRowHeader(format),
            TableLineHandler([format](std::string& out, const CountFieldTexts& fields,
                                      const SqrtDomainReport& report) {
                AppendWindowRow(out, fields, format, report);
                return std::string();
            },
                             handling)};
}

// The header's "label" column comes first when lines carry labels.
std::string LabelledHeader(const std::string& header, bool labelled) {
    return labelled && !header.empty() ? "label\t" + header : header;
}

void Note(const std::string& text) { std::fprintf(stderr, "%s: %s\n", kBatchProgramName, text.c_str()); }

std::string Tables(std::size_t count) { return std::to_string(count) + (count == 1 ? " table" : " tables"); }

// The pooled row of every table that could be completed, and what was left out.
void WritePooledRow(const std::vector<PlotTable>& tables, const PooledRow& mode, BatchOutput& output) {
    std::vector<stats::TwoGroups> strata;
    for (const PlotTable& table : tables)
        if (table.groups) strata.push_back(*table.groups);
    if (strata.size() < tables.size())
        Note(Tables(tables.size() - strata.size()) + " left out: cannot be completed");
    const pooling::PooledStrata pooled = pooling::PoolStrata(strata, mode.level);
    for (const std::string& note : pooling::PoolingNotes(pooled)) Note(note);
    output.Buffer() += PooledHeader();
    AppendPooledRow(output.Buffer(), pooled);
}

// False when the plot's file cannot be written (the reason is told).
bool DrawPlot(const std::vector<PlotTable>& tables, const PlotRequest& request, bool pooled, bool labelled) {
    const plot::ForestPlotData data =
        ForestOfTables(tables, {request.measure, request.interval, request.level, pooled, labelled});
    const plot::ForestLayout layout;
    const plot::ForestGeometry geometry = plot::LayOutForest(data, plot::PangoTextWidth(layout), layout);
    if (const std::optional<std::string> error = plot::DrawForest(geometry, request.file, request.format, layout)) {
        Note(*error);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    UseExtendedPrecisionArithmetic();

    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const OptionsParse parse = ParseOptions(arguments);
    if (const auto* error = std::get_if<UsageError>(&parse)) {
        std::fputs(UsageErrorText(*error).c_str(), stderr);
        return 2;
    }
    Options options = std::get<Options>(parse);
    if (const auto* show = std::get_if<ShowText>(&options.mode)) {
        std::fputs(show->text.c_str(), stdout);
        return 0;
    }

    static char stdoutBuffer[1 << 16];
    std::setvbuf(stdout, stdoutBuffer, _IOFBF, sizeof stdoutBuffer);

    // Pooling and the plot take every table of the input together, read by
    // the rules of the named statistics.
    const PooledRow* pooled = std::get_if<PooledRow>(&options.mode);
    std::vector<PlotTable> tables;
    std::string where;  // the file being read, as messages name it
    LineHandling handling{options.labelled, {}};
    if (pooled || options.plot) {
        handling.collect = [&](const TableInput& table) {
            tables.push_back({options.labelled ? std::string(table.label)
                                               : where + "line " + std::to_string(table.lineNumber),
                              input::ReadColumnsTable(table.fields).groups});
        };
    }
    const RowMode rows = RowModeOf(options.mode, handling);
    BatchOutput output(stdout);
    output.Buffer() = LabelledHeader(rows.header, options.labelled);
    BatchStatus status;

    if (options.files.empty()) options.files.emplace_back("-");
    for (const std::string& file : options.files) {
        if (output.Failed()) break;  // the results can no longer be delivered
        where = file == "-" ? "" : file + ": ";
        if (file == "-") {
            ProcessLineStream(stdin, "", rows.handle, output, stderr, status);
            continue;
        }
        std::FILE* in = std::fopen(file.c_str(), "rb");
        if (in == nullptr) {
            std::fprintf(stderr, "%s: cannot open %s: %s\n", kBatchProgramName, file.c_str(), std::strerror(errno));
            status.failure = true;
            continue;
        }
        ProcessLineStream(in, file, rows.handle, output, stderr, status);
        std::fclose(in);
    }
    if (pooled && !output.Failed()) WritePooledRow(tables, *pooled, output);
    if (options.plot && !output.Failed() && !DrawPlot(tables, *options.plot, pooled != nullptr, options.labelled))
        status.failure = true;
    if (!output.Close()) {
        std::fprintf(stderr, "%s: cannot write the results: %s\n", kBatchProgramName, std::strerror(output.Error()));
        status.failure = true;
    }
    if (status.failure) return 2;
    return status.badLine ? 1 : 0;
}
