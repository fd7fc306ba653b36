// What tests and plans against a margin cost: the score statistic of a
// table for each measure (a --columns row's share), one normal-theory power
// (about what a --columns row costs), the exact power of the score test at
// growing group sizes (every non-negligible outcome's restricted estimate),
// and the exact sample-size search of a non-inferiority design.
#include <benchmark/benchmark.h>

#include "planning/methods.h"
#include "planning/sample_size.h"
#include "stats/score_tests.h"

namespace {

using namespace brokval;
using planning::Alternative;

planning::TestLevel NonInferiority() {
    stats::Hypothesis h;
    h.alternative = Alternative::Greater;
    h.nullValue = -0.1;
    return planning::MakeTestLevel(0.05L, h);
}

const planning::Proportions kPlanned{0.85, 0.65};

void ScoreStatistic(benchmark::State& state, stats::Measure measure, double null) {
    const stats::TwoGroups g{123, 200, 98, 190};
    for (auto _ : state) benchmark::DoNotOptimize(stats::ScoreStatistic(g, measure, null));
}
BENCHMARK_CAPTURE(ScoreStatistic, rd, stats::Measure::RiskDifference, -0.1)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(ScoreStatistic, rr, stats::Measure::RiskRatio, 0.8)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(ScoreStatistic, or, stats::Measure::OddsRatio, 0.5)->Unit(benchmark::kNanosecond);

void NormalPower(benchmark::State& state, const char* name) {
    const planning::PlanningMethod& method = *planning::FindPlanningMethod(name);
    const planning::TestLevel level = NonInferiority();
    for (auto _ : state) benchmark::DoNotOptimize(method.power(kPlanned, {200, 200}, level));
}
BENCHMARK_CAPTURE(NormalPower, wald, "wald")->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(NormalPower, score, "score")->Unit(benchmark::kNanosecond);

void ScoreExactPower(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    const planning::TestLevel level = NonInferiority();
    for (auto _ : state) benchmark::DoNotOptimize(planning::ScoreExactPower(kPlanned, {n, n}, level));
}
BENCHMARK(ScoreExactPower)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void ScoreExactSampleSize(benchmark::State& state) {
    const planning::PlanningMethod& method = *planning::FindPlanningMethod("score_exact");
    const planning::TestLevel level = NonInferiority();
    for (auto _ : state)
        benchmark::DoNotOptimize(planning::FindSampleSize(method, kPlanned, 0.8, planning::SizeRatio(), level));
}
BENCHMARK(ScoreExactSampleSize)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
