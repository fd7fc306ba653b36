// The tests at a null value, their one-sided versions and the restricted
// maximum likelihood estimates beneath them, against the 50-digit tables of
// tools/reference_margin.py.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "reference_table.h"
#include "stats/columns.h"
#include "stats/restricted_difference_mle.h"
#include "stats/restricted_odds_ratio_mle.h"
#include "stats/restricted_ratio_mle.h"

namespace brokval::stats {
namespace {

using testing::Agrees;
using testing::OwnPrecision;
using testing::SplitTabs;
using testing::Tolerance;
using testing::ToleranceOf;

std::vector<std::vector<std::string>> ReadLines(const std::string& file, std::vector<std::string>& header) {
    std::ifstream in(std::string(BROKVAL_STATS_DATA) + "/" + file);
    std::string line;
    std::getline(in, line);
    header = SplitTabs(line);
    std::vector<std::vector<std::string>> lines;
    while (std::getline(in, line)) lines.push_back(SplitTabs(line));
    return lines;
}

TwoGroups GroupsAt(const std::vector<std::string>& fields, std::size_t first) {
    return {std::stoll(fields.at(first)), std::stoll(fields.at(first + 1)), std::stoll(fields.at(first + 2)),
            std::stoll(fields.at(first + 3))};
}

// alternative, measure, null ("-": not given), equivalence ("LO,HI" or "-").
MethodSettings SettingsOf(const std::vector<std::string>& fields) {
    MethodSettings settings(MakeConfidenceLevel(0.95L), *ParseAlternative(fields.at(0)));
    settings.measure = *MeasureNamed(fields.at(1));
    if (fields.at(2) != "-") settings.nullValue = std::stod(fields.at(2));
    if (const std::string& bounds = fields.at(3); bounds != "-") {
        const std::size_t comma = bounds.find(',');
        settings.equivalence = EquivalenceBounds{std::stod(bounds.substr(0, comma)), std::stod(bounds.substr(comma + 1))};
    }
    return settings;
}

// Every value of `file` against the columns at the row's settings.
void CheckHypothesisTable(const std::string& file, ToleranceOf toleranceOf) {
    std::vector<std::string> header;
    const ColumnSelection all = ColumnSelection::All();
    std::size_t compared = 0;
    for (const std::vector<std::string>& fields : ReadLines(file, header)) {
        const MethodSettings settings = SettingsOf(fields);
        const TwoGroups g = GroupsAt(fields, 4);
        ColumnValues values{};
        ComputeColumns(g, settings, all, values);
        for (std::size_t i = 8; i < header.size(); ++i) {
            if (fields.at(i).empty()) continue;  // checked in the two-sided tables
            const std::optional<std::size_t> column = FindColumn(header[i]);
            ASSERT_TRUE(column) << header[i];
            EXPECT_TRUE(Agrees(fields[i], values[*column], toleranceOf(*column)))
                << header[i] << " of " << g.x1 << '/' << g.n1 << " vs " << g.x2 << '/' << g.n2 << ", "
                << fields[0] << ' ' << fields[1] << " null " << fields[2] << " equivalence " << fields[3] << " ("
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
    std::vector<std::string> header;
    const Tolerance fourteenDigits{1e-14, 0};
    for (const std::vector<std::string>& fields : ReadLines("restricted_mle.tsv", header)) {
        const TwoGroups g = GroupsAt(fields, 2);
        const RestrictedProportions p = RestrictedMle(fields.at(0), std::stold(fields.at(1)), g);
        const std::array<long double, 4> computed{p.p1, p.q1, p.p2, p.q2};
        for (std::size_t i = 0; i < computed.size(); ++i)
            EXPECT_TRUE(Agrees(fields.at(6 + i), static_cast<double>(computed[i]), fourteenDigits))
                << header[6 + i] << " of " << g.x1 << '/' << g.n1 << " vs " << g.x2 << '/' << g.n2 << " at "
                << fields[0] << " = " << fields[1];
    }
}

}  // namespace
}  // namespace brokval::stats
