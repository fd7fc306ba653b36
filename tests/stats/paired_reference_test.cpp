// Every paired column against the committed reference tables (tools/):
// 50-digit values from the definitions (paired_references.py), the peer R
// (paired_reference.R), and the values Fagerland, Lydersen and Laake print
// for Cavo et al. (2012).
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "input/level.h"
#include "stats/paired_columns.h"
#include "support/agreement.h"
#include "support/reference_table.h"

namespace brokval::stats {
namespace {

using brokval::testing::Agrees;
using brokval::testing::Tolerance;

// The level read as --level reads it, so that a level whose alpha is far
// below double's digits keeps them.
PairedColumnValues ComputeAll(const PairedTable& table, const std::string& level, Alternative alternative) {
    const auto read = input::ReadConfidenceLevel(level);
    EXPECT_TRUE(read) << level;
    PairedColumnValues values{};
    if (!read) return values;
    PairedColumns::Compute(table, MethodSettings(*read, alternative), PairedColumnSelection::All(), values);
    return values;
}

Tolerance PairedPrecision(std::size_t column) {
    const Accuracy& accuracy = PairedColumns::kColumns[column].accuracy();
    return {accuracy.relative, accuracy.absolute, false, accuracy.fromEstimate};
}

constexpr const char* kTableFields[] = {"level", "alternative", "n11", "n12", "n21", "n22"};

// A table of the form: level, alternative, n11, n12, n21, n22, then values
// by column name; an empty field where the source cannot take the table.
void CheckPairedAgainst(const std::string& file, Tolerance (*toleranceOf)(std::size_t)) {
    std::size_t compared = 0;
    for (const brokval::testing::ReferenceRow& row :
         brokval::testing::ReadReferenceTable(std::string(BROKVAL_STATS_DATA) + "/" + file)) {
        const PairedTable table{row.Count("n11"), row.Count("n12"), row.Count("n21"), row.Count("n22")};
        const std::optional<Alternative> alternative = ParseAlternative(row["alternative"]);
        ASSERT_TRUE(alternative) << row["alternative"];
        const PairedColumnValues values = ComputeAll(table, row["level"], *alternative);
        for (const auto& [name, reference] : row.Fields()) {
            if (std::find(std::begin(kTableFields), std::end(kTableFields), name) != std::end(kTableFields)) continue;
            if (reference.empty()) continue;
            const std::optional<std::size_t> column = PairedColumns::FindColumn(name);
            ASSERT_TRUE(column) << name;
            EXPECT_TRUE(Agrees(reference, values[*column], toleranceOf(*column)))
                << name << " of (" << table.n11 << ", " << table.n12 << ", " << table.n21 << ", " << table.n22
                << ") at " << row["level"].substr(0, 24) << ' ' << row["alternative"] << " (" << file << ")";
            ++compared;
        }
    }
    EXPECT_GT(compared, 0u) << file << " was not read";
}

TEST(PairedReferenceTest, EveryColumnAgreesWithFiftyDigitDefinitions) {
    CheckPairedAgainst("reference_paired.tsv", PairedPrecision);
}

// R works in double throughout: its p values and beta quantiles keep about
// 14 digits.
TEST(PairedReferenceTest, McNemarAndExactColumnsAgreeWithR) {
    CheckPairedAgainst("reference_paired_r.tsv", [](std::size_t) { return Tolerance{1e-12, 0, false, 0}; });
}

// Fagerland, Lydersen and Laake (2013, 2014; 2017, ch. 8) print these for
// complete response before and after consolidation therapy (Cavo et al.
// 2012): the first measurement is the rows, so p1 - p2 is (6 - 16)/161 < 0.
TEST(PairedReferenceTest, CavoAgreesWithThePublishedDigits) {
    const PairedColumnValues values = ComputeAll({59, 6, 16, 80}, "0.95", Alternative::TwoSided);
    const struct {
        std::string_view column;
        double published;
        double halfUnit;  // of the last printed digit
    } cases[] = {
        {"p_mcnemar", 0.033006, 5e-7},  {"p_mcnemar_cc", 0.055009, 5e-7}, {"p_mcnemar_exact", 0.052479, 5e-7},
        {"p_mcnemar_midp", 0.034690, 5e-7}, {"tango_lo", -0.1240, 5e-5},  {"tango_hi", -0.0054, 5e-5},
        {"bp_lo", -0.1195, 5e-5},         {"bp_hi", -0.0032, 5e-5},        {"newcombe_lo", -0.1186, 5e-5},
        {"newcombe_hi", -0.0046, 5e-5},   {"diff", -0.0621, 5e-5},         {"rr", 0.8667, 5e-5},
        {"rr_lo", 0.7579, 5e-5},          {"rr_hi", 0.9910, 5e-5},
    };
    for (const auto& c : cases) {
        const std::optional<std::size_t> column = PairedColumns::FindColumn(c.column);
        ASSERT_TRUE(column) << c.column;
        EXPECT_NEAR(values[*column], c.published, c.halfUnit) << c.column;
    }
}

}  // namespace
}  // namespace brokval::stats
