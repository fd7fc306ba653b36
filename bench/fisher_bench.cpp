// What Fisher's exact test costs a table as the groups grow: tables drawn
// under equal proportions (p anywhere in (0, 1], the costly case), and tables
// whose p is below every double.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "stats/fisher_exact.h"

namespace {

using brokval::stats::TwoGroups;

// Both groups of `total` with category-1 counts `shift` standard deviations
// of a binomial count apart, plus a normal scatter of one.
std::vector<TwoGroups> Tables(std::int64_t total, double shift) {
    std::mt19937_64 random(17);
    std::normal_distribution<double> scatter;
    const double mean = 0.3 * static_cast<double>(total);
    const double sd = std::sqrt(mean * 0.7);
    std::vector<TwoGroups> tables;
    for (int i = 0; i < 256; ++i) {
        auto count = [&](double offset) {
            const double x = std::nearbyint(mean + (offset + scatter(random)) * sd);
            return std::clamp<std::int64_t>(static_cast<std::int64_t>(x), 0, total);
        };
        tables.push_back({count(0), total, count(shift), total});
    }
    return tables;
}

void Fisher(benchmark::State& state, std::int64_t total, double shift) {
    const std::vector<TwoGroups> tables = Tables(total, shift);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(brokval::stats::FisherExactTwoSided(tables[i]));
        i = (i + 1) % tables.size();
    }
}

constexpr std::int64_t kLargest = 2147483647;
BENCHMARK_CAPTURE(Fisher, equal_1e3, 1000, 0.0);
BENCHMARK_CAPTURE(Fisher, equal_1e5, 100000, 0.0);
BENCHMARK_CAPTURE(Fisher, equal_1e7, 10000000, 0.0);
BENCHMARK_CAPTURE(Fisher, equal_2p31m1, kLargest, 0.0);
BENCHMARK_CAPTURE(Fisher, apart_3sd_2p31m1, kLargest, 3.0);
BENCHMARK_CAPTURE(Fisher, below_every_double_1e7, 10000000, 60.0);
BENCHMARK_CAPTURE(Fisher, below_every_double_2p31m1, kLargest, 60.0);

}  // namespace

BENCHMARK_MAIN();
