#pragma once

// A committed reference table (data/, made by the scripts in tools/): a
// header line, then one line a table: level, x1, n1, x2, n2 and the values by
// column name, as text ("NA", "Inf", an empty field where the source cannot
// take the table); and the check of every column against one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "stats/columns.h"
#include "stats/two_groups.h"

namespace brokval::stats::testing {

struct ReferenceRow {
    std::string level;
    TwoGroups groups;
    std::map<std::string, std::string> values;  // by column name
};

inline std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

inline std::vector<ReferenceRow> ReadReferenceTable(const std::string& file) {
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

// How far a value may be from the reference: relative, with an absolute
// floor. `onSmallerOfRatioAndInverse` is for a peer whose root search stops
// at an absolute tolerance on r or on 1/r, whichever is below 1 (R's
// uniroot): the floor then applies to that one. A reference 0 (a p below
// every double) is met within the smallest normal double.
// `fromEstimate` is a share of the distance from the table's p1 - p2.
struct Tolerance {
    double relative = 0;
    double absolute = 0;
    bool onSmallerOfRatioAndInverse = false;
    double fromEstimate = 0;

    bool Holds(double value, double expected, double difference = 0) const {
        const double fromDifference = fromEstimate > 0 ? fromEstimate * std::fabs(expected - difference) : 0.0;
        if (onSmallerOfRatioAndInverse && expected > 1) {
            value = 1 / value;
            expected = 1 / expected;
        }
        return std::fabs(value - expected) <=
               std::max({relative * std::fabs(expected), absolute, fromDifference, 2.3e-308});
    }
};

// What the method table promises for the column.
inline Tolerance OwnPrecision(std::size_t column) {
    const Accuracy& accuracy = kColumns[column].accuracy();
    return {accuracy.relative, accuracy.absolute, false, accuracy.fromEstimate};
}

// The reference text against the computed double: NA, Inf and -Inf exactly.
inline ::testing::AssertionResult Agrees(const std::string& reference, double value, const Tolerance& tolerance,
                                         double difference = 0) {
    if (reference == "NA")
        return std::isnan(value) ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << value << " not NA";
    if (reference == "Inf" || reference == "-Inf") {
        const bool same = std::isinf(value) && (value > 0) == (reference == "Inf");
        return same ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << value << " not " << reference;
    }
    // strtod, unlike stod, reads a value in the subnormal range.
    const double expected = std::strtod(reference.c_str(), nullptr);
    if (tolerance.Holds(value, expected, difference)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << value << " against " << reference << ", off by "
                                         << std::fabs(value - expected) / std::fabs(expected) << " relative";
}

using ToleranceOf = Tolerance (*)(std::size_t column);

// Every value of every row of `file` against the columns computed at the row's level.
inline void CheckAgainst(const std::string& file, ToleranceOf toleranceOf = OwnPrecision) {
    const ColumnSelection all = ColumnSelection::All();
    std::size_t compared = 0;
    for (const ReferenceRow& row : ReadReferenceTable(file)) {
        ColumnValues values{};
        ComputeColumns(row.groups, MakeConfidenceLevel(std::stold(row.level)), all, values);
        for (const auto& [name, reference] : row.values) {
            if (reference.empty()) continue;  // the source cannot take this table
            const std::optional<std::size_t> column = FindColumn(name);
            ASSERT_TRUE(column) << name;
            EXPECT_TRUE(Agrees(reference, values[*column], toleranceOf(*column), values[ColumnIndex("diff")]))
                << name << " of " << row.groups.x1 << '/' << row.groups.n1 << " vs " << row.groups.x2 << '/'
                << row.groups.n2 << " at " << row.level << " (" << file << ")";
            ++compared;
        }
    }
    EXPECT_GT(compared, 0u) << file << " was not read";
}

}  // namespace brokval::stats::testing
