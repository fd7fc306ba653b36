// Any input line through the batch calculator's row code, in every output
// form: a line of six fields gives exactly one row with the header's number
// of columns (or the counts and the data-entry text), the counts completion
// gives, and the fields are the line's own pieces. The --columns row as well:
// every statistic is NA, Inf, -Inf or a number that reads back, proportions,
// bounds of a proportion and p values lie in [0, 1], differences in [-1, 1],
// and no interval has its lower bound above its upper one.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/count_completion.h"
#include "calc/count_text.h"
#include "calc/fpu_environment.h"
#include "cli/batch_row.h"
#include "cli/columns_row.h"
#include "cli/table_line.h"
#include "fuzz/fuzz_check.h"

namespace {

using namespace brokval;

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (;;) {
        const std::size_t end = text.find(separator);
        pieces.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return pieces;
        text.remove_prefix(end + 1);
    }
}

void CheckRow(const TableLine& table, RowFormat format) {
    std::string row = "kept";
    int reports = 0;
    AppendBatchRow(row, table.fields, format, [&reports] { ++reports; });
    FUZZ_CHECK(row.starts_with("kept"));
    row.erase(0, 4);
    FUZZ_CHECK(reports <= 4);
    FUZZ_CHECK(!row.empty() && row.back() == '\n' && row.find('\n') == row.size() - 1);
    row.pop_back();

    const std::vector<std::string_view> columns = Split(row, '\t');
    const CountCompletion completion = CompleteCountTable(table.fields);
    const CountTable& t = completion.table;
    const std::int32_t counts[] = {t.X11, t.X12, t.X21, t.X22, t.Xp1, t.Xp2};
    FUZZ_CHECK(columns.size() >= 6);
    for (std::size_t i = 0; i < 6; ++i) FUZZ_CHECK(columns[i] == CountText(counts[i]));
    if (completion.dataEntryError) {
        FUZZ_CHECK(columns.size() == 7 && columns[6] == kDataEntryErrorText);
        return;
    }
    std::string header = BatchHeader(format);
    header.pop_back();
    FUZZ_CHECK(columns.size() == Split(header, '\t').size());
    for (std::size_t i = 6; i < columns.size(); ++i) FUZZ_CHECK(!columns[i].empty() && columns[i].size() <= 24);
}

// The value of a column text; NaN for NA.
double ColumnValue(std::string_view text) {
    if (text == "NA") return NAN;
    if (text == "Inf") return INFINITY;
    if (text == "-Inf") return -INFINITY;
    double value = NAN;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    FUZZ_CHECK(error == std::errc() && end == text.data() + text.size() && std::isfinite(value));
    return value;
}

void CheckColumnsRow(const TableLine& table) {
    static const ColumnRowFormat format{stats::ColumnSelection::All()};
    std::string row;
    AppendColumnsRow(row, table.fields, format);
    FUZZ_CHECK(!row.empty() && row.back() == '\n' && row.find('\n') == row.size() - 1);
    row.pop_back();
    const std::vector<std::string_view> columns = Split(row, '\t');
    if (CompleteCountTable(table.fields).dataEntryError) {
        FUZZ_CHECK(columns.size() == 7 && columns[6] == kDataEntryErrorText);
        return;
    }
    FUZZ_CHECK(columns.size() == 6 + stats::kColumnCount);
    double values[stats::kColumnCount];
    for (std::size_t i = 0; i < stats::kColumnCount; ++i) values[i] = ColumnValue(columns[6 + i]);
    const auto value = [&values](stats::Column column) { return values[static_cast<std::size_t>(column)]; };
    const auto within = [&value](stats::Column column, double low, double high) {
        const double v = value(column);
        FUZZ_CHECK(std::isnan(v) || (v >= low && v <= high));
    };
    using C = stats::Column;
    for (C c : {C::p1, C::p2, C::wilson1_lo, C::wilson1_hi, C::wilson2_lo, C::wilson2_hi, C::exact1_lo, C::exact1_hi,
                C::exact2_lo, C::exact2_hi, C::p_z, C::p_yates, C::p_fisher})
        within(c, 0, 1);
    for (C c : {C::diff, C::wald_lo, C::wald_hi, C::newcombe_lo, C::newcombe_hi, C::ac_lo, C::ac_hi}) within(c, -1, 1);
    for (C c : {C::rr, C::rr_lo, C::rr_hi, C::odds_ratio, C::or_lo, C::or_hi}) within(c, 0, INFINITY);
    const std::pair<C, C> intervals[] = {{C::wilson1_lo, C::wilson1_hi}, {C::wilson2_lo, C::wilson2_hi},
                                         {C::exact1_lo, C::exact1_hi},   {C::exact2_lo, C::exact2_hi},
                                         {C::wald_lo, C::wald_hi},       {C::newcombe_lo, C::newcombe_hi},
                                         {C::ac_lo, C::ac_hi},           {C::rr_lo, C::rr_hi},
                                         {C::or_lo, C::or_hi}};
    for (const auto& [low, high] : intervals)
        FUZZ_CHECK(std::isnan(value(low)) || std::isnan(value(high)) || value(low) <= value(high));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    UseExtendedPrecisionArithmetic();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view line(reinterpret_cast<const char*>(data), size);
    line = line.substr(0, line.find('\n'));  // the reader hands over one line without its line feed
    const TableLine table = SplitTableLine(line);

    std::string_view content = line;
    if (content.ends_with('\r')) content.remove_suffix(1);
    if (table.kind == LineKind::Skipped) {
        FUZZ_CHECK(content.find_first_not_of(" \t") == std::string_view::npos || content.front() == '#');
        return 0;
    }
    const std::vector<std::string_view> pieces = Split(content, ',');
    FUZZ_CHECK(table.fieldCount == pieces.size());
    if (table.kind == LineKind::WrongFieldCount) {
        FUZZ_CHECK(pieces.size() != 6);
        return 0;
    }
    for (std::size_t i = 0; i < 6; ++i) FUZZ_CHECK(table.fields[i] == pieces[i]);
    for (RowFormat format : {RowFormat::Numbers, RowFormat::Labels, RowFormat::Hex}) CheckRow(table, format);
    CheckColumnsRow(table);
    return 0;
}
