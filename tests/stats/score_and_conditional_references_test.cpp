// The score intervals, the mid-p and the conditional odds ratio against the
// committed reference tables (tools/): 50-digit root searches and sums, and
// the peers statsmodels and R, each held to its own precision.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "reference_table.h"
#include "stats/columns.h"

namespace brokval::stats {
namespace {

using testing::ReadReferenceTable;
using testing::ReferenceRow;

// How far a value may be from the reference: relative, with an absolute
// floor. `onSmallerOfRatioAndInverse` is for a peer whose root search stops
// at an absolute tolerance on r or on 1/r, whichever is below 1 (R's
// uniroot): the floor then applies to that one.
struct Tolerance {
    double relative = 0;
    double absolute = 0;
    bool onSmallerOfRatioAndInverse = false;

    bool Holds(double value, double expected) const {
        if (onSmallerOfRatioAndInverse && expected > 1) {
            value = 1 / value;
            expected = 1 / expected;
        }
        return std::fabs(value - expected) <= std::max(relative * std::fabs(expected), absolute);
    }
};

::testing::AssertionResult Agrees(const std::string& reference, double value, const Tolerance& tolerance) {
    if (reference == "NA")
        return std::isnan(value) ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << value << " not NA";
    if (reference == "Inf" || reference == "-Inf") {
        const bool same = std::isinf(value) && (value > 0) == (reference == "Inf");
        return same ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << value << " not " << reference;
    }
    const double expected = std::stod(reference);
    if (tolerance.Holds(value, expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << value << " against " << reference << ", off by "
                                         << std::fabs(value - expected) / std::fabs(expected) << " relative";
}

using ToleranceOf = Tolerance (*)(std::size_t column);

void CheckAgainst(const std::string& file, ToleranceOf toleranceOf) {
    const ColumnSelection all = ColumnSelection::All();
    std::size_t compared = 0;
    for (const ReferenceRow& row : ReadReferenceTable(file)) {
        ColumnValues values{};
        ComputeColumns(row.groups, MakeConfidenceLevel(std::stold(row.level)), all, values);
        for (const auto& [name, reference] : row.values) {
            if (reference.empty()) continue;  // the source cannot take this table
            const std::optional<std::size_t> column = FindColumn(name);
            ASSERT_TRUE(column) << name;
            EXPECT_TRUE(Agrees(reference, values[*column], toleranceOf(*column)))
                << name << " of " << row.groups.x1 << '/' << row.groups.n1 << " vs " << row.groups.x2 << '/'
                << row.groups.n2 << " at " << row.level << " (" << file << ")";
            ++compared;
        }
    }
    EXPECT_GT(compared, 0u) << file << " was not read";
}

// What the method table promises.
Tolerance OwnPrecision(std::size_t column) {
    const Accuracy& accuracy = kColumns[column].accuracy();
    return {accuracy.relative, accuracy.absolute};
}

// statsmodels works in double and stops its root search at brentq's
// default tolerances: at totals near 2^31 it keeps about 8 digits.
Tolerance StatsmodelsPrecision(std::size_t) { return {1e-8, 0.0}; }

// R finds the odds ratios with uniroot's default tolerance, 1.22e-4 on r or
// 1/r; epitools forms the mid-p as 1 minus a sum, so it is good to 1e-15
// absolutely.
Tolerance RPrecision(std::size_t column) {
    if (column == ColumnIndex("p_midp")) return {1e-12, 1e-15};
    return {0.0, 2 * 1.220703125e-4, true};
}

TEST(ScoreAndConditionalReferencesTest, ScoreBoundsAgreeWithFiftyDigitRootSearches) {
    CheckAgainst("reference_score.tsv", OwnPrecision);
}

TEST(ScoreAndConditionalReferencesTest, ConditionalValuesAgreeWithFiftyDigitSums) {
    CheckAgainst("reference_conditional.tsv", OwnPrecision);
}

TEST(ScoreAndConditionalReferencesTest, RatioScoreBoundsAgreeWithStatsmodels) {
    CheckAgainst("reference_statsmodels_score.tsv", StatsmodelsPrecision);
}

TEST(ScoreAndConditionalReferencesTest, ConditionalValuesAgreeWithRWithinItsRootTolerance) {
    CheckAgainst("reference_conditional_r.tsv", RPrecision);
}

}  // namespace
}  // namespace brokval::stats
