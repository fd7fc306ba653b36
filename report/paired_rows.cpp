#include "report/paired_rows.h"

#include <cstdint>
#include <optional>

#include "planning/paired_sample_size.h"
#include "report/listing.h"
#include "report/number_text.h"

namespace brokval {

namespace {

constexpr std::int64_t kLargestCount = 2147483647;
constexpr const char* kCountNames[4] = {"n11", "n12", "n21", "n22"};

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A count as the columns mode reads one; nothing for a missing field or one
// that is not a count.
std::optional<std::int64_t> ReadCount(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > kLargestCount) return std::nullopt;  // checked per digit: no wrap
    }
    return value;
}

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
    std::array<std::optional<std::int64_t>, 4> counts;
    std::string problem;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string_view text = Trimmed(fields[i]);
        counts[i] = ReadCount(text);
        if (i > 0) out += '\t';
        if (counts[i]) {
            out += std::to_string(*counts[i]);
            continue;
        }
        out += "NA";
        if (problem.empty())
            problem = std::string(kCountNames[i]) +
                      (text.empty() ? std::string(" is missing") : " is not a count: \"" + std::string(text) + "\"");
    }
    stats::PairedColumnValues values;
    values.fill(stats::kNotAvailable);
    if (problem.empty())
        stats::PairedColumns::Compute({*counts[0], *counts[1], *counts[2], *counts[3]}, format.settings,
                                      format.selection, values);
    for (std::size_t column : format.selection.columns()) {
        out += '\t';
        AppendShortestNumber(out, values[column]);
    }
    out += '\n';
    return problem;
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
    message = atLimit.empty() ? std::string()
                              : Named(atLimit) + ": no size up to " +
                                    std::to_string(planning::kExactSearchLargestPairs) +
                                    " pairs, the exact search's limit, reaches the power; NA";
}

void AppendPairedPowerRow(std::string& out, const planning::PairedPowerLine& line, const PairedPlanningFormat& format,
                          std::string& message) {
    AppendFields(out, line.texts);
    std::vector<std::string_view> atLimit;
    for (const planning::PairedPlanningMethod* method : format.methods) {
        out += '\t';
        AppendShortestNumber(out, method->power(line.p, line.pairs, format.level));
        if (method->exact && line.pairs > planning::kExactPowerLargestPairs) atLimit.push_back(method->name);
    }
    out += '\n';
    message = atLimit.empty() ? std::string()
                              : Named(atLimit) + ": exact power is computed up to " +
                                    std::to_string(planning::kExactPowerLargestPairs) + " pairs; NA";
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
