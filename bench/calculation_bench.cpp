// One table completed, computed and formatted, against snprintf making the
// same ten texts from the same values: the core should stay within 1.5x.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "calc/count_completion.h"
#include "calc/interval_statistics.h"
#include "calc/result_texts.h"

namespace {

using namespace brokval;

const CountFieldTexts kTypicalUse{"40", "30", "60", "", "", "100"};

void CompleteComputeFormat(benchmark::State& state) {
    for (auto _ : state) {
        const CountCompletion completion = CompleteCountTable(kTypicalUse);
        const IntervalStatistics stats = ComputeIntervalStatistics(completion.table, nullptr);
        ResultTexts texts = FormatResultTexts(stats);
        benchmark::DoNotOptimize(texts);
    }
}
BENCHMARK(CompleteComputeFormat);

void FormatOnly(benchmark::State& state) {
    const IntervalStatistics stats = ComputeIntervalStatistics({40, 30, 60, 70, 100, 100}, nullptr);
    for (auto _ : state) {
        ResultTexts texts = FormatResultTexts(stats);
        benchmark::DoNotOptimize(texts);
    }
}
BENCHMARK(FormatOnly);

void SnprintfTenTexts(benchmark::State& state) {
    const IntervalStatistics s = ComputeIntervalStatistics({40, 30, 60, 70, 100, 100}, nullptr);
    const DisplayedInterval g1 = Group1Interval(s), g2 = Group2Interval(s), dif = DifferenceInterval(s);
    char texts[10][64];
    for (auto _ : state) {
        std::snprintf(texts[0], 64, "%8.6f +- %8.6f", s.p1, g1.halfWidth);
        std::snprintf(texts[1], 64, "[ %8.6f,", g1.lower);
        std::snprintf(texts[2], 64, "%8.6f]", g1.upper);
        std::snprintf(texts[3], 64, "%8.6f +- %8.6f", s.p2, g2.halfWidth);
        std::snprintf(texts[4], 64, "[ %8.6f,", g2.lower);
        std::snprintf(texts[5], 64, "%8.6f]", g2.upper);
        std::snprintf(texts[6], 64, "%8.6f +- %8.6f", s.diff, dif.halfWidth);
        std::snprintf(texts[7], 64, "[ %8.6f,", dif.lower);
        std::snprintf(texts[8], 64, "%8.6f]", dif.upper);
        std::snprintf(texts[9], 64, "%6.3f", s.d);
        benchmark::DoNotOptimize(texts);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(SnprintfTenTexts);

}  // namespace

BENCHMARK_MAIN();
