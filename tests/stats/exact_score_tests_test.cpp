// The exact unconditional score test at a null value and its equivalence
// version: against the exact rational references of
// tools/reference_exact_score.py, against the Suissa-Shuster test where the
// null is of no difference (the same order, another search), under the
// mirror of the table, and the supremum search on forms whose peaks a grid
// would miss.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "column_references.h"
#include "stats/columns.h"
#include "stats/exact_score_tests.h"
#include "stats/rational_bernstein_supremum.h"
#include "stats/unconditional_tests.h"

namespace brokval::stats {
namespace {

using brokval::testing::ReferenceRow;
using testing::Agrees;
using testing::OwnPrecision;
using testing::ColumnValue;

MethodSettings SettingsOf(const ReferenceRow& row) {
    MethodSettings settings(MakeConfidenceLevel(0.95L), *ParseAlternative(row["alternative"]));
    settings.measure = *MeasureNamed(row["measure"]);
    if (row["null"] != "-") settings.nullValue = row.Number("null");
    if (const std::string& bounds = row["equivalence"]; bounds != "-") {
        const std::size_t comma = bounds.find(',');
        settings.equivalence = EquivalenceBounds{std::stod(bounds.substr(0, comma)), std::stod(bounds.substr(comma + 1))};
    }
    return settings;
}

TEST(ExactScoreTest, AgreesWithExactRationalSupremaAtEveryNullAndSide) {
    std::size_t compared = 0;
    std::size_t severalPeaks = 0;
    for (const ReferenceRow& row :
         brokval::testing::ReadReferenceTable(std::string(BROKVAL_STATS_DATA) + "/reference_exact_score.tsv")) {
        const TwoGroups groups{row.Count("x1"), row.Count("n1"), row.Count("x2"), row.Count("n2")};
        const MethodSettings settings = SettingsOf(row);
        for (const char* name : {"p_score_exact", "p_tost_exact"}) {
            if (row[name].empty()) continue;
            EXPECT_TRUE(Agrees(row[name], ColumnValue(groups, name, settings), OwnPrecision(*FindColumn(name))))
                << name << " of " << row.Describe();
            ++compared;
        }
        if (row.Count("local_maxima") > 1) ++severalPeaks;
    }
    EXPECT_GT(compared, 0u) << "reference_exact_score.tsv was not read";
    // The table must hold rejection probabilities with more than one peak,
    // where a search that climbs from one point goes wrong.
    EXPECT_GT(severalPeaks, 10u);
}

// At the null of no difference every measure's score statistic is the
// pooled z and every boundary is p1 = p2: the p is Suissa and Shuster's,
// found there by another form and search.
TEST(ExactScoreTest, IsSuissaShusterAtTheNullOfNoDifference) {
    const TwoGroups tables[] = {{7, 10, 3, 10}, {0, 5, 4, 9}, {10, 35, 24, 61}, {4, 12, 9, 11},
                                {3, 4, 1, 4},   {1, 1, 0, 1}, {30, 80, 52, 90}, {96, 200, 104, 200}};
    for (const TwoGroups& g : tables)
        for (const Alternative alternative : {Alternative::TwoSided, Alternative::Greater, Alternative::Less}) {
            const MethodSettings settings(MakeConfidenceLevel(0.95L), alternative);
            const double expected = SuissaShusterP(g, settings);
            for (const Measure measure : kMeasures)
                EXPECT_NEAR(ExactScoreP(g, measure, NoDifferenceValue(measure), alternative), expected, 1e-11 * expected)
                    << MeasureName(measure) << ' ' << AlternativeName(alternative) << " of " << g.x1 << '/' << g.n1
                    << " vs " << g.x2 << '/' << g.n2;
        }
}

// Group 2 written first turns the measure into its mirror (-V, 1/V) and
// the alternative round; the p must not change. Each case takes the other
// branch of a boundary (p2 from -V, p1 = V p2 ending at p2 = 1/V).
TEST(ExactScoreTest, IsTheSameForTheMirroredTable) {
    struct Case {
        TwoGroups g;
        Measure measure;
        long double v;
        long double mirrored;
    };
    const Case cases[] = {
        {{9, 14, 3, 11}, Measure::RiskDifference, 0.15L, -0.15L},
        {{2, 30, 5, 7}, Measure::RiskDifference, -0.6L, 0.6L},
        {{9, 14, 3, 11}, Measure::RiskRatio, 1.6L, 1 / 1.6L},
        {{0, 12, 6, 20}, Measure::RiskRatio, 0.25L, 4.0L},
        {{9, 14, 3, 11}, Measure::OddsRatio, 3.0L, 1 / 3.0L},
        {{25, 40, 3, 33}, Measure::OddsRatio, 0.05L, 20.0L},
    };
    for (const Case& c : cases) {
        const TwoGroups mirror{c.g.x2, c.g.n2, c.g.x1, c.g.n1};
        const std::pair<Alternative, Alternative> sides[] = {{Alternative::TwoSided, Alternative::TwoSided},
                                                             {Alternative::Greater, Alternative::Less},
                                                             {Alternative::Less, Alternative::Greater}};
        for (const auto& [side, mirroredSide] : sides) {
            const double p = ExactScoreP(c.g, c.measure, c.v, side);
            EXPECT_NEAR(ExactScoreP(mirror, c.measure, c.mirrored, mirroredSide), p, 1e-11 * p)
                << MeasureName(c.measure) << ' ' << static_cast<double>(c.v) << ' ' << AlternativeName(side);
        }
    }
}

// The supremum search on forms with one narrow peak, and two peaks a
// hundred-thousandth apart in height, where a grid of a thousand points
// misses the top; and a rational form, constant where all values are.
TEST(ExactScoreTest, SupremumSearchFindsNarrowAndNearlyEqualPeaks) {
    const auto peakOf = [](int n, int k) {  // the largest B_{n,k}, at k / n
        const long double u = static_cast<long double>(k) / n;
        return std::exp(std::lgamma(n + 1.0L) - std::lgamma(k + 1.0L) - std::lgamma(n - k + 1.0L) + k * std::log(u) +
                        (n - k) * std::log1p(-u));
    };
    std::vector<long double> narrow(2001, 0.0L);
    narrow[1237] = 1;
    const RationalSupremum one = SupremumOfRationalBernstein(narrow, {});
    EXPECT_NEAR(static_cast<double>(one.value), static_cast<double>(peakOf(2000, 1237)), 1e-12 * one.value);
    EXPECT_NEAR(static_cast<double>(one.at), 1237.0 / 2000, 1e-6);

    std::vector<long double> two(801, 0.0L);
    two[100] = 1;
    two[700] = 1 + 1e-5L;
    const RationalSupremum higher = SupremumOfRationalBernstein(two, {});
    EXPECT_NEAR(static_cast<double>(higher.at), 700.0 / 800, 1e-6);

    const std::vector<long double> flat(41, 0.375L);
    std::vector<long double> weights(41);
    for (std::size_t k = 0; k < weights.size(); ++k) weights[k] = std::pow(3.0L, static_cast<long double>(k) - 20);
    EXPECT_NEAR(static_cast<double>(SupremumOfRationalBernstein(flat, weights).value), 0.375, 1e-15);
}

TEST(ExactScoreTest, IsNotAvailableWithoutBothGroupsOrEquivalenceBounds) {
    MethodSettings settings(MakeConfidenceLevel(0.95L), Alternative::Greater);
    settings.measure = Measure::RiskRatio;
    settings.nullValue = 0.8;
    EXPECT_TRUE(std::isnan(ColumnValue({0, 0, 3, 10}, "p_score_exact", settings)));
    EXPECT_TRUE(std::isnan(ColumnValue({3, 10, 0, 0}, "p_score_exact", settings)));
    EXPECT_TRUE(std::isnan(ColumnValue({3, 10, 4, 10}, "p_tost_exact", settings)));
    settings.equivalence = EquivalenceBounds{0.8, 1.25};
    EXPECT_TRUE(std::isnan(ColumnValue({3, 10, 0, 0}, "p_tost_exact", settings)));
    EXPECT_FALSE(std::isnan(ColumnValue({3, 10, 4, 10}, "p_tost_exact", settings)));
}

}  // namespace
}  // namespace brokval::stats
