// Every method's power and sample size against the committed reference
// tables (tools/): 50-digit closed forms, exact rational enumeration, R,
// statsmodels, and an independent double-precision exact search.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "planning/methods.h"
#include "planning/sample_size.h"
#include "planning/size_ratio.h"
#include "planning/test_level.h"
#include "support/agreement.h"
#include "support/reference_table.h"

namespace brokval::planning {
namespace {

using testing::ReferenceRow;

std::vector<ReferenceRow> ReadReferenceTable(const std::string& file) {
    return testing::ReadReferenceTable(std::string(BROKVAL_PLANNING_DATA) + "/" + file);
}

::testing::AssertionResult Agrees(const std::string& reference, double value, double relative) {
    return testing::Agrees(reference, value, {.relative = relative});
}

// With the fields measure, null and equivalence ("-" where not given) where
// the table has them.
TestLevel LevelOf(const ReferenceRow& row) {
    stats::Hypothesis hypothesis;
    hypothesis.alternative = *ParseAlternative(row["alternative"]);
    if (row.Fields().count("measure")) {
        hypothesis.measure = *stats::MeasureNamed(row["measure"]);
        if (row["null"] != "-") hypothesis.nullValue = row.Number("null");
        if (const std::string& bounds = row["equivalence"]; bounds != "-") {
            const std::size_t comma = bounds.find(',');
            hypothesis.equivalence =
                stats::EquivalenceBounds{std::stod(bounds.substr(0, comma)), std::stod(bounds.substr(comma + 1))};
        }
    }
    return MakeTestLevel(std::stold(row["alpha"]), hypothesis);
}

Proportions PlannedIn(const ReferenceRow& row) { return {row.Number("p1"), row.Number("p2")}; }

// Each row's power at its sizes; `methodSuffix` names the peer's rows of a
// method ("fisher_r" is fisher by R).
void CheckPower(const std::string& file, double relative) {
    std::size_t compared = 0;
    for (const ReferenceRow& row : ReadReferenceTable(file)) {
        const PlanningMethod* method = FindPlanningMethod(row["method"]);
        ASSERT_NE(method, nullptr) << row["method"];
        const double power = method->power(PlannedIn(row), {row.Count("n1"), row.Count("n2")}, LevelOf(row));
        EXPECT_TRUE(Agrees(row["power"], power, relative)) << row.Describe() << "(" << file << ")";
        ++compared;
    }
    EXPECT_GT(compared, 0u) << file << " was not read";
}

TEST(PowerReferenceTest, NormalTheoryAgreesWithFiftyDigitArithmetic) {
    CheckPower("power_closed_forms.tsv", 1e-12);
}

TEST(PowerReferenceTest, ExactPowerAgreesWithRationalEnumeration) { CheckPower("power_exact.tsv", 1e-12); }

// Each outcome's unconditional p found on its own, to 50 digits.
TEST(PowerReferenceTest, UnconditionalPowerAgreesWithEveryOutcomeTestedAlone) {
    CheckPower("power_unconditional.tsv", 1e-12);
}

// The tests at a null value and of equivalence.
TEST(PowerReferenceTest, MarginsAgreeWithFiftyDigitArithmetic) { CheckPower("power_margin.tsv", 1e-12); }

// R's pnorm and statsmodels' norm.sf keep about 15 digits; R's fisher.test
// and prop.test p values are its own and rounded.
TEST(PowerReferenceTest, AgreesWithR) { CheckPower("power_r.tsv", 1e-9); }

TEST(PowerReferenceTest, NormalAgreesWithStatsmodelsForUnequalGroups) {
    CheckPower("power_statsmodels.tsv", 1e-9);
}

SampleSize Search(const ReferenceRow& row, const PlanningMethod& method) {
    return FindSampleSize(method, PlannedIn(row), row.Number("target"), *SizeRatio::Parse(row["ratio"]), LevelOf(row));
}

void CheckSampleSize(const std::string& file, double relative) {
    std::size_t compared = 0;
    for (const ReferenceRow& row : ReadReferenceTable(file)) {
        const PlanningMethod* method = FindPlanningMethod(row["method"]);
        if (method == nullptr) continue;  // a closed form's row, checked below
        const SampleSize found = Search(row, *method);
        if (row["n1"] == "NA") {
            EXPECT_NE(found.outcome, SampleSizeOutcome::Found) << row.Describe() << "(" << file << ")";
        } else {
            ASSERT_EQ(found.outcome, SampleSizeOutcome::Found) << row.Describe() << "(" << file << ")";
            EXPECT_EQ(found.sizes.n1, row.Count("n1")) << row.Describe() << "(" << file << ")";
            EXPECT_EQ(found.sizes.n2, row.Count("n2")) << row.Describe() << "(" << file << ")";
            EXPECT_TRUE(Agrees(row["power"], found.power, relative)) << row.Describe() << "(" << file << ")";
        }
        ++compared;
    }
    EXPECT_GT(compared, 0u) << file << " was not read";
}

TEST(SampleSizeReferenceTest, NormalTheoryAgreesWithFiftyDigitSearch) {
    CheckSampleSize("sample_size_closed_forms.tsv", 1e-12);
}

TEST(SampleSizeReferenceTest, MarginsAgreeWithFiftyDigitSearch) { CheckSampleSize("sample_size_margin.tsv", 1e-12); }

TEST(SampleSizeReferenceTest, ExactAgreesWithAnIndependentSearchOfEveryCount) {
    CheckSampleSize("sample_size_exact.tsv", 1e-9);
}

// Every n1 from 1 tried, each power from every outcome's p found on its own.
TEST(SampleSizeReferenceTest, UnconditionalAgreesWithASearchOfEveryOutcomeTestedAlone) {
    CheckSampleSize("sample_size_unconditional.tsv", 1e-12);
}

// Inverting the one tail of the corrected test gives n' in closed form; with
// n2 = r n1 its ceiling is the one-sided sample size.
TEST(SampleSizeReferenceTest, CorrectedOneSidedMeetsFleissTytunUryClosedForm) {
    std::size_t compared = 0;
    for (const ReferenceRow& row : ReadReferenceTable("sample_size_closed_forms.tsv")) {
        if (row["method"] != "normal_cc_ftu") continue;
        const SampleSize found = Search(row, *FindPlanningMethod("normal_cc"));
        EXPECT_EQ(found.sizes.n1, row.Count("n1")) << row.Describe();
        EXPECT_EQ(found.sizes.n2, row.Count("n2")) << row.Describe();
        ++compared;
    }
    EXPECT_GT(compared, 0u);
}

// The peers' n is fractional and found by a root search: Brokval's n1 is its
// ceiling, wherever the peer's n is not within its own tolerance of a whole
// number.
TEST(SampleSizeReferenceTest, FirstGroupIsTheCeilingOfRsFractionalSize) {
    std::size_t compared = 0;
    for (const ReferenceRow& row : ReadReferenceTable("sample_size_r.tsv")) {
        const double n = row.Number("n");
        if (std::fabs(n - std::round(n)) < 1e-3) continue;
        const SampleSize found = Search(row, *FindPlanningMethod(row["method"]));
        ASSERT_EQ(found.outcome, SampleSizeOutcome::Found) << row.Describe();
        EXPECT_EQ(found.sizes.n1, static_cast<std::int64_t>(std::ceil(n))) << row.Describe();
        EXPECT_EQ(found.sizes.n2, found.sizes.n1) << row.Describe();
        ++compared;
    }
    EXPECT_GT(compared, 0u);
}

}  // namespace
}  // namespace brokval::planning
