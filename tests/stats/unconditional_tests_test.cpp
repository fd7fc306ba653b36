// The exact unconditional tests: every column against 40-digit references
// (tools/reference_unconditional.py), the published values, the rules that
// fix a value, and the supremum search on polynomials whose peaks a grid
// would miss.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "column_references.h"
#include "stats/columns.h"
#include "stats/unconditional_supremum.h"
#include "stats/unconditional_tests.h"

namespace brokval::stats {
namespace {

using testing::Agrees;
using testing::OwnPrecision;
using testing::ColumnValue;
using brokval::testing::ReadReferenceTable;
using brokval::testing::ReferenceRow;

constexpr const char* kColumnsChecked[] = {"p_ss", "p_ss_bb", "p_boschloo", "p_boschloo_bb"};

MethodSettings SettingsOf(Alternative alternative, double gamma = 1e-4) {
    MethodSettings settings(MakeConfidenceLevel(0.95L), alternative);
    settings.gamma = gamma;
    return settings;
}

TEST(UnconditionalTestsTest, AgreeWithFortyDigitSuprema) {
    std::size_t compared = 0;
    for (const ReferenceRow& row :
         ReadReferenceTable(std::string(BROKVAL_STATS_DATA) + "/reference_unconditional.tsv")) {
        const TwoGroups groups{row.Count("x1"), row.Count("n1"), row.Count("x2"), row.Count("n2")};
        const std::optional<Alternative> alternative = ParseAlternative(row["alternative"]);
        ASSERT_TRUE(alternative) << row["alternative"];
        const MethodSettings settings = SettingsOf(*alternative, row.Number("gamma"));
        for (const char* name : kColumnsChecked) {
            const double value = ColumnValue(groups, name, settings);
            EXPECT_TRUE(Agrees(row[name], value, OwnPrecision(*FindColumn(name)))) << name << " of " << row.Describe();
            ++compared;
        }
    }
    EXPECT_GT(compared, 0u) << "reference_unconditional.tsv was not read";
}

// scipy samples the nuisance parameter, so its p is at most the supremum
// (its tie bug lowers it further); where its search finds the peak it agrees
// to its own digits, 1e-10 here.
TEST(UnconditionalTestsTest, ScipyStaysBelowTheSupremum) {
    std::size_t close = 0, rows = 0;
    for (const ReferenceRow& row :
         ReadReferenceTable(std::string(BROKVAL_STATS_DATA) + "/reference_scipy_unconditional.tsv")) {
        const TwoGroups groups{row.Count("x1"), row.Count("n1"), row.Count("x2"), row.Count("n2")};
        const std::optional<Alternative> alternative = ParseAlternative(row["alternative"]);
        ASSERT_TRUE(alternative) << row["alternative"];
        for (const char* name : {"p_ss", "p_boschloo"}) {
            const double ours = ColumnValue(groups, name, SettingsOf(*alternative));
            const double scipy = row.Number(name);
            EXPECT_LE(scipy, ours * (1 + 1e-12)) << name << " of " << row.Describe();
            close += std::fabs(scipy - ours) <= 1e-10 * ours;
            ++rows;
        }
    }
    EXPECT_GT(rows, 0u) << "reference_scipy_unconditional.tsv was not read";
    EXPECT_GE(close * 10, rows * 9) << close << " of " << rows << " within 1e-10";
}

// Published values, to the digits printed: group 1 first here, so a source's
// one-sided p of "group 2 larger" is the "less" p.
struct PublishedCase {
    TwoGroups groups;
    const char* column;
    Alternative alternative;
    double expected;
    double digits;  // half a unit of the last printed digit
};

const PublishedCase kPublished[] = {
    // Lydersen, Fagerland and Laake (2009), and their book's examples.
    {{10, 35, 24, 61}, "p_ss", Alternative::TwoSided, 0.4063, 5e-5},
    {{10, 35, 24, 61}, "p_ss", Alternative::Less, 0.2142, 5e-5},
    {{24, 61, 10, 35}, "p_ss", Alternative::Greater, 0.2142, 5e-5},
    {{10, 35, 24, 61}, "p_boschloo", Alternative::Less, 0.1513, 5e-5},
    {{4, 12, 9, 11}, "p_ss", Alternative::TwoSided, 0.0215, 5e-5},
    {{4, 12, 9, 11}, "p_ss", Alternative::Less, 0.0120, 5e-5},
    // 37/128 exactly, and with Berger and Boos' gamma = 1e-4.
    {{3, 4, 1, 4}, "p_ss", Alternative::TwoSided, 37.0 / 128, 1e-16},
    {{3, 4, 1, 4}, "p_ss_bb", Alternative::TwoSided, 0.28916, 5e-6},
    // The supremum scipy's sampled search misses (0.077287) at 1,000 a group.
    {{480, 1000, 520, 1000}, "p_ss", Alternative::TwoSided, 0.077665, 5e-7},
};

TEST(UnconditionalTestsTest, MeetPublishedValues) {
    for (const PublishedCase& c : kPublished)
        EXPECT_NEAR(ColumnValue(c.groups, c.column, SettingsOf(c.alternative)), c.expected, c.digits)
            << c.column << " of " << c.groups.x1 << '/' << c.groups.n1 << " vs " << c.groups.x2 << '/' << c.groups.n2
            << ' ' << AlternativeName(c.alternative);
}

struct RuleCase {
    TwoGroups groups;
    Alternative alternative;
    std::vector<const char*> columns;
    double expected;  // NA stands for any NaN
};

const std::vector<const char*> kAll(std::begin(kColumnsChecked), std::end(kColumnsChecked));

const RuleCase kRules[] = {
    // A group without observations.
    {{0, 0, 3, 10}, Alternative::TwoSided, kAll, kNotAvailable},
    {{4, 9, 0, 0}, Alternative::Greater, kAll, kNotAvailable},
    // Beyond the size limit.
    {{10, kUnconditionalTestLargestGroup + 1, 10, 20}, Alternative::TwoSided, kAll, kNotAvailable},
    {{10, 20, 10, kUnconditionalTestLargestGroup + 1}, Alternative::Less, kAll, kNotAvailable},
    // Every observation in one category: z is 0 and Fisher's p 1, every
    // outcome is as extreme.
    {{0, 7, 0, 9}, Alternative::TwoSided, kAll, 1.0},
    {{7, 7, 9, 9}, Alternative::TwoSided, kAll, 1.0},
    // The same proportions.
    {{2, 4, 3, 6}, Alternative::TwoSided, kAll, 1.0},
    // The alternative against the data: as pi goes to 0 every outcome is
    // (0, 0), whose z (0) is at least the observed negative one.
    {{1, 10, 8, 10}, Alternative::Greater, {"p_ss"}, 1.0},
    {{8, 10, 1, 10}, Alternative::Less, {"p_ss"}, 1.0},
};

TEST(UnconditionalTestsTest, RulesFixTheValue) {
    for (const RuleCase& c : kRules)
        for (const char* name : c.columns) {
            const double value = ColumnValue(c.groups, name, SettingsOf(c.alternative));
            const std::string where = std::string(name) + " of " + std::to_string(c.groups.x1) + '/' +
                                      std::to_string(c.groups.n1) + " vs " + std::to_string(c.groups.x2) + '/' +
                                      std::to_string(c.groups.n2);
            if (std::isnan(c.expected))
                EXPECT_TRUE(std::isnan(value)) << where;
            else
                EXPECT_EQ(value, c.expected) << where;
        }
}

// Polynomials in Bernstein form with their maximum known to 25 digits
// (mpmath): C(n, s) pi^s (1 - pi)^(n - s) peaks at s/n.
std::vector<long double> Spikes(std::size_t degree, std::initializer_list<std::pair<std::size_t, long double>> spikes) {
    std::vector<long double> b(degree + 1, 0.0L);
    for (const auto& [s, height] : spikes) b[s] = height;
    return b;
}

TEST(UnconditionalSupremumTest, FindsTheHigherOfTwoPeaksThatDifferInTheEleventhDigit) {
    const std::vector<long double> b = Spikes(200, {{20, 1 - 1e-11L}, {180, 1}});
    const Supremum found = SupremumOfBernstein(b, 0, 1);
    EXPECT_NEAR(static_cast<double>(found.value), 0.09363631143830535215, 1e-13 * 0.0936);
    EXPECT_NEAR(static_cast<double>(found.at), 0.9, 1e-6);
}

TEST(UnconditionalSupremumTest, FindsTheHigherPeakOnAPlateauNearOne) {
    // b_s = 1 - e + e spike_s: P = 1 - e + e S(pi), so the two peaks of S
    // (apart by 1e-5 of their height) differ by 1e-12 of P, which stays
    // within 1e-6 of 1 everywhere.
    constexpr long double kDip = 1e-6L;
    std::vector<long double> b = Spikes(200, {{20, 1 - 1e-5L}, {180, 1}});
    for (long double& coefficient : b) coefficient = 1 - kDip + kDip * coefficient;
    const Supremum found = SupremumOfBernstein(b, 0, 1);
    EXPECT_NEAR(static_cast<double>(found.value), static_cast<double>(1 - kDip + kDip * 0.09363631143830535215L), 1e-14);
    EXPECT_NEAR(static_cast<double>(found.at), 0.9, 1e-4);
}

TEST(UnconditionalSupremumTest, FindsANarrowPeakNextToAnEnd) {
    // Width about 0.0005 at pi = 0.9995: between the points of a 100-point grid.
    const std::vector<long double> b = Spikes(2000, {{1999, 1}});
    EXPECT_NEAR(static_cast<double>(SupremumOfBernstein(b, 0, 1).value), 0.3679714378649029089, 1e-13);
}

TEST(UnconditionalSupremumTest, TakesTheEndOfARangeThePeakLiesBeyond) {
    const std::vector<long double> b = Spikes(200, {{20, 1}});
    EXPECT_NEAR(static_cast<double>(SupremumOfBernstein(b, 0.15L, 0.3L).value), 0.01059313258629587809784413,
                1e-13 * 0.0106);
    // A range of one point is that point's value.
    EXPECT_NEAR(static_cast<double>(SupremumOfBernstein(b, 0.15L, 0.15L).value), 0.01059313258629587809784413,
                1e-13 * 0.0106);
}

}  // namespace
}  // namespace brokval::stats
