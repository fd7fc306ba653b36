#include "report/planning_rows.h"

#include <string_view>

#include "planning/limit_message.h"
#include "planning/sample_size.h"
#include "report/listing.h"
#include "report/number_text.h"

namespace brokval {

namespace {

void AppendFields(std::string& out, const std::array<std::string_view, 4>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) out += '\t';
        out += texts[i];
    }
}

}  // namespace

bool BeyondPowerLimit(const planning::PlanningMethod& method, const planning::GroupSizes& n) {
    return method.exact && (n.n1 > method.largestGroup || n.n2 > method.largestGroup);
}

std::string SampleSizeHeader(const PlanningFormat& format) {
    std::string header = "p1\tp2\tpower\tratio";
    for (const planning::PlanningMethod* method : format.methods) {
        for (const std::string_view stem : {"\tn1_", "\tn2_", "\tpower_"}) {
            header += stem;
            header += method->name;
        }
    }
    return header + '\n';
}

std::string PowerHeader(const PlanningFormat& format) {
    std::string header = "p1\tp2\tn1\tn2";
    for (const planning::PlanningMethod* method : format.methods) {
        header += "\tpower_";
        header += method->name;
    }
    return header + '\n';
}

void AppendSampleSizeRow(std::string& out, const planning::SampleSizeLine& line, const PlanningFormat& format,
                         std::string& message) {
    AppendFields(out, line.texts);
    std::vector<const planning::PlanningMethod*> atLimit;
    for (const planning::PlanningMethod* method : format.methods) {
        if (format.computing) format.computing(method->name);
        const planning::SampleSize found =
            planning::FindSampleSize(*method, line.p, line.power, line.ratio, format.level);
        if (found.outcome == planning::SampleSizeOutcome::Found) {
            out += '\t' + std::to_string(found.sizes.n1) + '\t' + std::to_string(found.sizes.n2) + '\t';
            AppendShortestNumber(out, found.power);
        } else {
            out += "\tNA\tNA\tNA";
            if (found.outcome == planning::SampleSizeOutcome::BeyondLimit) atLimit.push_back(method);
        }
    }
    out += '\n';
    if (format.computing) format.computing({});
    message = atLimit.empty() ? std::string() : planning::SearchLimitMessage(atLimit);
}

void AppendPowerRow(std::string& out, const planning::PowerLine& line, const PlanningFormat& format,
                    std::string& message) {
    AppendFields(out, line.texts);
    std::vector<const planning::PlanningMethod*> atLimit;
    for (const planning::PlanningMethod* method : format.methods) {
        if (format.computing) format.computing(method->name);
        out += '\t';
        AppendShortestNumber(out, method->power(line.p, line.n, format.level));
        if (BeyondPowerLimit(*method, line.n)) atLimit.push_back(method);
    }
    out += '\n';
    if (format.computing) format.computing({});
    message = atLimit.empty() ? std::string() : planning::PowerLimitMessage(atLimit);
}

std::string MethodListing() {
    std::string listing;
    for (const planning::PlanningMethod& method : planning::kPlanningMethods)
        AppendListingLine(listing, method.name, method.formula, method.reference);
    return listing;
}

}  // namespace brokval
