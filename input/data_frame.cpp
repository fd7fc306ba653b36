#include "input/data_frame.h"

#include <algorithm>
#include <span>

#include "input/quoted.h"
#include "input/table_line.h"
#include "input/text_line.h"

namespace brokval::input {

namespace {

// The names of one set, in the order of X11, X12, X21, X22, Xp1, Xp2 (of
// n11, n12, n21, n22 for pairs); empty where the set has no name for that
// field.
struct NameSet {
    std::array<std::string_view, 6> names;
};
constexpr std::array<NameSet, 3> kTwoGroupNames{{
    {{"x1", "x2", "", "", "n1", "n2"}},
    {{"a", "c", "b", "d", "", ""}},
    {{"X11", "X12", "X21", "X22", "Xp1", "Xp2"}},
}};
constexpr std::array<NameSet, 1> kPairNames{{{{"n11", "n12", "n21", "n22", "", ""}}}};
constexpr std::size_t kFewestCountNames = 4;
constexpr std::string_view kLabelName = "label";
constexpr std::string_view kGroupName = "group";

std::span<const NameSet> NameSetsOf(FrameCounts counts) {
    if (counts == FrameCounts::Pairs) return kPairNames;
    return kTwoGroupNames;
}

// How a message lists the sets of names a table of this kind is read by.
std::string_view NamesListed(FrameCounts counts) {
    if (counts == FrameCounts::Pairs) return "the names are n11,n12,n21,n22";
    return "the names are x1,n1,x2,n2 or a,b,c,d or X11,X12,X21,X22,Xp1,Xp2";
}

bool IsCountName(std::string_view name, std::span<const NameSet> sets) {
    for (const NameSet& set : sets)
        for (std::string_view n : set.names)
            if (!n.empty() && n == name) return true;
    return false;
}

// A name starts as R's and Python's names do; a count, a decimal or a hex
// field of the window never does.
bool IsName(std::string_view text) {
    if (text.empty()) return false;
    const unsigned char first = static_cast<unsigned char>(text[0]);
    if (first == '.') return text.size() == 1 || text[1] < '0' || text[1] > '9';
    return (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z') || first == '_' || first >= 0x80;
}

// The window reads x or X and hexadecimal digits as a count: a line of only
// those is a table of the window, not a header.
bool IsWindowHexCount(std::string_view text) {
    return text.size() > 1 && (text[0] == 'x' || text[0] == 'X') &&
           text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string_view::npos;
}

bool HoldsControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const unsigned char byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

// A set's names that `names` lacks, as "'x2' and 'n2'".
std::string MissingNames(const NameSet& set, const std::vector<std::string>& names, std::size_t& missing) {
    std::vector<std::string_view> absent;
    for (std::string_view n : set.names)
        if (!n.empty() && std::find(names.begin(), names.end(), n) == names.end()) absent.push_back(n);
    missing = absent.size();
    std::string text;
    for (std::size_t i = 0; i < absent.size(); ++i) {
        if (i > 0) text += i + 1 == absent.size() ? " and " : ", ";
        text += "'" + std::string(absent[i]) + "'";
    }
    return text;
}

}  // namespace

FrameLayoutRead LayoutOfNames(const std::vector<std::string>& names, char separator, FrameCounts counts) {
    const std::span<const NameSet> sets = NameSetsOf(counts);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const bool special = IsCountName(names[i], sets) || names[i] == kLabelName || names[i] == kGroupName;
        if (special && std::find(names.begin() + i + 1, names.end(), names[i]) != names.end())
            return {std::nullopt, "column " + Quoted(names[i]) + " is named twice"};
        if (HoldsControlCharacter(names[i]))
            return {std::nullopt, "column " + Quoted(names[i]) + " holds a tab or another control character"};
    }
    // The set every name of which is there; else the nearest, to name what it lacks.
    const NameSet* chosen = nullptr;
    std::string nearest;
    std::size_t fewestMissing = 7;
    for (const NameSet& set : sets) {
        std::size_t missing = 0;
        const std::string absent = MissingNames(set, names, missing);
        if (missing == 0) {
            if (chosen != nullptr) return {std::nullopt, "the columns name two sets of counts"};
            chosen = &set;
        } else if (missing < fewestMissing) {
            fewestMissing = missing;
            nearest = absent;
        }
    }
    if (chosen == nullptr)
        return {std::nullopt, "the columns name no complete table: missing " + nearest + " (" +
                                  std::string(NamesListed(counts)) + ")"};

