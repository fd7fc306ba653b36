// The paired columns' rules at the edges (no pairs, no discordant pairs,
// pairs discordant one way only) and the mirror symmetry of swapping the
// two measurements, which catches a bound taken from the wrong side.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "stats/paired_columns.h"

namespace brokval::stats {
namespace {

PairedColumnValues ComputeAll(const PairedTable& table, Alternative alternative = Alternative::TwoSided) {
    PairedColumnValues values{};
    PairedColumns::Compute(table, MethodSettings(MakeConfidenceLevel(0.95L), alternative),
                           PairedColumnSelection::All(), values);
    return values;
}

double ValueOf(const PairedColumnValues& values, std::string_view name) {
    const std::optional<std::size_t> column = PairedColumns::FindColumn(name);
    EXPECT_TRUE(column) << name;
    return column ? values[*column] : kNotAvailable;
}

TEST(PairedRulesTest, ColumnsInTheOrderOfAll) {
    std::string names;
    for (const auto& column : PairedColumns::kColumns) names += std::string(column.name()) + ' ';
    EXPECT_EQ(names,
              "p1 p2 diff p_mcnemar p_mcnemar_cc p_mcnemar_exact p_mcnemar_midp wald_lo wald_hi tango_lo tango_hi "
              "newcombe_lo newcombe_hi bp_lo bp_hi am_lo am_hi rr rr_lo rr_hi or_c or_c_exact_lo or_c_exact_hi "
              "or_c_midp_lo or_c_midp_hi ");
}

TEST(PairedRulesTest, NoPairsMakeEveryColumnNotAvailable) {
    const PairedColumnValues values = ComputeAll({0, 0, 0, 0});
    for (std::size_t i = 0; i < PairedColumns::kColumnCount; ++i)
        EXPECT_TRUE(std::isnan(values[i])) << PairedColumns::kColumns[i].name();
}

TEST(PairedRulesTest, EdgesFollowTheirRules) {
    const struct {
        PairedTable table;
        Alternative alternative;
        std::map<std::string_view, double> expected;
    } cases[] = {
        // No discordant pairs: the asymptotic tests undefined, the exact
        // test cannot reject, the odds ratio undefined with the whole line.
        {{5, 0, 0, 5},
         Alternative::TwoSided,
         {{"p_mcnemar", kNotAvailable}, {"p_mcnemar_cc", kNotAvailable}, {"p_mcnemar_exact", 1},
          {"p_mcnemar_midp", 0.5}, {"wald_lo", 0}, {"wald_hi", 0}, {"or_c", kNotAvailable},
          {"or_c_exact_lo", 0}, {"or_c_exact_hi", kInfinity}, {"or_c_midp_lo", 0}, {"or_c_midp_hi", kInfinity}}},
        {{5, 0, 0, 5}, Alternative::Greater, {{"p_mcnemar", kNotAvailable}, {"p_mcnemar_exact", 1},
                                              {"p_mcnemar_midp", 0.5}}},
        // All pairs on the first measurement only: diff = 1, every bound
        // clamped to it, the ratios without an upper bound.
        {{0, 10, 0, 0},
         Alternative::TwoSided,
         {{"diff", 1}, {"wald_lo", 1}, {"wald_hi", 1}, {"tango_hi", 1}, {"bp_hi", 1}, {"am_hi", 1},
          {"newcombe_hi", 1}, {"rr", kInfinity}, {"rr_hi", kInfinity}, {"or_c", kInfinity},
          {"or_c_exact_hi", kInfinity}, {"or_c_midp_hi", kInfinity}, {"p_mcnemar_exact", 0x1p-9},
          {"p_mcnemar_midp", 0x1p-10}}},
        {{0, 10, 0, 0}, Alternative::Greater, {{"p_mcnemar_exact", 0x1p-10}, {"p_mcnemar_midp", 0x1p-11}}},
        {{0, 10, 0, 0}, Alternative::Less, {{"p_mcnemar_exact", 1}, {"p_mcnemar_midp", 1 - 0x1p-11}}},
        {{0, 0, 10, 0},
         Alternative::TwoSided,
         {{"diff", -1}, {"wald_lo", -1}, {"wald_hi", -1}, {"tango_lo", -1}, {"bp_lo", -1}, {"am_lo", -1},
          {"rr", 0}, {"rr_lo", 0}, {"or_c", 0}, {"or_c_exact_lo", 0}, {"or_c_midp_lo", 0}}},
        // Every pair negative on both: p1 = p2 = 0, the ratio 0/0.
        {{0, 0, 0, 9},
         Alternative::TwoSided,
         {{"p1", 0}, {"p2", 0}, {"rr", kNotAvailable}, {"rr_lo", 0}, {"rr_hi", kInfinity},
          {"p_mcnemar_exact", 1}}},
        // Equal discordant counts: the mid-p is 1 less half the point probability.
        {{3, 4, 4, 3}, Alternative::TwoSided, {{"p_mcnemar_exact", 1}, {"p_mcnemar_midp", 1 - 70.0 / 512},
                                               {"p_mcnemar_cc", 1}, {"p_mcnemar", 1}}},
    };
    for (const auto& c : cases) {
        const PairedColumnValues values = ComputeAll(c.table, c.alternative);
        for (const auto& [name, expected] : c.expected) {
            const double value = ValueOf(values, name);
            const std::string where = std::string(name) + " of (" + std::to_string(c.table.n11) + ", " +
                                      std::to_string(c.table.n12) + ", " + std::to_string(c.table.n21) + ", " +
                                      std::to_string(c.table.n22) + ") " + std::string(AlternativeName(c.alternative));
            if (std::isnan(expected))
                EXPECT_TRUE(std::isnan(value)) << where << ": " << value;
            else
                EXPECT_EQ(value, expected) << where;
        }
    }
}

// Swapping the measurements (n12 with n21) turns p1 - p2 into p2 - p1 and
// the ratios into their inverses; "greater" becomes "less".
TEST(PairedRulesTest, SwappingTheMeasurementsMirrorsEveryInterval) {
    const std::vector<PairedTable> tables = {{59, 6, 16, 80}, {1, 1, 7, 12}, {0, 5, 2, 10}, {12, 3, 9, 0},
                                             {10, 1, 0, 10}, {1000, 3000, 1, 10}};
    for (const PairedTable& t : tables) {
        const PairedTable swapped{t.n11, t.n21, t.n12, t.n22};
        const PairedColumnValues values = ComputeAll(t, Alternative::Greater);
        const PairedColumnValues mirror = ComputeAll(swapped, Alternative::Less);
        const std::string where = std::to_string(t.n12) + " vs " + std::to_string(t.n21);
        for (std::string_view stem : {"wald", "tango", "newcombe", "bp", "am"}) {
            const std::string lo = std::string(stem) + "_lo";
            const std::string hi = std::string(stem) + "_hi";
            EXPECT_DOUBLE_EQ(ValueOf(values, lo), -ValueOf(mirror, hi)) << lo << ' ' << where;
            EXPECT_DOUBLE_EQ(ValueOf(values, hi), -ValueOf(mirror, lo)) << hi << ' ' << where;
        }
        for (std::string_view stem : {"rr", "or_c_exact", "or_c_midp"}) {
            const std::string lo = std::string(stem) + "_lo";
            const std::string hi = std::string(stem) + "_hi";
            EXPECT_DOUBLE_EQ(ValueOf(values, lo), 1 / ValueOf(mirror, hi)) << lo << ' ' << where;
        }
        for (std::string_view p : {"p_mcnemar", "p_mcnemar_cc", "p_mcnemar_exact", "p_mcnemar_midp"})
            EXPECT_DOUBLE_EQ(ValueOf(values, p), ValueOf(mirror, p)) << p << ' ' << where;
    }
}

}  // namespace
}  // namespace brokval::stats
