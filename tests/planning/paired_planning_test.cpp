// Planning for pairs: Connor's power and sample size, the exact and mid-p
// powers of McNemar's tests against the 40-digit tables of
// tools/paired_planning_references.py, the outcomes without a size, and the
// lines' messages.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "planning/paired_sample_size.h"
#include "planning/planning_line.h"
#include "support/reference_table.h"

namespace brokval::planning {
namespace {

using testing::ReferenceRow;

std::vector<ReferenceRow> ReadReferenceTable(const std::string& file) {
    return testing::ReadReferenceTable(std::string(BROKVAL_PLANNING_DATA) + "/" + file);
}

TestLevel LevelOf(const ReferenceRow& row) {
    return MakeTestLevel(std::stold(row["alpha"]), *ParseAlternative(row["alternative"]));
}

DiscordantProbabilities Discordant(const ReferenceRow& row) { return {row.Number("p12"), row.Number("p21")}; }

const PairedPlanningMethod& MethodOf(const ReferenceRow& row) {
    const PairedPlanningMethod* method = FindPairedPlanningMethod(row["method"]);
    EXPECT_NE(method, nullptr) << row["method"];
    return *method;
}

// The exact powers carry their binomial tails from m to m + 1 pairs, a few
// units of the 19th digit a step.
void ExpectPower(double value, const std::string& expected, const std::string& where) {
    if (expected == "NA") {
        EXPECT_TRUE(std::isnan(value)) << where;
        return;
    }
    const double reference = std::stod(expected);
    EXPECT_NEAR(value, reference, std::max(1e-13 * std::fabs(reference), 1e-300)) << where;
}

TEST(PairedPlanningTest, PowersAgreeWithFortyDigitSums) {
    const std::vector<ReferenceRow> rows = ReadReferenceTable("paired_power.tsv");
    ASSERT_FALSE(rows.empty());
    for (const ReferenceRow& row : rows)
        ExpectPower(MethodOf(row).power(Discordant(row), row.Count("n"), LevelOf(row)), row["power"], row.Describe());
}

TEST(PairedPlanningTest, SampleSizesAreTheSmallestReachingThePower) {
    const std::vector<ReferenceRow> rows = ReadReferenceTable("paired_sample_size.tsv");
    ASSERT_FALSE(rows.empty());
    for (const ReferenceRow& row : rows) {
        const PairedSampleSize found =
            FindPairedSampleSize(MethodOf(row), Discordant(row), row.Number("target"), LevelOf(row));
        EXPECT_EQ(found.outcome, SampleSizeOutcome::Found) << row.Describe();
        EXPECT_EQ(found.pairs, row.Count("n")) << row.Describe();
        ExpectPower(found.power, row["power"], row.Describe());
    }
}

TEST(PairedPlanningTest, NoSizeWithoutADifferenceOrAgainstItsSide) {
    const TestLevel twoSided = MakeTestLevel(0.05L, Alternative::TwoSided);
    const TestLevel greater = MakeTestLevel(0.05L, Alternative::Greater);
    const struct {
        const char* method;
        DiscordantProbabilities p;
        const TestLevel& level;
        SampleSizeOutcome outcome;
    } cases[] = {
        {"mcnemar", {0.2, 0.2}, twoSided, SampleSizeOutcome::NoDifference},
        {"mcnemar_exact", {0.2, 0.2}, twoSided, SampleSizeOutcome::NoDifference},
        {"mcnemar", {0.1, 0.3}, greater, SampleSizeOutcome::NotReached},
        {"mcnemar_exact", {0.1, 0.3}, greater, SampleSizeOutcome::BeyondLimit},
        {"mcnemar_midp", {0.1, 0.3}, greater, SampleSizeOutcome::BeyondLimit},
        // p12 + p21 = (p12 - p21)^2: every pair is discordant one way, Connor's spread 0.
        {"mcnemar", {1, 0}, twoSided, SampleSizeOutcome::NotReached},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindPairedSampleSize(*FindPairedPlanningMethod(c.method), c.p, 0.8, c.level).outcome, c.outcome)
            << c.method << ' ' << c.p.p12 << ' ' << c.p.p21;
    // The exact tests reject every split of 12 pairs all one way at 0.05.
    EXPECT_EQ(McNemarExactPower({1, 0}, 12, twoSided), 1.0);
    EXPECT_TRUE(std::isnan(McNemarExactPower({0.3, 0.1}, kExactPowerLargestPairs + 1, twoSided)));
}

TEST(PairedPlanningTest, LinesAndTheirMessages) {
    const struct {
        std::string line;
        bool sampleSize;
        LineStatus status;
        std::string message;
    } cases[] = {
        {"0.3,0.1,0.8", true, LineStatus::Read, ""},
        {" 0.7 , 0.3 ,0.9\r", true, LineStatus::Read, ""},
        {"# p12,p21,power", true, LineStatus::Blank, ""},
        {"0.3,0.1,0.8,1", true, LineStatus::Invalid,
         "expected 3 comma-separated fields p12,p21,power, found 4; line skipped"},
        {"0.6,0.5,0.8", true, LineStatus::Invalid, "p12 + p21 is above 1: '0.6' + '0.5'; line skipped"},
        {"0.3,x,0.8", true, LineStatus::Invalid, "p21 is not a number: 'x'; line skipped"},
        {"0.3,0.1,1", true, LineStatus::Invalid, "power is outside (0, 1): '1'; line skipped"},
        {"0.3,0.1,100", false, LineStatus::Read, ""},
        {"0.3,0.1", false, LineStatus::Invalid, "expected 3 comma-separated fields p12,p21,n, found 2; line skipped"},
        {"0.3,0.1,0", false, LineStatus::Invalid, "n is not a whole number from 1 to 2147483647: '0'; line skipped"},
        {"1.2,0.1,10", false, LineStatus::Invalid, "p12 is outside [0, 1]: '1.2'; line skipped"},
    };
    for (const auto& c : cases) {
        const LineStatus status =
            c.sampleSize ? ReadPairedSampleSizeLine(c.line).status : ReadPairedPowerLine(c.line).status;
        const std::string message =
            c.sampleSize ? ReadPairedSampleSizeLine(c.line).message : ReadPairedPowerLine(c.line).message;
        EXPECT_EQ(status, c.status) << c.line;
        EXPECT_EQ(message, c.message) << c.line;
    }
    const PairedPowerLine read = ReadPairedPowerLine(" 0.25 ,0.05, 80");
    EXPECT_EQ(read.p.p12, 0.25);
    EXPECT_EQ(read.p.p21, 0.05);
    EXPECT_EQ(read.pairs, 80);
    EXPECT_EQ(read.texts[0], "0.25");
}

}  // namespace
}  // namespace brokval::planning
