// The tests at a null value, their one-sided versions and the restricted
// maximum likelihood estimates beneath them, against the 50-digit tables of
// tools/reference_margin.py.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "column_references.h"
#include "stats/columns.h"
#include "stats/restricted_difference_mle.h"
#include "stats/restricted_odds_ratio_mle.h"
#include "stats/restricted_ratio_mle.h"

namespace brokval::stats {
namespace {

using brokval::testing::ReferenceRow;
using testing::Agrees;
using testing::OwnPrecision;
using testing::Tolerance;
using testing::ToleranceOf;

std::vector<ReferenceRow> Read(const std::string& file) {
    return brokval::testing::ReadReferenceTable(std::string(BROKVAL_STATS_DATA) + "/" + file);
}

TwoGroups GroupsOf(const ReferenceRow& row) { return {row.Count("x1"), row.Count("n1"), row.Count("x2"), row.Count("n2")}; }

// alternative, measure, null ("-": not given), equivalence ("LO,HI" or "-").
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

constexpr const char* kSettingFields[] = {"alternative", "measure", "null", "equivalence", "x1", "n1", "x2", "n2"};

// Every value of `file` against the columns at the row's settings.
void CheckHypothesisTable(const std::string& file, ToleranceOf toleranceOf) {
    const ColumnSelection all = ColumnSelection::All();
    std::size_t compared = 0;
    for (const ReferenceRow& row : Read(file)) {
        const TwoGroups g = GroupsOf(row);
        ColumnValues values{};
        ComputeColumns(g, SettingsOf(row), all, values);
        for (const auto& [name, reference] : row.Fields()) {
            if (std::find(std::begin(kSettingFields), std::end(kSettingFields), name) != std::end(kSettingFields)) continue;
            if (reference.empty()) continue;  // checked in the two-sided tables
            const std::optional<std::size_t> column = FindColumn(name);
            ASSERT_TRUE(column) << name;
            EXPECT_TRUE(Agrees(reference, values[*column], toleranceOf(*column)))
                << name << " of " << g.x1 << '/' << g.n1 << " vs " << g.x2 << '/' << g.n2 << ", " << row["alternative"]
                << ' ' << row["measure"] << " null " << row["null"] << " equivalence " << row["equivalence"] << " ("
                << file << ")";
            ++compared;
        }
    }
    EXPECT_GT(compared, 0u) << file << " was not read";
}

TEST(HypothesisTestsTest, ColumnsAgreeWithFiftyDigitArithmeticAtEveryNullAndSide) {
    CheckHypothesisTable("reference_margin.tsv", OwnPrecision);
}

// statsmodels' score tests of the ratios, to its own digits.
TEST(HypothesisTestsTest, RatioScoreTestsAgreeWithStatsmodels) {
    CheckHypothesisTable("reference_margin_statsmodels.tsv", [](std::size_t) { return Tolerance{1e-9, 1e-12}; });
}

// p1~, q1~, p2~, q2~ under the measure at the null value.
RestrictedProportions RestrictedMle(const std::string& measure, long double value, const TwoGroups& g) {
    if (measure == "rd") return RestrictedDifferenceMle(g, value);
    if (measure == "rr") return RestrictedRiskRatioMle(g, value);
    const ExpectedTable expected = ExpectedCells(g, value);
    const std::array<long double, 4>& e = expected.cells;
    return {e[0] / g.n1, e[1] / g.n1, e[2] / g.n2, e[3] / g.n2};
}

TEST(HypothesisTestsTest, RestrictedEstimatesAgreeWithConstrainedLikelihoodTo14Digits) {
    const Tolerance fourteenDigits{1e-14, 0};
    for (const ReferenceRow& row : Read("restricted_mle.tsv")) {
        const TwoGroups g = GroupsOf(row);
        const RestrictedProportions p = RestrictedMle(row["measure"], std::stold(row["null"]), g);
        const std::array<std::pair<const char*, long double>, 4> computed{
            {{"p1", p.p1}, {"q1", p.q1}, {"p2", p.p2}, {"q2", p.q2}}};
        for (const auto& [name, value] : computed)
            EXPECT_TRUE(Agrees(row[name], static_cast<double>(value), fourteenDigits))
                << name << " of " << g.x1 << '/' << g.n1 << " vs " << g.x2 << '/' << g.n2 << " at " << row["measure"]
                << " = " << row["null"];
    }
}

}  // namespace
}  // namespace brokval::stats
