#include "planning/planning_line.h"

#include <optional>

#include "input/planning_fields.h"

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

}  // namespace brokval::planning
