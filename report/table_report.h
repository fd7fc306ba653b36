#pragma once

#include <string>
#include <string_view>

#include "input/columns_table.h"
#include "report/reading_number.h"
#include "stats/clopper_pearson_memo.h"
#include "stats/columns.h"
#include "stats/method_settings.h"

namespace brokval {

// A report for a person instead of the row of named statistics (--report):
// the methods of the columns asked for, with the settings of their row.
struct TableReportFormat {
    stats::ColumnSelection selection;
    stats::MethodSettings settings{stats::MakeConfidenceLevel(0.95L)};
    int digits = kReadingDigits;
};

// Appends the block of one table, at most 80 columns wide, under `heading`
// (the label, or where the line stands): the table with its percentages;
// the selected methods grouped by what they estimate, the recommended ones
// marked, each group said in a sentence; the tests with the hypotheses; the
// number needed to treat and the attributable fractions. Every number is a
// value of stats::ComputeColumns, as the row prints it, rounded for
// reading. A table without statistics gets its counts and why.
void AppendTableReport(std::string& out, std::string_view heading, const input::ColumnsTable& table,
                       const TableReportFormat& format, stats::ClopperPearsonMemo* memo = nullptr);

}  // namespace brokval
