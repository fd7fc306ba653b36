#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/count_completion.h"

namespace brokval::input {

// Count tables as a data frame holds them: a header naming the columns (or
// the names given with --fields), then one table a line. R's write.csv and
// pandas' to_csv write these: comma-separated, a field with the separator
// or a quote in it between double quotes and a quote in it doubled; a file
// whose header has tabs and no comma is tab-separated.
//
// The counts come as one of three sets of names, in any order:
//   x1 n1 x2 n2            each group's events and total
//   a b c d                group 1 events, non-events, group 2 events, non-events
//   X11 X12 X21 X22 Xp1 Xp2  the window's six fields
// and for pairs n11 n12 n21 n22 (pairs with both, with the first only,
// with the second only, with neither). `label` names the label, `group` the
// group the strata are pooled in; any other column is carried along into
// the output.
enum class FrameCounts { TwoGroups, Pairs };

struct FrameLayout {
    char separator = ',';
    std::size_t fieldCount = 0;
    // The column of X11, X12, X21, X22, Xp1, Xp2 (of n11, n12, n21, n22 for
    // pairs); nothing where the set of names leaves that field empty (x1 n1
    // x2 n2 give no non-events).
    std::array<std::optional<std::size_t>, 6> countColumns{};
    std::optional<std::size_t> labelColumn;
    std::optional<std::size_t> groupColumn;
    // The other columns, in their order, with their names as read.
    std::vector<std::size_t> carriedColumns;
    std::vector<std::string> carriedNames;
};

// The layout of `names` (unquoted), or what is wrong with them: a name given
// twice, or no complete set (with the names missing from the nearest one).
struct FrameLayoutRead {
    std::optional<FrameLayout> layout;
    std::string problem;
};
FrameLayoutRead LayoutOfNames(const std::vector<std::string>& names, char separator,
                              FrameCounts counts = FrameCounts::TwoGroups);

// Puts the carried columns of `layout` in the order of `names`, so that
// inputs whose other columns stand in another order still give the same
// output columns; false when the carried names are not `names`.
bool ArrangeCarried(FrameLayout& layout, const std::vector<std::string>& names);

// Splits `line` (without line feed and carriage return) at `separator`,
// unquoting each field and dropping the blanks around it; what is wrong with
// a quote otherwise.
std::optional<std::string> SplitFrameFields(std::string_view line, char separator, std::vector<std::string>& fields);

// The first line of an input: a header when every field is a name (not
// empty, not starting like a number) and not all of them are counts as the
// window reads hexadecimal (x10); the first field may be empty, as the row
// names' column R and pandas write unnamed. A line of fewer than four names
// none of which this reads ("Trial results") is a title, not a header.
enum class HeaderKind { NotAHeader, Header, Wrong };
struct FrameHeader {
    HeaderKind kind = HeaderKind::NotAHeader;
    FrameLayout layout;
    std::string problem;  // for Wrong
};
FrameHeader ReadFrameHeader(std::string_view line, FrameCounts counts = FrameCounts::TwoGroups);

// One data line by its layout. Blank lines and lines starting with '#' are
// skipped, as in every table input.
enum class FrameRowKind { Table, Skipped, Wrong };
struct FrameRow {
    FrameRowKind kind = FrameRowKind::Skipped;
    std::vector<std::string> fields;  // owns the unquoted texts the views below point into
    CountFieldTexts counts{};         // X11 to Xp2 (n11 to n22); empty where the layout has no column
    std::string_view label;
    std::string_view group;
    std::string problem;  // for Wrong, before kLineSkipped
};
// `row` is reused from line to line, keeping its memory.
void ReadFrameRow(std::string_view line, const FrameLayout& layout, FrameRow& row);

// `text` and a tab, as a column of the tab-separated output: between double
// quotes with each quote doubled when it holds a quote, so that R's
// read.delim and pandas' read_csv read back what the input held.
void AppendFrameText(std::string& out, std::string_view text);

// The carried columns' names, each followed by a tab: where the header of
// the output has them.
std::string CarriedHeader(const FrameLayout& layout);
// The row's carried fields, each followed by a tab.
void AppendCarried(std::string& out, const FrameLayout& layout, const FrameRow& row);

}  // namespace brokval::input
