#include "input/table_line.h"

#include "input/text_line.h"
#include "input/utf8.h"

namespace brokval::input {

// The label rule: at most kLongestLabel characters, no control character,
// UTF-8 throughout; Table when the label keeps it. A byte that is not UTF-8
// counts as one character, so that bytes cannot hide a label's length, and
// the first broken rule in that order is the one told.
LineKind LabelKind(std::string_view label) {
    std::size_t characters = 0;
    bool control = false;
    bool valid = true;
    for (std::size_t at = 0; at < label.size(); ++characters) {
        const unsigned char byte = static_cast<unsigned char>(label[at]);
        if (byte < 0x80) {  // ASCII, byte by byte: most labels are
            control |= (byte < 0x20) | (byte == 0x7F);
            ++at;
            continue;
        }
        if (byte >= 0xC2 && byte <= 0xDF && at + 1 < label.size() &&
            (static_cast<unsigned char>(label[at + 1]) & 0xC0) == 0x80) {  // two bytes: Latin letters such as æ
            control |= byte == 0xC2 && static_cast<unsigned char>(label[at + 1]) <= 0x9F;  // C1
            at += 2;
            continue;
        }
        const Utf8Step step = NextMultiByteUtf8(label.substr(at));
        valid &= step.valid;
        control |= step.valid && IsControlCharacter(step.codePoint);
        at += step.length;
    }
    if (characters > kLongestLabel) return LineKind::LabelTooLong;
    if (control) return LineKind::LabelWithControlCharacter;
    if (!valid) return LineKind::LabelNotUtf8;
    return LineKind::Table;
}

TableLine SplitTableLine(std::string_view line, bool labelled, std::size_t expectedFields) {
    TableLine result;
    line = WithoutCarriageReturn(line);
    if (IsBlankOrComment(line, CommentStart::FirstByte)) return result;

    std::size_t start = 0;
    if (labelled) {
        const std::size_t comma = line.find(',');
        result.label = Trim(line.substr(0, comma));
        if (comma == std::string_view::npos) {
            result.kind = LineKind::WrongFieldCount;
            return result;
        }
        start = comma + 1;
    }
    // Into the six places without a vector: this is every table's path.
    for (;;) {
        const std::size_t comma = line.find(',', start);
        const std::string_view field = line.substr(start, comma == std::string_view::npos ? line.npos : comma - start);
        if (result.fieldCount < result.fields.size()) result.fields[result.fieldCount] = field;
        ++result.fieldCount;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    result.kind = result.fieldCount == expectedFields ? LineKind::Table : LineKind::WrongFieldCount;
    if (result.kind == LineKind::Table && labelled) result.kind = LabelKind(result.label);
    return result;
}

std::string TableLineProblem(const TableLine& line, bool labelled) {
    switch (line.kind) {
        case LineKind::LabelTooLong:
            return "label longer than " + std::to_string(kLongestLabel) + " characters";
        case LineKind::LabelWithControlCharacter:
            return "label holds a tab or another control character";
        case LineKind::LabelNotUtf8:
            return "label is not valid UTF-8";
        default:
            break;
    }
    return std::string(labelled ? "expected a label and 6 comma-separated fields after it"
                                : "expected 6 comma-separated fields") +
           ", found " + std::to_string(line.fieldCount);
}

}  // namespace brokval::input
