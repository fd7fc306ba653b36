#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "input/read_result.h"

namespace brokval::input {

// The field readers of the planning lines (p1,p2,power[,ratio] and
// p1,p2,n1,n2). Each gives the value or the whole message for the line,
// which names the field and quotes it and ends in kLineSkipped.
using FieldRead = ReadResult<double, std::string>;

// The fields of a planning line, blanks at both ends of each trimmed: the
// first four in place (no line takes more), and how many there are.
struct PlanningFields {
    std::array<std::string_view, 4> fields{};
    std::size_t count = 0;

    std::size_t size() const { return count; }
    std::string_view operator[](std::size_t i) const { return fields[i]; }  // i < 4 and i < size()
};

// Nothing for a blank line or a comment (also an indented one). `line`
// without its line feed; a carriage return before it is dropped.
std::optional<PlanningFields> SplitPlanningFields(std::string_view line);

// "expected <what>, found <found>; line skipped".
std::string FieldCountProblem(std::string_view expected, std::size_t found);

// "<name> <problem>: '<text>'; line skipped", the text quoted as every
// message quotes the user's text.
std::string FieldProblem(std::string_view name, std::string_view problem, std::string_view text);

// A finite decimal number in [0, 1].
FieldRead ReadProportionField(std::string_view name, std::string_view text);
// A finite decimal number strictly inside (0, 1), like a target power.
FieldRead ReadOpenUnitField(std::string_view name, std::string_view text);
// Decimal digits, from 1 to `largest`.
ReadResult<std::int64_t, std::string> ReadGroupSizeField(std::string_view name, std::string_view text,
                                                         std::int64_t largest);

}  // namespace brokval::input
