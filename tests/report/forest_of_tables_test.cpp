// The forest plot's rows and summary from the tables and the pooled values.
#include "report/forest_of_tables.h"

#include <gtest/gtest.h>

#include <vector>

#include "pooling/pooled_strata.h"
#include "stats/measure_methods.h"

namespace brokval {
namespace {

struct Pooled {
    std::vector<PlotTable> tables;
    pooling::PooledStrata pooled;
};

Pooled PoolOf(const std::vector<stats::TwoGroups>& groups) {
    Pooled p;
    std::vector<stats::TwoGroups> strata;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        p.tables.push_back({"line " + std::to_string(i + 1), groups[i]});
        strata.push_back(groups[i]);
    }
    p.pooled = pooling::PoolStrata(strata, stats::MakeConfidenceLevel(0.95L));
    return p;
}

ForestRequest RequestFor(stats::Measure measure, const pooling::PooledStrata* pooled) {
    return {measure, &stats::DefaultIntervalOf(measure), stats::MakeConfidenceLevel(0.95L), pooled, false,
            "Favours group 2", "Favours group 1"};
}

// The numbers under the plot are the pooled row's (q_or 22.5786, p_q_or
// 4.9e-05, i2_or 86.71, tau2_or 2.8046) and the z of the Mantel-Haenszel
// estimate that its interval [2.7312, 6.9063] gives: ln(4.3431) / 0.23573.
TEST(ForestOfTablesTest, PooledPlotsSayTheHeterogeneityAndTheOverallTest) {
    const Pooled p = PoolOf({{31, 32, 1, 36}, {5, 6, 0, 10}, {12, 67, 16, 141}, {20, 101, 10, 105}});
    const plot::ForestPlotData data = ForestOfTables(p.tables, RequestFor(stats::Measure::OddsRatio, &p.pooled));
    EXPECT_EQ(data.weightHeader, "Weight");
    EXPECT_EQ(data.summaryLines,
              (std::vector<std::string>{
                  "Heterogeneity: Q = 22.58, df = 3 (p < 0.001); I\u00b2 = 87%; \u03c4\u00b2 = 2.80",
                  "Test for overall effect: z = 6.21 (p < 0.001)"}));
    EXPECT_EQ(data.favoursLeft, "Favours group 2");
    EXPECT_EQ(data.favoursRight, "Favours group 1");
    double total = 0;
    for (const plot::ForestRow& row : data.rows) total += row.weight;
    EXPECT_NEAR(total, 100, 1e-9);
}

// A ratio's Q leaves out the strata with one outcome only, and so do its
// degrees of freedom; the difference keeps them.
TEST(ForestOfTablesTest, DegreesOfFreedomCountTheStrataInQ) {
    const Pooled p = PoolOf({{3, 10, 5, 10}, {0, 10, 0, 12}, {4, 9, 6, 11}});
    const auto heterogeneity = [&](stats::Measure measure) {
        return ForestOfTables(p.tables, RequestFor(measure, &p.pooled)).summaryLines.at(0);
    };
    EXPECT_NE(heterogeneity(stats::Measure::RiskRatio).find(", df = 1 ("), std::string::npos);
    EXPECT_NE(heterogeneity(stats::Measure::RiskDifference).find(", df = 2 ("), std::string::npos);
}

TEST(ForestOfTablesTest, WithoutPoolingNoWeightsAndNoSummary) {
    const Pooled p = PoolOf({{3, 10, 5, 10}, {4, 9, 6, 11}});
    const plot::ForestPlotData data = ForestOfTables(p.tables, RequestFor(stats::Measure::RiskRatio, nullptr));
    EXPECT_EQ(data.weightHeader, "");
    EXPECT_TRUE(data.summaryLines.empty());
    EXPECT_FALSE(data.pooled);
}

}  // namespace
}  // namespace brokval
