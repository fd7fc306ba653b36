// Every catalogue column against the committed reference tables (tools/):
// 50-digit closed forms, Fisher's test and exact bounds, and the peers R and
// statsmodels.
#include <gtest/gtest.h>

#include <string_view>

#include "column_references.h"

namespace brokval::stats {
namespace {

using testing::CheckAgainst;
using testing::OwnPrecision;
using testing::Tolerance;

// R forms p1 - p2 and the cells' deviations from expectation in double, so
// near totals of 2^31 its z, p values and h keep only about 8 digits; there
// the 50-digit values hold the output to 1e-9. R's binom.test and
// fisher.test stop their root searches and sums at about 1e-7; the 50-digit
// tables hold the output to the method table's accuracy.
Tolerance PeerToleranceOfR(std::size_t column) {
    for (std::string_view name : {"z", "p_z", "p_yates", "h", "p_fisher", "exact1_lo", "exact1_hi", "exact2_lo",
                                  "exact2_hi"})
        if (kColumns[column].name() == name) return {1e-7, 1e-13};
    return OwnPrecision(column);
}

TEST(ReferenceValuesTest, ClosedFormsAgreeWithFiftyDigitArithmetic) { CheckAgainst("reference_closed_forms.tsv"); }

TEST(ReferenceValuesTest, FisherAgreesWithFiftyDigitTails) {
    CheckAgainst("reference_fisher.tsv");
}

TEST(ReferenceValuesTest, ExactBoundsAgreeWithFiftyDigitQuantiles) {
    CheckAgainst("reference_exact_bounds.tsv");
}

TEST(ReferenceValuesTest, EveryColumnAgreesWithR) { CheckAgainst("reference_r.tsv", PeerToleranceOfR); }

TEST(ReferenceValuesTest, DifferenceIntervalsAgreeWithStatsmodels) { CheckAgainst("reference_statsmodels.tsv"); }

}  // namespace
}  // namespace brokval::stats
