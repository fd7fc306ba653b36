#pragma once

#include <array>
#include <string>
#include <string_view>

#include "report/paired_rows.h"

namespace brokval {

// The block of --paired --report for one line's four count fields: the
// table of pairs, the selected methods grouped by what they estimate (the
// recommended ones marked, each group in a sentence), McNemar's tests with
// the hypotheses; every number a value of the paired row rounded to
// `digits`. Returns why there are no statistics, empty when there are.
std::string AppendPairedReport(std::string& out, std::string_view heading,
                               const std::array<std::string_view, 4>& fields, const PairedRowFormat& format,
                               int digits);

}  // namespace brokval
