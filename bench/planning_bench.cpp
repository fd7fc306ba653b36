// What planning costs: one exact power at growing group sizes (about n1 n2
// at most; outcomes of negligible probability are skipped), the exact
// sample-size search that tries every n1 from 1 upward, and one normal-theory
// search for comparison with a --columns row.
#include <benchmark/benchmark.h>

#include "planning/methods.h"
#include "planning/paired_sample_size.h"
#include "planning/sample_size.h"

namespace {

using namespace brokval::planning;

const Proportions kPlanned{0.3, 0.2};
const TestLevel kTwoSided = MakeTestLevel(0.05L, Alternative::TwoSided);

void ExactPower(benchmark::State& state, PowerFunction power) {
    const std::int64_t n = state.range(0);
    for (auto _ : state) benchmark::DoNotOptimize(power(kPlanned, {n, n}, kTwoSided));
    state.SetComplexityN(n);
}
BENCHMARK_CAPTURE(ExactPower, fisher, FisherExactPower)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExactPower, z_exact, ZExactPower)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void SampleSizeSearch(benchmark::State& state, const char* name) {
    const PlanningMethod& method = *FindPlanningMethod(name);
    for (auto _ : state) benchmark::DoNotOptimize(FindSampleSize(method, kPlanned, 0.8, SizeRatio(), kTwoSided));
}
BENCHMARK_CAPTURE(SampleSizeSearch, fisher, "fisher")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SampleSizeSearch, z_exact, "z_exact")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SampleSizeSearch, normal, "normal")->Unit(benchmark::kMicrosecond);

// A target no size up to the search limit reaches: every n1 to 2000 is tried.
void SearchToTheLimit(benchmark::State& state, const char* name) {
    const PlanningMethod& method = *FindPlanningMethod(name);
    const TestLevel greater = MakeTestLevel(0.05L, Alternative::Greater);
    for (auto _ : state) benchmark::DoNotOptimize(FindSampleSize(method, {0.2, 0.3}, 0.8, SizeRatio(), greater));
}
BENCHMARK_CAPTURE(SearchToTheLimit, fisher, "fisher")->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(SearchToTheLimit, z_exact, "z_exact")->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

// The exact powers of McNemar's tests for pairs: the conditional powers are
// carried from m to m + 1 discordant pairs, so one power costs about n
// operations (the target: 10,000 pairs within 10 ms).
void PairedExactPower(benchmark::State& state, PairedPowerFunction power) {
    const std::int64_t n = state.range(0);
    for (auto _ : state) benchmark::DoNotOptimize(power({0.3, 0.2}, n, kTwoSided));
    state.SetComplexityN(n);
}
BENCHMARK_CAPTURE(PairedExactPower, mcnemar_exact, McNemarExactPower)
    ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PairedExactPower, mcnemar_midp, McNemarMidPPower)
    ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The exact sample-size search to its limit of pairs, every n tried.
void PairedSearchToTheLimit(benchmark::State& state, const char* name) {
    const PairedPlanningMethod& method = *FindPairedPlanningMethod(name);
    const TestLevel greater = MakeTestLevel(0.05L, Alternative::Greater);
    for (auto _ : state) benchmark::DoNotOptimize(FindPairedSampleSize(method, {0.1, 0.3}, 0.8, greater));
}
BENCHMARK_CAPTURE(PairedSearchToTheLimit, mcnemar_exact, "mcnemar_exact")->Unit(benchmark::kMillisecond);
