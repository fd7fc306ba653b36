#include "report/paired_rows.h"


#include "input/paired_table.h"
#include "planning/paired_sample_size.h"
#include "report/listing.h"
#include "report/number_text.h"

namespace brokval {

namespace {

template <std::size_t N>
void AppendFields(std::string& out, const std::array<std::string_view, N>& texts) {
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) out += '\t';
        out += texts[i];
    }
}

std::string Named(const std::vector<std::string_view>& methods) {
    std::string text;
    for (const std::string_view method : methods) text += (text.empty() ? "" : ", ") + std::string(method);
    return text;
}

}  // namespace

std::string PairedHeader(const PairedRowFormat& format) {
    std::string header = "n11\tn12\tn21\tn22";
    for (std::size_t column : format.selection.columns()) {
        header += '\t';
        header += stats::PairedColumns::kColumns[column].name();
    }
    return header + '\n';
}

std::string AppendPairedRow(std::string& out, const std::array<std::string_view, 4>& fields,
                            const PairedRowFormat& format) {
    const input::PairedTableRead read = input::ReadPairedTable(fields);
    for (std::size_t i = 0; i < read.counts.size(); ++i) {
        if (i > 0) out += '\t';
        out += read.counts[i] ? std::to_string(*read.counts[i]) : std::string("NA");
    }
    stats::PairedColumnValues values;
    values.fill(stats::kNotAvailable);
    if (read.table) stats::PairedColumns::Compute(*read.table, format.settings, format.selection, values);
    for (std::size_t column : format.selection.columns()) {
        out += '\t';
        AppendShortestNumber(out, values[column]);
    }
    out += '\n';
    return read.problem;
}

std::string PairedSampleSizeHeader(const PairedPlanningFormat& format) {
    std::string header = "p12\tp21\tpower";
    for (const planning::PairedPlanningMethod* method : format.methods)
        for (const std::string_view stem : {"\tn_", "\tpower_"}) header += std::string(stem) + std::string(method->name);
    return header + '\n';
}

std::string PairedPowerHeader(const PairedPlanningFormat& format) {
    std::string header = "p12\tp21\tn";
    for (const planning::PairedPlanningMethod* method : format.methods)
        header += "\tpower_" + std::string(method->name);
    return header + '\n';
}

void AppendPairedSampleSizeRow(std::string& out, const planning::PairedSampleSizeLine& line,
                               const PairedPlanningFormat& format, std::string& message) {
    AppendFields(out, line.texts);
    std::vector<std::string_view> atLimit;
    for (const planning::PairedPlanningMethod* method : format.methods) {
        if (format.computing) format.computing(method->name);
        const planning::PairedSampleSize found = planning::FindPairedSampleSize(*method, line.p, line.power, format.level);
        if (found.outcome == planning::SampleSizeOutcome::Found) {
            out += '\t' + std::to_string(found.pairs) + '\t';
            AppendShortestNumber(out, found.power);
        } else {
            out += "\tNA\tNA";
            if (found.outcome == planning::SampleSizeOutcome::BeyondLimit) atLimit.push_back(method->name);
        }
    }
    out += '\n';
    if (format.computing) format.computing({});
    message = PairedSearchLimitMessage(atLimit);
}

void AppendPairedPowerRow(std::string& out, const planning::PairedPowerLine& line, const PairedPlanningFormat& format,
                          std::string& message) {
    AppendFields(out, line.texts);
    std::vector<std::string_view> atLimit;
    for (const planning::PairedPlanningMethod* method : format.methods) {
        if (format.computing) format.computing(method->name);
        out += '\t';
        AppendShortestNumber(out, method->power(line.p, line.pairs, format.level));
        if (method->exact && line.pairs > planning::kExactPowerLargestPairs) atLimit.push_back(method->name);
    }
    out += '\n';
    if (format.computing) format.computing({});
    message = PairedPowerLimitMessage(atLimit);
}

std::string PairedSearchLimitMessage(const std::vector<std::string_view>& atLimit) {
    if (atLimit.empty()) return "";
    return Named(atLimit) + ": no size up to " + std::to_string(planning::kExactSearchLargestPairs) +
           " pairs, the exact search's limit, reaches the power; NA";
}

std::string PairedPowerLimitMessage(const std::vector<std::string_view>& atLimit) {
    if (atLimit.empty()) return "";
    return Named(atLimit) + ": exact power is computed up to " + std::to_string(planning::kExactPowerLargestPairs) +
           " pairs; NA";
}

std::string PairedColumnListing() {
    std::string listing;
    for (const auto& column : stats::PairedColumns::kColumns)
        AppendListingLine(listing, column.name(), column.info().what, column.reference());
    return listing;
}

std::string PairedMethodListing() {
    std::string listing;
    for (const planning::PairedPlanningMethod& method : planning::kPairedPlanningMethods)
        AppendListingLine(listing, method.name, method.formula, method.reference);
    return listing;
}

}  // namespace brokval