    FrameLayout layout;
    layout.separator = separator;
    layout.fieldCount = names.size();
    for (std::size_t column = 0; column < names.size(); ++column) {
        const std::string& name = names[column];
        const auto* place = std::find(chosen->names.begin(), chosen->names.end(), name);
        if (!name.empty() && place != chosen->names.end()) {
            layout.countColumns[static_cast<std::size_t>(place - chosen->names.begin())] = column;
        } else if (name == kLabelName) {
            layout.labelColumn = column;
        } else if (name == kGroupName) {
            layout.groupColumn = column;
        } else {
            layout.carriedColumns.push_back(column);
            layout.carriedNames.push_back(name);
        }
    }
    return {std::move(layout), {}};
}

bool ArrangeCarried(FrameLayout& layout, const std::vector<std::string>& names) {
    if (layout.carriedNames.size() != names.size()) return false;
    std::vector<std::size_t> columns;
    std::vector<bool> taken(names.size(), false);
    for (const std::string& name : names) {
        // The first of equal names not yet taken, so that two unnamed columns keep their order.
        std::size_t i = 0;
        while (i < names.size() && (taken[i] || layout.carriedNames[i] != name)) ++i;
        if (i == names.size()) return false;
        taken[i] = true;
        columns.push_back(layout.carriedColumns[i]);
    }
    layout.carriedColumns = std::move(columns);
    layout.carriedNames = names;
    return true;
}

std::optional<std::string> SplitFrameFields(std::string_view line, char separator, std::vector<std::string>& fields) {
    fields.clear();
    std::size_t at = 0;
    for (;;) {
        std::string& field = fields.emplace_back();
        while (at < line.size() && line[at] == ' ') ++at;
        if (at < line.size() && line[at] == '"') {
            const std::size_t opened = fields.size();
            for (++at;; ++at) {
                if (at >= line.size())
                    return "field " + std::to_string(opened) + ": a quote opened and not closed";
                if (line[at] != '"') {
                    field += line[at];
                } else if (at + 1 < line.size() && line[at + 1] == '"') {
                    field += '"';
                    ++at;
                } else {
                    ++at;
                    break;
                }
            }
            while (at < line.size() && line[at] == ' ') ++at;
            if (at < line.size() && line[at] != separator)
                return "field " + std::to_string(opened) + ": text after its closing quote";
        } else {
            const std::size_t end = std::min(line.find(separator, at), line.size());
            field.assign(Trim(line.substr(at, end - at)));
            at = end;
        }
        if (at >= line.size()) return std::nullopt;
        ++at;  // the separator
    }
}

FrameHeader ReadFrameHeader(std::string_view line, FrameCounts counts) {
    FrameHeader header;
    line = WithoutCarriageReturn(line);
    const char separator =
        line.find('\t') != std::string_view::npos && line.find(',') == std::string_view::npos ? '\t' : ',';
    std::vector<std::string> names;
    if (SplitFrameFields(line, separator, names)) return header;  // a broken quote: no header
    bool onlyCounts = true;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!IsName(names[i]) && !(i == 0 && names[i].empty())) return header;
        onlyCounts &= names[i].empty() || IsWindowHexCount(names[i]);
    }
    if (onlyCounts) return header;
    // A title or a word or two above the tables is no header: a header names
    // a column this reads, or at least as many columns as a table's fewest names.
    const std::span<const NameSet> sets = NameSetsOf(counts);
    const bool namesAColumn = std::any_of(names.begin(), names.end(), [sets](const std::string& name) {
        return IsCountName(name, sets) || name == kLabelName || name == kGroupName;
    });
    if (!namesAColumn && names.size() < kFewestCountNames) return header;

    FrameLayoutRead read = LayoutOfNames(names, separator, counts);
    if (!read.layout) {
        header.kind = HeaderKind::Wrong;
        header.problem = "header: " + read.problem;
        return header;
    }
    header.kind = HeaderKind::Header;
    header.layout = std::move(*read.layout);
    return header;
}

void ReadFrameRow(std::string_view line, const FrameLayout& layout, FrameRow& row) {
    row.kind = FrameRowKind::Skipped;
    row.counts = {};
    row.label = {};
    row.group = {};
    row.problem.clear();
    line = WithoutCarriageReturn(line);
    if (IsBlankOrComment(line, CommentStart::FirstByte)) return;
    row.kind = FrameRowKind::Wrong;
    if (std::optional<std::string> problem = SplitFrameFields(line, layout.separator, row.fields)) {
        row.problem = std::move(*problem);
        return;
    }
    if (row.fields.size() != layout.fieldCount) {
        row.problem = "expected " + std::to_string(layout.fieldCount) + " fields as the header names, found " +
                      std::to_string(row.fields.size());
        return;
    }
    for (std::size_t i = 0; i < 6; ++i)
        if (layout.countColumns[i]) row.counts[i] = row.fields[*layout.countColumns[i]];
    // The label and the group become columns of the output, so they keep the label rule.
    for (const auto& [column, target] : {std::pair{layout.labelColumn, &row.label}, std::pair{layout.groupColumn, &row.group}}) {
        if (!column) continue;
        *target = Trim(row.fields[*column]);
        const LineKind kind = LabelKind(*target);
        if (kind != LineKind::Table) {
            TableLine told;
            told.kind = kind;
            row.problem = TableLineProblem(told, true);
            if (target == &row.group) row.problem.replace(0, kLabelName.size(), kGroupName);
            return;
        }
    }
    for (std::size_t i = 0; i < layout.carriedColumns.size(); ++i) {
        if (!HoldsControlCharacter(row.fields[layout.carriedColumns[i]])) continue;
        row.problem = "column " + Quoted(layout.carriedNames[i]) + " holds a tab or another control character";
        return;
    }
    row.kind = FrameRowKind::Table;
}

void AppendFrameText(std::string& out, std::string_view text) {
    if (text.find('"') == std::string_view::npos) {
        out += text;
    } else {
        out += '"';
        for (char c : text) {
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
    }
    out += '\t';
}

std::string CarriedHeader(const FrameLayout& layout) {
    std::string header;
    for (const std::string& name : layout.carriedNames) AppendFrameText(header, name);
    return header;
}

void AppendCarried(std::string& out, const FrameLayout& layout, const FrameRow& row) {
    for (std::size_t column : layout.carriedColumns) AppendFrameText(out, row.fields[column]);
}

}  // namespace brokval::input
