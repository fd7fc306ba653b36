// What the exact unconditional tests cost a table: at 1,000 a group (the
// table bench/unconditional_vs_scipy.sh times scipy on), as the groups grow,
// and on random tables of up to 100 a group with all four p columns.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "stats/confidence_level.h"
#include "stats/unconditional_tests.h"

namespace {

using brokval::stats::Alternative;
using brokval::stats::MethodSettings;
using brokval::stats::TwoGroups;

const MethodSettings kTwoSided(brokval::stats::MakeConfidenceLevel(0.95L), Alternative::TwoSided);

using Test = double (*)(const TwoGroups&, const MethodSettings&);

// A thread keeps the last table's search for the other columns of its row,
// so the table alternates with its mirror image (the groups swapped: the same
// p two-sided, the same work), and every call searches afresh.
double Fresh(Test test, const TwoGroups& table, bool mirrored) {
    return test(mirrored ? TwoGroups{table.x2, table.n2, table.x1, table.n1} : table, kTwoSided);
}

void OneTable(benchmark::State& state, Test test, TwoGroups table) {
    bool mirrored = false;
    for (auto _ : state) benchmark::DoNotOptimize(Fresh(test, table, mirrored = !mirrored));
}

BENCHMARK_CAPTURE(OneTable, ss_480_1000_vs_520_1000, brokval::stats::SuissaShusterP, TwoGroups{480, 1000, 520, 1000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneTable, boschloo_480_1000_vs_520_1000, brokval::stats::BoschlooP,
                  TwoGroups{480, 1000, 520, 1000})
    ->Unit(benchmark::kMillisecond);

// Both groups of n, the proportions 0.3 and 0.3 plus one binomial standard
// deviation of a group's proportion, p near 0.3.
void Growth(benchmark::State& state, Test test) {
    const std::int64_t n = state.range(0);
    const double sd = std::sqrt(0.21 * static_cast<double>(n));
    const auto x1 = static_cast<std::int64_t>(std::nearbyint(0.3 * static_cast<double>(n)));
    const TwoGroups table{x1, n, x1 + static_cast<std::int64_t>(std::nearbyint(sd)), n};
    bool mirrored = false;
    for (auto _ : state) benchmark::DoNotOptimize(Fresh(test, table, mirrored = !mirrored));
    state.SetComplexityN(n);
}

BENCHMARK_CAPTURE(Growth, ss, brokval::stats::SuissaShusterP)
    ->RangeMultiplier(2)->Range(25, 3200)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_CAPTURE(Growth, boschloo, brokval::stats::BoschlooP)
    ->RangeMultiplier(2)->Range(25, 3200)->Unit(benchmark::kMillisecond)->Complexity();

// All four p columns of random tables, each group 1 to 100: the cost of a
// line of a large batch file.
void RandomSmallTables(benchmark::State& state) {
    std::mt19937_64 random(17);
    std::vector<TwoGroups> tables;
    for (int i = 0; i < 512; ++i) {
        std::uniform_int_distribution<std::int64_t> size(1, 100);
        const std::int64_t n1 = size(random), n2 = size(random);
        tables.push_back({std::uniform_int_distribution<std::int64_t>(0, n1)(random), n1,
                          std::uniform_int_distribution<std::int64_t>(0, n2)(random), n2});
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const TwoGroups& table = tables[i];
        benchmark::DoNotOptimize(brokval::stats::SuissaShusterP(table, kTwoSided));
        benchmark::DoNotOptimize(brokval::stats::SuissaShusterBergerBoosP(table, kTwoSided));
        benchmark::DoNotOptimize(brokval::stats::BoschlooP(table, kTwoSided));
        benchmark::DoNotOptimize(brokval::stats::BoschlooBergerBoosP(table, kTwoSided));
        i = (i + 1) % tables.size();
    }
}
BENCHMARK(RandomSmallTables)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
