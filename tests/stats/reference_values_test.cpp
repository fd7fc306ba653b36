// Every catalogue column against the committed reference tables (tools/):
// 50-digit closed forms, Fisher's test and exact bounds, and the peers R and
// statsmodels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "stats/columns.h"

namespace brokval::stats {
namespace {

struct ReferenceRow {
    std::string level;
    TwoGroups groups;
    std::map<std::string, std::string> values;  // by column name
};

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, '\t')) fields.push_back(field);
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    return fields;
}

std::vector<ReferenceRow> ReadReference(const std::string& file) {
    std::ifstream in(std::string(BROKVAL_STATS_DATA) + "/" + file);
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> header = SplitTabs(line);
    std::vector<ReferenceRow> rows;
    while (std::getline(in, line)) {
        const std::vector<std::string> fields = SplitTabs(line);
        ReferenceRow row;
        row.level = fields.at(0);
        row.groups = {std::stoll(fields.at(1)), std::stoll(fields.at(2)), std::stoll(fields.at(3)),
                      std::stoll(fields.at(4))};
        for (std::size_t i = 5; i < header.size(); ++i) row.values[header[i]] = fields.at(i);
        rows.push_back(row);
    }
    return rows;
}

struct Tolerance {
    double relative = 1e-9;
    double absolute = 0;  // floor for differences of proportions near 0
};

Tolerance ToleranceOf(Column column) {
    switch (column) {
        case Column::exact1_lo: case Column::exact1_hi: case Column::exact2_lo: case Column::exact2_hi:
        case Column::p_fisher:
            return {1e-7, 0};
        case Column::diff: case Column::wald_lo: case Column::wald_hi: case Column::newcombe_lo:
        case Column::newcombe_hi: case Column::ac_lo: case Column::ac_hi: case Column::h:
            return {1e-9, 1e-13};
        default:
            return {};
    }
}

// The reference text against the computed double: NA, Inf and -Inf exactly;
// a reference 0 (a p below every double) within the smallest normal double.
::testing::AssertionResult Agrees(const std::string& reference, double value, Tolerance tolerance) {
    if (reference == "NA")
        return std::isnan(value) ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "not NA";
    if (reference == "Inf" || reference == "-Inf") {
        const bool same = std::isinf(value) && (value > 0) == (reference == "Inf");
        return same ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "not " << reference;
    }
    // strtod, unlike stod, reads a value in the subnormal range.
    const double expected = std::strtod(reference.c_str(), nullptr);
    const double allowed = std::max({tolerance.relative * std::fabs(expected), tolerance.absolute, 2.3e-308});
    if (std::fabs(value - expected) <= allowed) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << reference << ", off by "
                                         << std::fabs(value - expected) / std::fabs(expected) << " relative";
}

// The exact test and bounds against 50-digit values: what the output keeps
// of them, well beyond what the peers agree to.
Tolerance FiftyDigitToleranceOf(Column column) {
    switch (column) {
        case Column::p_fisher: return {1e-13, 0};
        case Column::exact1_lo: case Column::exact1_hi: case Column::exact2_lo: case Column::exact2_hi:
            return {1e-11, 0};
        default: return ToleranceOf(column);
    }
}

// R forms p1 - p2 and the cells' deviations from expectation in double, so
// near totals of 2^31 its z, p values and h keep only about 8 digits; there
// the 50-digit values hold the output to 1e-9.
Tolerance PeerToleranceOfR(Column column) {
    switch (column) {
        case Column::z: case Column::p_z: case Column::p_yates: case Column::h: return {1e-7, 1e-13};
        default: return ToleranceOf(column);
    }
}

void CheckAgainst(const std::string& file, Tolerance (*toleranceOf)(Column) = ToleranceOf) {
    const ColumnSelection all = ColumnSelection::All();
    std::size_t compared = 0;
    for (const ReferenceRow& row : ReadReference(file)) {
        ColumnValues values{};
        ComputeColumns(row.groups, MakeConfidenceLevel(std::stold(row.level)), all, values);
        for (const auto& [name, reference] : row.values) {
            if (reference.empty()) continue;  // the peer cannot take this table
            const std::optional<Column> column = FindColumn(name);
            ASSERT_TRUE(column) << name;
            EXPECT_TRUE(Agrees(reference, values[static_cast<std::size_t>(*column)], toleranceOf(*column)))
                << name << " of " << row.groups.x1 << '/' << row.groups.n1 << " vs " << row.groups.x2 << '/'
                << row.groups.n2 << " at " << row.level << " (" << file << ")";
            ++compared;
        }
    }
    EXPECT_GT(compared, 0u) << file << " was not read";
}

TEST(ReferenceValuesTest, ClosedFormsAgreeWithFiftyDigitArithmetic) { CheckAgainst("reference_closed_forms.tsv"); }

TEST(ReferenceValuesTest, FisherAgreesWithFiftyDigitTails) {
    CheckAgainst("reference_fisher.tsv", FiftyDigitToleranceOf);
}

TEST(ReferenceValuesTest, ExactBoundsAgreeWithFiftyDigitQuantiles) {
    CheckAgainst("reference_exact_bounds.tsv", FiftyDigitToleranceOf);
}

TEST(ReferenceValuesTest, EveryColumnAgreesWithR) { CheckAgainst("reference_r.tsv", PeerToleranceOfR); }

TEST(ReferenceValuesTest, DifferenceIntervalsAgreeWithStatsmodels) { CheckAgainst("reference_statsmodels.tsv"); }

}  // namespace
}  // namespace brokval::stats
