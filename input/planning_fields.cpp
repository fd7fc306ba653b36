#include "input/planning_fields.h"

#include <charconv>

#include "input/decimal.h"
#include "input/quoted.h"
#include "input/text_line.h"

namespace brokval::input {

namespace {

// A finite decimal number, or nothing.
std::optional<double> Number(std::string_view text) {
    if (!IsDecimal(text)) return std::nullopt;
    return FiniteDouble(text);
}

}  // namespace

std::optional<PlanningFields> SplitPlanningFields(std::string_view line) {
    line = WithoutCarriageReturn(line);
    if (IsBlankOrComment(line, CommentStart::FirstNonBlank)) return std::nullopt;
    PlanningFields split;
    for (std::size_t start = 0;; ++split.count) {
        const std::size_t comma = line.find(',', start);
        if (split.count < split.fields.size())
            split.fields[split.count] = Trim(line.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    ++split.count;
    return split;
}

std::string FieldCountProblem(std::string_view expected, std::size_t found) {
    return "expected " + std::string(expected) + ", found " + std::to_string(found) + std::string(kLineSkipped);
}

std::string FieldProblem(std::string_view name, std::string_view problem, std::string_view text) {
    std::string message(name);
    message += ' ';
    message += problem;
    message += ": ";
    message += Quoted(text);
    message += kLineSkipped;
    return message;
}

FieldRead ReadProportionField(std::string_view name, std::string_view text) {
    const std::optional<double> value = Number(text);
    if (!value) return FieldProblem(name, "is not a number", text);
    if (!(*value >= 0 && *value <= 1)) return FieldProblem(name, "is outside [0, 1]", text);
    return *value;
}

FieldRead ReadOpenUnitField(std::string_view name, std::string_view text) {
    const std::optional<double> value = Number(text);
    if (!value) return FieldProblem(name, "is not a number", text);
    if (!(*value > 0 && *value < 1)) return FieldProblem(name, "is outside (0, 1)", text);
    return *value;
}

ReadResult<std::int64_t, std::string> ReadGroupSizeField(std::string_view name, std::string_view text,
                                                         std::int64_t largest) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || text.front() == '-' || error != std::errc() || stop != end || value < 1 || value > largest)
        return FieldProblem(name, "is not a whole number from 1 to " + std::to_string(largest), text);
    return value;
}

}  // namespace brokval::input
