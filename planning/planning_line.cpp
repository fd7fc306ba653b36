#include "planning/planning_line.h"

#include <optional>

#include "input/planning_fields.h"
#include "input/quoted.h"
#include "input/text_line.h"

namespace brokval::planning {

namespace {

using input::FieldProblem;

// `line` skipped with `message`.
template <typename Line>
Line Invalid(Line& line, const std::string& message) {
    line.message = message;
    return line;
}

}  // namespace

SampleSizeLine ReadSampleSizeLine(std::string_view line) {
    SampleSizeLine result;
    const std::optional<input::PlanningFields> fields = input::SplitPlanningFields(line);
    if (!fields) return result;
    result.status = LineStatus::Invalid;
    const input::PlanningFields& f = *fields;
    if (f.size() != 3 && f.size() != 4) {
        result.message = input::FieldCountProblem("3 or 4 comma-separated fields p1,p2,power[,ratio]", f.size());
        return result;
    }
    const input::FieldRead p1 = input::ReadProportionField("p1", f[0]);
    if (!p1) return Invalid(result, p1.error());
    const input::FieldRead p2 = input::ReadProportionField("p2", f[1]);
    if (!p2) return Invalid(result, p2.error());
    const input::FieldRead power = input::ReadOpenUnitField("power", f[2]);
    if (!power) return Invalid(result, power.error());
    std::optional<SizeRatio> ratio = SizeRatio();
    if (f.size() == 4) {
        ratio = SizeRatio::Parse(f[3]);
        if (!ratio) {
            result.message = FieldProblem("ratio", "is not a positive number", f[3]);
            return result;
        }
    }
    result.status = LineStatus::Read;
    result.p = {*p1, *p2};
    result.power = *power;
    result.ratio = *ratio;
    result.texts = {f[0], f[1], f[2], f.size() == 4 ? f[3] : std::string_view("1")};
    return result;
}

PowerLine ReadPowerLine(std::string_view line) {
    PowerLine result;
    const std::optional<input::PlanningFields> fields = input::SplitPlanningFields(line);
    if (!fields) return result;
    result.status = LineStatus::Invalid;
    const input::PlanningFields& f = *fields;
    if (f.size() != 4) {
        result.message = input::FieldCountProblem("4 comma-separated fields p1,p2,n1,n2", f.size());
        return result;
    }
    const input::FieldRead p1 = input::ReadProportionField("p1", f[0]);
    if (!p1) return Invalid(result, p1.error());
    const input::FieldRead p2 = input::ReadProportionField("p2", f[1]);
    if (!p2) return Invalid(result, p2.error());
    const auto n1 = input::ReadGroupSizeField("n1", f[2], kLargestGroupSize);
    if (!n1) return Invalid(result, n1.error());
    const auto n2 = input::ReadGroupSizeField("n2", f[3], kLargestGroupSize);
    if (!n2) return Invalid(result, n2.error());
    result.status = LineStatus::Read;
    result.p = {*p1, *p2};
    result.n = {*n1, *n2};
    result.texts = {f[0], f[1], f[2], f[3]};
    return result;
}

namespace {

// The two discordant probabilities of a paired line, which share the pairs;
// the line's message when they cannot be read.
input::ReadResult<DiscordantProbabilities, std::string> ReadDiscordant(std::string_view p12Text,
                                                                       std::string_view p21Text) {
    const input::FieldRead p12 = input::ReadProportionField("p12", p12Text);
    if (!p12) return p12.error();
    const input::FieldRead p21 = input::ReadProportionField("p21", p21Text);
    if (!p21) return p21.error();
    // A decimal sum of exactly 1 may round to a double just above it.
    if (static_cast<long double>(*p12) + *p21 > 1 + 0x1p-52L)
        return "p12 + p21 is above 1: " + input::Quoted(p12Text) + " + " + input::Quoted(p21Text) +
               std::string(input::kLineSkipped);
    return DiscordantProbabilities{*p12, *p21};
}

}  // namespace

PairedSampleSizeLine ReadPairedSampleSizeLine(std::string_view line) {
    PairedSampleSizeLine result;
    const std::optional<input::PlanningFields> fields = input::SplitPlanningFields(line);
    if (!fields) return result;
    result.status = LineStatus::Invalid;
    const input::PlanningFields& f = *fields;
    if (f.size() != 3) {
        result.message = input::FieldCountProblem("3 comma-separated fields p12,p21,power", f.size());
        return result;
    }
    const auto p = ReadDiscordant(f[0], f[1]);
    if (!p) return Invalid(result, p.error());
    const input::FieldRead power = input::ReadOpenUnitField("power", f[2]);
    if (!power) return Invalid(result, power.error());
    result.status = LineStatus::Read;
    result.p = *p;
    result.power = *power;
    result.texts = {f[0], f[1], f[2]};
    return result;
}

PairedPowerLine ReadPairedPowerLine(std::string_view line) {
    PairedPowerLine result;
    const std::optional<input::PlanningFields> fields = input::SplitPlanningFields(line);
    if (!fields) return result;
    result.status = LineStatus::Invalid;
    const input::PlanningFields& f = *fields;
    if (f.size() != 3) {
        result.message = input::FieldCountProblem("3 comma-separated fields p12,p21,n", f.size());
        return result;
    }
    const auto p = ReadDiscordant(f[0], f[1]);
    if (!p) return Invalid(result, p.error());
    const auto pairs = input::ReadGroupSizeField("n", f[2], kLargestPairCount);
    if (!pairs) return Invalid(result, pairs.error());
    result.status = LineStatus::Read;
    result.p = *p;
    result.pairs = *pairs;
    result.texts = {f[0], f[1], f[2]};
    return result;
}

}  // namespace brokval::planning
