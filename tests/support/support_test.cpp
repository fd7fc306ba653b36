// The shared reference reader and agreement rule: a table that cannot be
// read whole is an error, not an empty check.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "support/agreement.h"
#include "support/reference_table.h"

namespace brokval::testing {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(AgreementTest, NotAvailableAndInfinitiesExactlyNumbersWithinTheTolerance) {
    const struct {
        const char* reference;
        double value;
        Tolerance tolerance;
        bool agrees;
    } cases[] = {
        {"NA", NAN, {}, true},
        {"NA", 0.0, {}, false},
        {"0.5", NAN, {1, 1}, false},
        {"Inf", kInf, {}, true},
        {"Inf", -kInf, {}, false},
        {"-Inf", -kInf, {}, true},
        {"Inf", 1e308, {1, 0}, false},
        {"0.1", 0.1 * (1 + 1e-10), {1e-9, 0}, true},
        {"0.1", 0.1 * (1 + 1e-8), {1e-9, 0}, false},
        // a difference that vanishes is held absolutely
        {"0", 1e-16, {1e-9, 1e-15}, true},
        {"0", 1e-14, {1e-9, 1e-15}, false},
        // a p below every double: 0 in the table, subnormal computed
        {"0", 4e-320, {}, true},
        {"1e-400", 0.0, {}, true},
        {"0", 1e-300, {}, false},
        // R's uniroot: the floor on 1/r above 1
        {"1000", 1100, {0, 2e-4, true}, true},
        {"1000", 1100, {0, 2e-4, false}, false},
        {"1000", 2000, {0, 2e-4, true}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<bool>(Agrees(c.reference, c.value, c.tolerance)), c.agrees)
            << c.reference << " against " << c.value;
}

class ReferenceTableTest : public ::testing::Test {
protected:
    std::string Written(const std::string& text) {
        std::ofstream(path_) << text;
        return path_;
    }
    void TearDown() override { std::remove(path_.c_str()); }

private:
    // One file per test: CTest runs the cases of this fixture at once.
    std::string path_ = ::testing::TempDir() + "reference_table_test_" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".tsv";
};

TEST_F(ReferenceTableTest, FieldsByNameEmptyOnesKept) {
    const auto rows = ReadReferenceTable(Written("level\tx1\tp\tq\n0.95\t3\t\t1e-320\n0.9\t4\tNA\t\n"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["level"], "0.95");
    EXPECT_EQ(rows[0].Count("x1"), 3);
    EXPECT_EQ(rows[0]["p"], "");
    EXPECT_EQ(rows[0].Number("q"), 1e-320);  // stod would throw in the subnormal range
    EXPECT_EQ(rows[1]["p"], "NA");
    EXPECT_EQ(rows[1]["q"], "");  // before a trailing tab
    EXPECT_THROW(rows[1]["r"], std::out_of_range);
}

TEST_F(ReferenceTableTest, AShortOrLongRowOrAMissingFileIsAnError) {
    EXPECT_THROW(ReadReferenceTable(Written("a\tb\tc\n1\t2\n")), std::runtime_error);
    EXPECT_THROW(ReadReferenceTable(Written("a\tb\n1\t2\t3\n")), std::runtime_error);
    EXPECT_THROW(ReadReferenceTable(::testing::TempDir() + "no_such_table.tsv"), std::runtime_error);
    EXPECT_THROW(ReadReferenceTable(Written("")), std::runtime_error);
}

}  // namespace
}  // namespace brokval::testing
