// The recommended intervals and tests of Fagerland, Lydersen and Laake
// against the committed 50-digit tables (tools/reference_recommended*.py),
// one-sided where the tests have a side, and against the values their book
// prints.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <string>

#include "column_references.h"
#include "stats/columns.h"

namespace brokval::stats {
namespace {

using testing::Agrees;
using testing::CheckAgainst;
using testing::OwnPrecision;
using brokval::testing::ReadReferenceTable;
using brokval::testing::ReferenceRow;

TEST(RecommendedMethodsTest, ClosedFormsScoreAndBetaBoundsAgreeWithFiftyDigitArithmetic) {
    CheckAgainst("reference_recommended.tsv");
}

// Where both beta parameters are too large for the 50-digit series, R's
// qbeta, which agrees with the 50-digit bounds to 4e-15 where both exist.
TEST(RecommendedMethodsTest, JeffreysBoundsAgreeWithR) { CheckAgainst("reference_jeffreys_r.tsv"); }

TEST(RecommendedMethodsTest, ConditionalMidPBoundsAgreeWithFiftyDigitSums) {
    CheckAgainst("reference_recommended_conditional.tsv");
}

TEST(RecommendedMethodsTest, BaptistaPikeBoundsAgreeWithFiftyDigitSumsOverEverySegment) {
    CheckAgainst("reference_baptista_pike.tsv");
}

// Small tables where the odds ratios not rejected leave a hole below the
// estimate: the bound is the outermost limit, below the hole, not the
// crossing a search from the estimate would meet first.
TEST(RecommendedMethodsTest, BaptistaPikeBoundsAreTheOutermostLimitsAcrossHoles) {
    CheckAgainst("reference_baptista_pike_holes.tsv");
}

// Each field is named <column>@<alternative>.
TEST(RecommendedMethodsTest, OneSidedPValuesAgreeWithFiftyDigitArithmetic) {
    ColumnSelection tests;
    for (const char* name : {"p_chi2_n1", "p_g2", "p_z_unpooled"}) tests.Add(*FindColumn(name));
    std::size_t compared = 0;
    for (const ReferenceRow& row :
         ReadReferenceTable(std::string(BROKVAL_STATS_DATA) + "/reference_recommended_one_sided.tsv")) {
        const TwoGroups groups{row.Count("x1"), row.Count("n1"), row.Count("x2"), row.Count("n2")};
        for (const auto& [field, reference] : row.Fields()) {
            if (std::find(std::begin(testing::kTableFields), std::end(testing::kTableFields), field) !=
                std::end(testing::kTableFields))
                continue;
            const std::string::size_type at = field.find('@');
            ASSERT_NE(at, std::string::npos) << field;
            const std::optional<std::size_t> column = FindColumn(field.substr(0, at));
            const std::optional<Alternative> alternative = ParseAlternative(field.substr(at + 1));
            ASSERT_TRUE(column && alternative) << field;
            ColumnValues values{};
            ComputeColumns(groups, MethodSettings(MakeConfidenceLevel(std::stold(row["level"])), *alternative), tests,
                           values);
            EXPECT_TRUE(Agrees(reference, values[*column], OwnPrecision(*column))) << field << " of " << row.Describe();
            ++compared;
        }
    }
    EXPECT_GT(compared, 0u);
}

// A side changes only the p values of tests that have one.
TEST(RecommendedMethodsTest, TheSideLeavesEveryOtherColumnAlone) {
    const ColumnSelection all = ColumnSelection::All();
    const TwoGroups groups{7, 34, 1, 34};
    const ConfidenceLevel level = MakeConfidenceLevel(0.95L);
    ColumnValues twoSided{};
    ComputeColumns(groups, level, all, twoSided);
    for (const Alternative alternative : {Alternative::Greater, Alternative::Less}) {
        ColumnValues sided{};
        ComputeColumns(groups, MethodSettings(level, alternative), all, sided);
        for (std::size_t i = 0; i < kColumnCount; ++i) {
            const std::string_view name = kColumns[i].name();
            constexpr std::string_view kSided[] = {"p_z",   "p_yates",     "p_fisher",   "p_midp",
                                                   "p_chi2_n1", "p_g2",     "p_z_unpooled", "p_ss",
                                                   "p_ss_bb",   "p_boschloo", "p_boschloo_bb",
                                                   "p_score",   "p_score_exact"};
            const bool hasSide = std::find(std::begin(kSided), std::end(kSided), name) != std::end(kSided);
            if (hasSide)
                EXPECT_NE(sided[i], twoSided[i]) << name;
            else
                EXPECT_TRUE(sided[i] == twoSided[i] || (std::isnan(sided[i]) && std::isnan(twoSided[i]))) << name;
        }
    }
}

// Fagerland, Lydersen and Laake (2017), chapter 4: 7/34 against 1/34 (the
// epinephrine trial) and 9/13 against 4/14 (the GADA study), at 95%.
struct PublishedCase {
    TwoGroups groups;
    const char* column;
    double printed;  // to four decimals
};

const PublishedCase kPublished[] = {
    {{7, 34, 1, 34}, "rr_koopman_lo", 1.2209}, {{7, 34, 1, 34}, "rr_koopman_hi", 42.5757},
    {{7, 34, 1, 34}, "rr_adjlog_lo", 0.9241},  {{7, 34, 1, 34}, "rr_adjlog_hi", 27.0523},
    {{7, 34, 1, 34}, "rr_asinh_lo", 1.1671},   {{7, 34, 1, 34}, "rr_asinh_hi", 41.9827},
    {{7, 34, 1, 34}, "rr_mover_lo", 1.1537},   {{7, 34, 1, 34}, "rr_mover_hi", 41.9763},
    {{9, 13, 4, 14}, "or_asinh_lo", 1.1414},   {{9, 13, 4, 14}, "or_asinh_hi", 21.7873},
};

TEST(RecommendedMethodsTest, PublishedValuesToTheirPrintedDigits) {
    const ColumnSelection all = ColumnSelection::All();
    for (const PublishedCase& c : kPublished) {
        ColumnValues values{};
        ComputeColumns(c.groups, MakeConfidenceLevel(0.95L), all, values);
        const std::optional<std::size_t> column = FindColumn(c.column);
        ASSERT_TRUE(column) << c.column;
        EXPECT_NEAR(values[*column], c.printed, 0.5e-4) << c.column;
    }
}

}  // namespace
}  // namespace brokval::stats
