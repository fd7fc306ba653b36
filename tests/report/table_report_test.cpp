// The report of a table against the row of the same table: every number of
// the block is its column's value rounded to the digits asked for, in the
// group of what it estimates; the sentences say which group is higher; the
// block keeps to 80 columns; whole blocks as committed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "input/table_line.h"
#include "report/attributable_fraction.h"
#include "report/columns_row.h"
#include "report/reading_number.h"
#include "report/table_report.h"
#include "report/wrapped_lines.h"
#include "report_reading.h"
#include "stats/columns.h"

namespace brokval {
namespace {

input::ColumnsTable Read(const std::string& line) {
    return input::ReadColumnsTable(input::SplitTableLine(line).fields);
}

stats::MethodSettings Settings(long double level, stats::Alternative side = stats::Alternative::TwoSided) {
    return stats::MethodSettings(stats::MakeConfidenceLevel(level), side);
}

std::string Report(const std::string& line, const stats::MethodSettings& settings, int digits,
                   const std::string& heading = "line 1") {
    std::string out;
    AppendTableReport(out, heading, Read(line), {stats::ColumnSelection::All(), settings, digits});
    return out;
}

// The row's values by column name, read back from the row's text.
std::map<std::string, double> RowValues(const std::string& line, const stats::MethodSettings& settings) {
    std::string row;
    AppendColumnsRow(row, Read(line), {stats::ColumnSelection::All(), settings});
    std::istringstream cells(row);
    std::map<std::string, double> values;
    std::string cell;
    for (std::size_t i = 0; std::getline(cells, cell, '\t'); ++i) {
        if (i < 6) continue;
        values[std::string(stats::kColumns[i - 6].name())] = std::strtod(cell.c_str(), nullptr);  // "NA" reads as 0
        if (cell == "NA" || cell == "NA\n") values[std::string(stats::kColumns[i - 6].name())] = NAN;
    }
    return values;
}

const char* const kGroup1 = "Proportion in category 1, group 1, p1";
const char* const kGroup2 = "Proportion in category 1, group 2, p2";
const char* const kDifference = "Difference p1 - p2";
const char* const kRiskRatio = "Risk ratio p1/p2";
const char* const kOddsRatio = "Odds ratio";

// Where each method's line stands and which columns it shows: an own
// estimate, then an interval, or a statistic and a p.
struct Shown {
    const char* group;
    const char* name;
    std::vector<const char*> columns;
    bool test = false;
};

const std::vector<Shown> kShown = {
    {kGroup1, "Wilson score", {"wilson1_lo", "wilson1_hi"}},
    {kGroup1, "Clopper-Pearson exact", {"exact1_lo", "exact1_hi"}},
    {kGroup1, "Jeffreys", {"jeffreys1_lo", "jeffreys1_hi"}},
    {kGroup2, "Wilson score", {"wilson2_lo", "wilson2_hi"}},
    {kGroup2, "Clopper-Pearson exact", {"exact2_lo", "exact2_hi"}},
    {kGroup2, "Jeffreys", {"jeffreys2_lo", "jeffreys2_hi"}},
    {kDifference, "Wald", {"wald_lo", "wald_hi"}},
    {kDifference, "Newcombe hybrid score", {"newcombe_lo", "newcombe_hi"}},
    {kDifference, "Agresti-Caffo", {"ac_lo", "ac_hi"}},
    {kDifference, "Miettinen-Nurminen score", {"mn_lo", "mn_hi"}},
    {kDifference, "Mee score", {"mee_lo", "mee_hi"}},
    {kRiskRatio, "Katz log", {"rr_lo", "rr_hi"}},
    {kRiskRatio, "Miettinen-Nurminen score", {"rr_mn_lo", "rr_mn_hi"}},
    {kRiskRatio, "Koopman score", {"rr_koopman_lo", "rr_koopman_hi"}},
    {kRiskRatio, "Adjusted log", {"rr_adjlog_lo", "rr_adjlog_hi"}},
    {kRiskRatio, "Inverse sinh", {"rr_asinh_lo", "rr_asinh_hi"}},
    {kRiskRatio, "MOVER-R Wilson", {"rr_mover_lo", "rr_mover_hi"}},
    {kOddsRatio, "Woolf logit", {"or_lo", "or_hi"}},
    {kOddsRatio, "Miettinen-Nurminen score", {"or_mn_lo", "or_mn_hi"}},
    {kOddsRatio, "Cornfield exact, conditional MLE", {"or_cmle", "or_exact_lo", "or_exact_hi"}},
    {kOddsRatio, "Baptista-Pike exact", {"or_bp_lo", "or_bp_hi"}},
    {kOddsRatio, "Baptista-Pike mid-p", {"or_bp_midp_lo", "or_bp_midp_hi"}},
    {kOddsRatio, "Cornfield mid-p", {"or_cornfield_midp_lo", "or_cornfield_midp_hi"}},
    {kOddsRatio, "Adjusted inverse sinh", {"or_asinh_lo", "or_asinh_hi"}},
    {kOddsRatio, "MOVER-R Wilson", {"or_mover_lo", "or_mover_hi"}},
    {"Effect size", "Cohen's h", {"h"}},
    {"Tests", "Pearson chi-square (pooled z)", {"z", "p_z"}, true},
    {"Tests", "Chi-square, Yates' correction", {"p_yates"}, true},
    {"Tests", "Fisher's exact", {"p_fisher"}, true},
    {"Tests", "Fisher mid-p", {"p_midp"}, true},
    {"Tests", "Suissa-Shuster exact unconditional", {"p_ss"}, true},
    {"Tests", "Suissa-Shuster, Berger-Boos", {"p_ss_bb"}, true},
    {"Tests", "Boschloo exact unconditional", {"p_boschloo"}, true},
    {"Tests", "Boschloo, Berger-Boos", {"p_boschloo_bb"}, true},
    {"Tests", "N-1 chi-square", {"p_chi2_n1"}, true},
    {"Tests", "Likelihood ratio (G²)", {"g2", "p_g2"}, true},
    {"Tests", "Unpooled z", {"z_unpooled", "p_z_unpooled"}, true},
    {"Tests", "Score test at the null", {"z_score", "p_score"}, true},
    {"Tests", "Equivalence (two one-sided tests)", {"p_tost"}, true},
    {"Tests", "Exact score test at the null", {"p_score_exact"}, true},
    {"Tests", "Equivalence, exact score tests", {"p_tost_exact"}, true},
};

struct ReportCase {
    const char* line;
    long double level;
    int digits;
    stats::Alternative side = stats::Alternative::TwoSided;
};

TEST(TableReportTest, EveryNumberIsItsColumnRoundedInTheGroupOfWhatItEstimates) {
    const ReportCase cases[] = {
        {"12,16,,,67,141", 0.95L, 4},
        {"7,1,27,33,,", 0.95L, 4},               // small: other recommendations
        {"0,5,,,10,20", 0.90L, 5},               // a zero cell: bounds at 0
        {"3,0,,,3,5", 0.99L, 3},                 // separation: infinite bounds
        {"480,520,,,1000,1000", 0.95L, 7, stats::Alternative::Less},
        {"40,30,60,,,100", 0.95L, 2, stats::Alternative::Greater},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.line);
        const stats::MethodSettings settings = Settings(c.level, c.side);
        const std::map<std::string, double> row = RowValues(c.line, settings);
        const ParsedBlock block = Parse(Report(c.line, settings, c.digits));
        EXPECT_TRUE(RoundedFrom(block.estimates.at(kGroup1), row.at("p1"), c.digits));
        EXPECT_TRUE(RoundedFrom(block.estimates.at(kGroup2), row.at("p2"), c.digits));
        EXPECT_TRUE(RoundedFrom(block.estimates.at(kDifference), row.at("diff"), c.digits));
        EXPECT_TRUE(RoundedFrom(block.estimates.at(kRiskRatio), row.at("rr"), c.digits));
        EXPECT_TRUE(RoundedFrom(block.estimates.at(kOddsRatio), row.at("or"), c.digits));
        std::size_t lines = 0;
        for (const Shown& shown : kShown) {
            SCOPED_TRACE(std::string(shown.group) + " / " + shown.name);
            ASSERT_TRUE(block.methods.count(shown.group) && block.methods.at(shown.group).count(shown.name));
            ++lines;
            const std::vector<std::string> numbers = Numbers(block.methods.at(shown.group).at(shown.name));
            ASSERT_EQ(numbers.size(), shown.columns.size()) << block.methods.at(shown.group).at(shown.name);
            for (std::size_t i = 0; i < numbers.size(); ++i) {
                const std::string column = shown.columns[i];
                if (column.rfind("p_", 0) == 0)
                    EXPECT_TRUE(PValueFrom(numbers[i], row.at(column))) << column;
                else
                    EXPECT_TRUE(RoundedFrom(numbers[i], row.at(column), c.digits)) << column;
            }
        }
        std::size_t blockLines = 0;
        for (const auto& [group, methods] : block.methods) blockLines += methods.size();
        EXPECT_EQ(blockLines, lines) << "a method line the table above does not know";
    }
}

TEST(TableReportTest, TheRecommendedMethodsOfTheTablesSizeAreMarked) {
    struct Case {
        const char* line;
        const char* group;
        const char* name;
        bool marked;
    };
    const Case cases[] = {
        {"7,1,27,33,,", kDifference, "Agresti-Caffo", true},        // 68 observations: small
        {"7,1,27,33,,", kDifference, "Miettinen-Nurminen score", false},
        {"7,1,27,33,,", kDifference, "Wald", false},
        {"7,1,27,33,,", kOddsRatio, "Cornfield mid-p", true},
        {"7,1,27,33,,", kOddsRatio, "MOVER-R Wilson", false},
        {"12,16,,,67,141", kDifference, "Miettinen-Nurminen score", true},  // 208: moderate to large
        {"12,16,,,67,141", kDifference, "Newcombe hybrid score", true},
        {"12,16,,,67,141", kOddsRatio, "MOVER-R Wilson", true},
        {"12,16,,,67,141", kOddsRatio, "Cornfield mid-p", false},
        {"12,16,,,67,141", kRiskRatio, "Katz log", false},
        {"12,16,,,67,141", "Tests", "Fisher mid-p", true},
        {"12,16,,,67,141", "Tests", "Fisher's exact", false},
    };
    for (const Case& c : cases) {
        const ParsedBlock block = Parse(Report(c.line, Settings(0.95L), 4));
        EXPECT_EQ(block.marked.at(std::string(c.group) + "/" + c.name), c.marked) << c.line << " " << c.name;
    }
    const std::string small = Report("7,1,27,33,,", Settings(0.95L), 4);
    EXPECT_NE(small.find("fewer than 100 observations in all"), std::string::npos);
}

TEST(TableReportTest, SentencesSayWhichGroupIsHigher) {
    struct Case {
        const char* line;
        const char* said;
    };
    const Case cases[] = {
        {"12,16,,,67,141", "The risk in group 1 was 1.578 (95% CI"},
        {"12,16,,,67,141", "times the risk in group 2: higher in group 1 than in group 2."},
        {"12,16,,,67,141", "the proportion in category 1 was higher in group 1 than in group 2."},
        {"12,16,,,67,141", "times the odds in group 2: higher in group 1 than in group 2."},
        {"12,16,,,67,141", "one more is in category 1 (NNTH)."},
        {"12,16,,,67,141", "NNTH 15.24 (95% CI NNTB "},
        {"12,16,,,67,141", " to ∞ to NNTH "},
        {"5,15,,,40,45", "times the risk in group 2: lower in group 1 than in group 2."},
        {"5,15,,,40,45", "the proportion in category 1 was lower in group 1 than in group 2."},
        {"5,15,,,40,45", "one fewer is in category 1 (NNTB)."},
        {"5,15,,,40,45", "Prevented fractions"},
        {"10,10,,,50,50", "times the risk in group 2: the same in both groups."},
        {"10,10,,,50,50", "no number needed to treat."},
        {"0,5,,,0,10", "Group 1 has no observations: every comparison of the groups is NA."},
    };
    for (const Case& c : cases) {
        const std::string block = Unwrapped(Report(c.line, Settings(0.95L), 4));
        EXPECT_NE(block.find(c.said), std::string::npos) << c.line << ": " << c.said << "\n" << block;
    }
}

TEST(TableReportTest, TheTestsSayTheirHypothesesInWords) {
    stats::MethodSettings ratio = Settings(0.95L, stats::Alternative::Greater);
    ratio.measure = stats::Measure::RiskRatio;
    ratio.nullValue = 0.8;
    stats::MethodSettings equivalence = Settings(0.95L);
    equivalence.equivalence = stats::EquivalenceBounds{-0.1, 0.1};
    const struct {
        stats::MethodSettings settings;
        std::vector<const char*> said;
    } cases[] = {
        {Settings(0.95L),
         {"H0: p1 - p2 = 0 against H1: p1 - p2 != 0 (group 1's proportion is not the same as group 2's)",
          "Fisher's exact                       p = 0.200"}},
        {ratio,
         {"H0: p1/p2 <= 0.8 against H1: p1/p2 > 0.8 (group 1's proportion is more than 0.8 times group 2's)",
          "Score test at the null               z_score = ",
          "Fisher's exact                       p = NA (tests no difference only)"}},
        {equivalence,
         {"H0: p1 - p2 <= -0.1 or p1 - p2 >= 0.1 against H1: -0.1 < p1 - p2 < 0.1",
          "Equivalence (two one-sided tests)    p = 0."}},
    };
    for (const auto& c : cases) {
        const std::string block = Unwrapped(Report("12,16,,,67,141", c.settings, 4));
        for (const char* said : c.said) EXPECT_NE(block.find(said), std::string::npos) << said << "\n" << block;
    }
}

TEST(TableReportTest, AttributableFractionsOfACohort) {
    // Exact rationals (tools/attributable_fractions.py): (rr - 1)/rr and (R - p2)/R, or 1 - rr and (p2 - R)/p2.
    struct Case {
        stats::TwoGroups groups;
        bool prevented;
        double exposed;
        double population;
    };
    const Case cases[] = {
        {{12, 67, 16, 141}, false, 0.3664302600472813, 0.15704154002026344},
        {{7, 34, 1, 34}, false, 0.8571428571428571, 0.75},
        {{5, 40, 15, 45}, true, 0.625, 0.29411764705882354},
    };
    for (const Case& c : cases) {
        const double rr = (static_cast<double>(c.groups.x1) / c.groups.n1) / (static_cast<double>(c.groups.x2) / c.groups.n2);
        const AttributableFractions af = AttributableFractionsOf(c.groups, rr, {0.5, 4.0});
        EXPECT_EQ(af.prevented, c.prevented);
        EXPECT_NEAR(af.exposed, c.exposed, 1e-15);
        EXPECT_NEAR(af.population, c.population, 1e-15);
        if (c.prevented) {
            EXPECT_DOUBLE_EQ(af.exposedInterval.lo, -3.0);
            EXPECT_DOUBLE_EQ(af.exposedInterval.hi, 0.5);
        } else {
            EXPECT_DOUBLE_EQ(af.exposedInterval.lo, -1.0);
            EXPECT_DOUBLE_EQ(af.exposedInterval.hi, 0.75);
        }
    }
    EXPECT_TRUE(std::isnan(AttributableFractionsOf({0, 10, 0, 10}, NAN, {NAN, NAN}).exposed));
}

TEST(TableReportTest, NoLineWiderThanEightyColumns) {
    std::string label;
    for (int i = 0; i < 64; ++i) label += i % 2 ? "æ" : "Ω";
    const std::string headings[] = {"line 1", "a-data-file-with-a-long-name.csv: line 123456: " + label};
    for (const std::string& heading : headings)
        for (const int digits : {1, 4, 17})
            for (const char* line : {"12,16,,,67,141", "2147483647,1,,,2147483647,2147483647", "3,0,,,3,5", "x,1,,,2,2"}) {
                const std::string block = Report(line, Settings(0.999L), digits, heading);
                for (const std::string& text : Lines(block))
                    EXPECT_LE(CodePoints(text), kReportWidth) << line << " at " << digits << ": " << text;
            }
}

std::string Golden(const std::string& name) {
    std::ifstream in(std::string(BROKVAL_REPORT_DATA) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(TableReportTest, WholeBlocksAsCommitted) {
    EXPECT_EQ(Report("12,16,,,67,141", Settings(0.95L), 4), Golden("moderate_table.txt"));
    EXPECT_EQ(Report("7,1,27,33,,", Settings(0.9L), 3, "line 2: trial A"), Golden("small_table.txt"));
    EXPECT_EQ(Report("12,yes,,,67,141", Settings(0.95L), 4, "line 3"), Golden("failed_table.txt"));
}

}  // namespace
}  // namespace brokval
