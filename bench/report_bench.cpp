// What a report costs beside the row of the same table: both compute the
// same methods, the report adds the estimates it always states, the
// rounding and the wrapping.
#include <benchmark/benchmark.h>

#include <string>

#include "input/table_line.h"
#include "report/columns_row.h"
#include "report/table_report.h"

namespace {

using namespace brokval;

// The closed forms and score intervals, without the exact searches whose
// cost would hide the report's own.
stats::ColumnSelection Cheap() {
    stats::ColumnSelection selection;
    for (const char* name : {"p1", "p2", "diff", "wilson1_lo", "wilson1_hi", "wilson2_lo", "wilson2_hi", "newcombe_lo",
                             "newcombe_hi", "mn_lo", "mn_hi", "rr", "rr_lo", "rr_hi", "rr_koopman_lo", "rr_koopman_hi",
                             "or", "or_lo", "or_hi", "or_mover_lo", "or_mover_hi", "z", "p_z", "p_chi2_n1"})
        selection.Add(*stats::FindColumn(name));
    return selection;
}

const input::ColumnsTable kTable = input::ReadColumnsTable(input::SplitTableLine("12,16,,,67,141").fields);

void Row(benchmark::State& state) {
    const ColumnRowFormat format{Cheap(), stats::MakeConfidenceLevel(0.95L)};
    std::string out;
    for (auto _ : state) {
        out.clear();
        AppendColumnsRow(out, kTable, format);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(Row);

void Report(benchmark::State& state) {
    const TableReportFormat format{Cheap(), stats::MakeConfidenceLevel(0.95L), 4};
    std::string out;
    for (auto _ : state) {
        out.clear();
        AppendTableReport(out, "line 1", kTable, format);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(Report);

}  // namespace

BENCHMARK_MAIN();
