// Any input line through the batch calculator's row code, in every output
// form: a line of six fields gives exactly one row with the header's number
// of columns (or the counts and the data-entry text), the counts completion
// gives, and the fields are the line's own pieces. The --columns row as well:
// every statistic is NA, Inf, -Inf or a number that reads back, within the
// range its method's description gives, and no interval has its lower bound
// above its upper one.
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
#include "report/window_row.h"
#include "report/columns_row.h"
#include "stats/columns.h"
#include "input/columns_table.h"
#include "input/table_line.h"
#include "fuzz/fuzz_check.h"

namespace {

using namespace brokval;
using input::LineKind;
using input::SplitTableLine;
using input::TableLine;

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
    AppendWindowRow(row, table.fields, format, [&reports] { ++reports; });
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
    std::string header = WindowRowHeader(format);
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
    const input::ColumnsTable read = input::ReadColumnsTable(table.fields);
    AppendColumnsRow(row, read, format);
    const std::string& problem = read.problem;
    FUZZ_CHECK(!row.empty() && row.back() == '\n' && row.find('\n') == row.size() - 1);
    row.pop_back();
    const std::vector<std::string_view> columns = Split(row, '\t');
    // Every row is whole, a table without statistics too: NA in every column.
    FUZZ_CHECK(columns.size() == 6 + stats::kColumnCount);
    if (!problem.empty()) {
        for (std::size_t i = 6; i < columns.size(); ++i) FUZZ_CHECK(columns[i] == "NA");
        return;
    }
    // Every value within its method's range, and no interval upside down.
    double values[stats::kColumnCount];
    for (std::size_t i = 0; i < stats::kColumnCount; ++i) {
        values[i] = ColumnValue(columns[6 + i]);
        FUZZ_CHECK(std::isnan(values[i]) || stats::kColumns[i].range().Holds(values[i]));
    }
    for (std::size_t i = 0; i + 1 < stats::kColumnCount; ++i)
        if (stats::kColumns[i].part() == stats::Part::Lower)
            FUZZ_CHECK(std::isnan(values[i]) || std::isnan(values[i + 1]) || values[i] <= values[i + 1]);
}

}  // namespace

// With labels the first piece, trimmed, is the label and the others are the
// fields; a table's label is short and holds no control character: no C0,
// DEL, C1 (C2 80 to C2 9F) nor bidirectional control (E2 80 AA to AE, E2 81
// A6 to A9), and no byte C0, C1 or F5 to FF, which UTF-8 never holds.
void CheckLabelledSplit(std::string_view line, std::string_view content, const std::vector<std::string_view>& pieces) {
    const TableLine labelled = SplitTableLine(line, true);
    if (labelled.kind == LineKind::Skipped) return;
    std::string_view label = pieces[0];
    while (!label.empty() && (label.front() == ' ' || label.front() == '\t')) label.remove_prefix(1);
    while (!label.empty() && (label.back() == ' ' || label.back() == '\t')) label.remove_suffix(1);
    FUZZ_CHECK(labelled.label == label);
    FUZZ_CHECK(labelled.fieldCount == pieces.size() - 1 || (pieces.size() == 1 && labelled.fieldCount == 0));
    FUZZ_CHECK((labelled.kind == LineKind::WrongFieldCount) == (pieces.size() != 7));
    if (labelled.kind != LineKind::Table) return;
    for (std::size_t i = 0; i < 6; ++i) FUZZ_CHECK(labelled.fields[i] == pieces[i + 1]);
    std::size_t characters = 0;
    const std::string_view text = labelled.label;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = [&](std::size_t at) { return at < text.size() ? static_cast<unsigned char>(text[at]) : 0; };
        FUZZ_CHECK(byte(i) >= 0x20 && byte(i) != 0x7F && byte(i) != 0xC0 && byte(i) != 0xC1 && byte(i) < 0xF5);
        FUZZ_CHECK(!(byte(i) == 0xC2 && byte(i + 1) >= 0x80 && byte(i + 1) <= 0x9F));
        FUZZ_CHECK(!(byte(i) == 0xE2 && byte(i + 1) == 0x80 && byte(i + 2) >= 0xAA && byte(i + 2) <= 0xAE));
        FUZZ_CHECK(!(byte(i) == 0xE2 && byte(i + 1) == 0x81 && byte(i + 2) >= 0xA6 && byte(i + 2) <= 0xA9));
        if ((byte(i) & 0xC0) != 0x80) ++characters;
    }
    FUZZ_CHECK(characters <= input::kLongestLabel);
    FUZZ_CHECK(content.substr(content.size() - labelled.fields[5].size()) == labelled.fields[5]);
}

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
    CheckLabelledSplit(line, content, pieces);
    if (table.kind == LineKind::WrongFieldCount) {
        FUZZ_CHECK(pieces.size() != 6);
        return 0;
    }
    for (std::size_t i = 0; i < 6; ++i) FUZZ_CHECK(table.fields[i] == pieces[i]);
    for (RowFormat format : {RowFormat::Numbers, RowFormat::Labels, RowFormat::Hex}) CheckRow(table, format);
    CheckColumnsRow(table);
    return 0;
}
