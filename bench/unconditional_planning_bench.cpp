// What the exact unconditional tests' planning costs: one power (the
// rejection region built for the sizes, then every outcome summed) at
// growing group sizes, and the sample-size search that builds a region for
// every n1 from 1 upward.
#include <benchmark/benchmark.h>

#include "planning/methods.h"
#include "planning/sample_size.h"

namespace {

using namespace brokval::planning;

const TestLevel kTwoSided = MakeTestLevel(0.05L, Alternative::TwoSided);

void UnconditionalPower(benchmark::State& state, const char* name) {
    const PlanningMethod& method = *FindPlanningMethod(name);
    const std::int64_t n = state.range(0);
    for (auto _ : state) benchmark::DoNotOptimize(method.power({0.3, 0.2}, {n, n}, kTwoSided));
    state.SetComplexityN(n);
}
#define BROKVAL_POWER(name) \
    BENCHMARK_CAPTURE(UnconditionalPower, name, #name)->Arg(100)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond)
BROKVAL_POWER(suissa_shuster);
BROKVAL_POWER(suissa_shuster_bb);
BROKVAL_POWER(boschloo);
BROKVAL_POWER(boschloo_bb);

// 0.3 against 0.2 at power 0.8: found near 300 a group, every n1 below tried.
void UnconditionalSearch(benchmark::State& state, const char* name) {
    const PlanningMethod& method = *FindPlanningMethod(name);
    for (auto _ : state) benchmark::DoNotOptimize(FindSampleSize(method, {0.3, 0.2}, 0.8, SizeRatio(), kTwoSided));
}
BENCHMARK_CAPTURE(UnconditionalSearch, suissa_shuster, "suissa_shuster")->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(UnconditionalSearch, boschloo_bb, "boschloo_bb")->Unit(benchmark::kSecond)->Iterations(1);

// A target no size up to the search limit (500) reaches: every n1 is tried.
void UnconditionalSearchToTheLimit(benchmark::State& state, const char* name) {
    const PlanningMethod& method = *FindPlanningMethod(name);
    const TestLevel greater = MakeTestLevel(0.05L, Alternative::Greater);
    for (auto _ : state) benchmark::DoNotOptimize(FindSampleSize(method, {0.2, 0.3}, 0.8, SizeRatio(), greater));
}
BENCHMARK_CAPTURE(UnconditionalSearchToTheLimit, suissa_shuster, "suissa_shuster")
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
