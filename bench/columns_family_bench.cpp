// What the costliest families of --columns cost a table, one family at a
// time, for random tables as bench/random_tables.sh draws them (each group's
// total uniform in 1..MAX, its count uniform in 0..total) at MAX = 30, 1000
// and 10^6: the conditional odds ratio with its exact interval, the mid-p,
// and the four score intervals.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "stats/conditional_odds_ratio.h"
#include "stats/mid_p.h"
#include "stats/score_difference_interval.h"
#include "stats/score_odds_ratio_interval.h"
#include "stats/score_risk_ratio_interval.h"

namespace {

using brokval::stats::TwoGroups;
namespace stats = brokval::stats;

std::vector<TwoGroups> Tables(std::int64_t largest) {
    std::mt19937_64 random(17);
    std::vector<TwoGroups> tables;
    for (int i = 0; i < 4096; ++i) {
        const std::int64_t n1 = std::uniform_int_distribution<std::int64_t>(1, largest)(random);
        const std::int64_t n2 = std::uniform_int_distribution<std::int64_t>(1, largest)(random);
        const std::int64_t x1 = std::uniform_int_distribution<std::int64_t>(0, n1)(random);
        const std::int64_t x2 = std::uniform_int_distribution<std::int64_t>(0, n2)(random);
        tables.push_back({x1, n1, x2, n2});
    }
    return tables;
}

const stats::ConfidenceLevel kLevel = stats::MakeConfidenceLevel(0.95L);

template <typename Family>
void Run(benchmark::State& state, Family family) {
    const std::vector<TwoGroups> tables = Tables(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        family(tables[i]);
        i = (i + 1) % tables.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void ConditionalOddsRatio(benchmark::State& state) {
    Run(state, [](const TwoGroups& g) {
        benchmark::DoNotOptimize(stats::ConditionalMleOddsRatio(g));
        benchmark::DoNotOptimize(stats::ExactConditionalOddsRatioInterval(g, kLevel));
    });
}
void MidP(benchmark::State& state) {
    Run(state, [](const TwoGroups& g) { benchmark::DoNotOptimize(stats::MidPTwoSided(g)); });
}
void MiettinenNurminen(benchmark::State& state) {
    Run(state, [](const TwoGroups& g) { benchmark::DoNotOptimize(stats::MiettinenNurminenDifferenceInterval(g, kLevel)); });
}
void Mee(benchmark::State& state) {
    Run(state, [](const TwoGroups& g) { benchmark::DoNotOptimize(stats::MeeDifferenceInterval(g, kLevel)); });
}
void RiskRatioScore(benchmark::State& state) {
    Run(state, [](const TwoGroups& g) { benchmark::DoNotOptimize(stats::RiskRatioScoreInterval(g, kLevel)); });
}
void OddsRatioScore(benchmark::State& state) {
    Run(state, [](const TwoGroups& g) { benchmark::DoNotOptimize(stats::OddsRatioScoreInterval(g, kLevel)); });
}

#define BROKVAL_FAMILY(name) BENCHMARK(name)->Arg(30)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond)
BROKVAL_FAMILY(ConditionalOddsRatio);
BROKVAL_FAMILY(MidP);
BROKVAL_FAMILY(MiettinenNurminen);
BROKVAL_FAMILY(Mee);
BROKVAL_FAMILY(RiskRatioScore);
BROKVAL_FAMILY(OddsRatioScore);

}  // namespace

BENCHMARK_MAIN();
