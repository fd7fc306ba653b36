// What the exact score test at a margin and the exact score intervals cost
// as the groups grow: one p (every outcome's statistic, the boundary's
// Bernstein form, the supremum search) for each measure, and one interval
// (a scan and a bisection of such tests on either side).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "stats/confidence_level.h"
#include "stats/exact_score_interval.h"
#include "stats/exact_score_tests.h"

namespace {

using namespace brokval;

// 40 % against 30 %, n a group.
stats::TwoGroups TableOf(std::int64_t n) { return {n * 2 / 5, n, n * 3 / 10, n}; }

void ExactScoreP(benchmark::State& state, stats::Measure measure, double null) {
    const stats::TwoGroups g = TableOf(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(stats::ExactScoreP(g, measure, null, stats::Alternative::Greater));
}
BENCHMARK_CAPTURE(ExactScoreP, rd, stats::Measure::RiskDifference, -0.1)
    ->Arg(50)->Arg(100)->Arg(200)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExactScoreP, rr, stats::Measure::RiskRatio, 0.8)
    ->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExactScoreP, or, stats::Measure::OddsRatio, 0.5)
    ->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

void ExactScoreInterval(benchmark::State& state, stats::Measure measure) {
    const stats::TwoGroups g = TableOf(state.range(0));
    const stats::ConfidenceLevel level = stats::MakeConfidenceLevel(0.95L);
    for (auto _ : state) benchmark::DoNotOptimize(stats::ExactScoreInterval(g, measure, level));
}
BENCHMARK_CAPTURE(ExactScoreInterval, cz, stats::Measure::RiskDifference)
    ->Arg(20)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExactScoreInterval, rr_cz, stats::Measure::RiskRatio)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExactScoreInterval, or_cz, stats::Measure::OddsRatio)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
