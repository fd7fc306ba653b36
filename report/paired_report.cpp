#include "report/paired_report.h"

#include <cmath>
#include <optional>

#include "input/paired_table.h"
#include "report/method_names.h"
#include "report/reading_number.h"
#include "report/recommended_methods.h"
#include "report/report_lines.h"
#include "report/wrapped_lines.h"
#include "stats/hypothesis_text.h"

namespace brokval {

namespace {

using stats::Part;
using Columns = stats::PairedColumns;

constexpr std::size_t MethodNamed(std::string_view name) {
    for (std::size_t m = 0; m < Columns::kMethodCount; ++m)
        if (stats::kPairedMethods[m].name == name) return m;
    throw "no such method";
}

double Value(const stats::PairedColumnValues& values, std::size_t method, Part part) {
    const auto& m = stats::kPairedMethods[method];
    for (std::size_t c = 0; c < m.ColumnCount(); ++c)
        if (m.columns[c].part == part) return values[Columns::FirstColumnOf(method) + c];
    return stats::kNotAvailable;
}

// The paired methods by what they estimate: the name heads the group's
// methods (the estimate's own method first).
struct PairedGroup {
    std::string_view heading;
    std::size_t estimate;
    std::array<std::string_view, 5> methods;
};

const std::array<PairedGroup, 3> kGroups{{
    {"Difference p1 - p2", MethodNamed("diff"), {"wald", "tango", "newcombe", "bp", "am"}},
    {"Ratio p1/p2", MethodNamed("rr"), {"rr"}},
    {"Conditional odds ratio n12/n21", MethodNamed("or_c"), {"or_c", "or_c_midp"}},
}};

std::string Count(const std::optional<std::int32_t>& count) {
    return count ? std::to_string(*count) : std::string("NA");
}

void AppendCounts(std::string& out, const input::PairedTableRead& read) {
    const auto row = [&out](std::string_view name, const std::string& a, const std::string& b, const std::string& t) {
        std::string line = Padded(name, 18);
        for (const std::string* cell : {&a, &b, &t})
            line += std::string(12 - std::min<std::size_t>(12, cell->size()), ' ') + *cell;
        out += line + '\n';
    };
    const auto& c = read.counts;
    row("", "Second +", "Second -", "Total");
    if (!read.table) {
        row("First +", Count(c[0]), Count(c[1]), "");
        row("First -", Count(c[2]), Count(c[3]), "");
        return;
    }
    const stats::PairedTable& t = *read.table;
    row("First +", std::to_string(t.n11), std::to_string(t.n12), std::to_string(t.n11 + t.n12));
    row("First -", std::to_string(t.n21), std::to_string(t.n22), std::to_string(t.n21 + t.n22));
    row("Total", std::to_string(t.n11 + t.n21), std::to_string(t.n12 + t.n22), std::to_string(t.total()));
}

std::string_view Direction(double estimate, double noDifference) {
    if (estimate > noDifference) return "higher on the first measurement than on the second";
    if (estimate < noDifference) return "lower on the first measurement than on the second";
    return "the same on both measurements";
}

}  // namespace

std::string AppendPairedReport(std::string& out, std::string_view heading,
                               const std::array<std::string_view, 4>& fields, const PairedRowFormat& format,
                               int digits) {
    const input::PairedTableRead read = input::ReadPairedTable(fields);
    AppendHeading(out, heading);
    AppendCounts(out, read);
    if (!read.table) {
        AppendSentence(out, "No statistics: " + read.problem + ".");
        out += '\n';
        return read.problem;
    }
    stats::PairedColumnSelection computed = format.selection;
    for (const std::string_view name : {"p1", "p2", "diff", "rr", "or_c"}) {
        const std::size_t m = MethodNamed(name);
        for (std::size_t c = 0; c < stats::kPairedMethods[m].ColumnCount(); ++c)
            if (!computed.Contains(Columns::FirstColumnOf(m) + c)) computed.Add(Columns::FirstColumnOf(m) + c);
    }
    stats::PairedColumnValues values;
    Columns::Compute(*read.table, format.settings, computed, values);
    const auto shown = [&format](std::size_t m) { return format.selection.methods().test(m); };
    const std::string level = LevelPercent(format.settings.level.level);

    out += '\n';
    AppendHeading(out, "Estimates with " + level + " confidence intervals");
    AppendHeading(out, "Proportion positive on the first measurement, p1: " +
                           ReadingNumber(Value(values, MethodNamed("p1"), Part::Estimate), digits));
    AppendHeading(out, "Proportion positive on the second measurement, p2: " +
                           ReadingNumber(Value(values, MethodNamed("p2"), Part::Estimate), digits));
    for (std::size_t group = 0; group < kGroups.size(); ++group) {
        const PairedGroup& g = kGroups[group];
        const double estimate = Value(values, g.estimate, Part::Estimate);
        AppendHeading(out, std::string(g.heading) + ": " + ReadingNumber(estimate, digits));
        std::optional<std::size_t> sentenceInterval;
        for (const std::string_view name : g.methods) {
            if (name.empty()) continue;
            const std::size_t m = MethodNamed(name);
            if (!shown(m) || !stats::kPairedMethods[m].HasInterval()) continue;
            const bool recommended = IsRecommendedForPairs(name);
            if (!sentenceInterval && (recommended || group > 0)) sentenceInterval = m;
            AppendMethodLine(out, PairedReadingName(name), recommended,
                             IntervalText(Value(values, m, Part::Lower), Value(values, m, Part::Upper), digits));
        }
        if (std::isnan(estimate)) continue;
        std::string ci;
        if (sentenceInterval)
            ci = " (" + level + " CI " +
                 IntervalText(Value(values, *sentenceInterval, Part::Lower),
                              Value(values, *sentenceInterval, Part::Upper), digits) +
                 ", " + std::string(PairedReadingName(stats::kPairedMethods[*sentenceInterval].name)) + ")";
        const std::string e = ReadingNumber(estimate, digits);
        if (group == 0)
            AppendSentence(out, "The difference p1 - p2 was " + e + ci + ": the proportion positive was " +
                                    std::string(Direction(estimate, 0)) + ".");
        else if (group == 1)
            AppendSentence(out, "The proportion positive on the first measurement was " + e + ci +
                                    " times that on the second: " + std::string(Direction(estimate, 1)) + ".");
        else
            AppendSentence(out, "Of the discordant pairs, those positive on the first measurement only were " + e +
                                    ci + " times those positive on the second only.");
    }
    AppendSentence(out, PairedRecommendationLegend());

    bool anyTest = false;
    for (std::size_t m = 0; m < Columns::kMethodCount; ++m)
        anyTest = anyTest || (shown(m) && stats::kPairedMethods[m].IsTest());
    if (anyTest) {
        out += '\n';
        AppendHeading(out, "Tests");
        for (const std::string& line : stats::StatedHypothesisLines(format.settings)) AppendSentence(out, line);
        for (std::size_t m = 0; m < Columns::kMethodCount; ++m) {
            const auto& method = stats::kPairedMethods[m];
            if (!shown(m) || !method.IsTest()) continue;
            AppendMethodLine(out, PairedReadingName(method.name), IsRecommendedForPairs(method.name),
                             "p = " + ReadingPValue(Value(values, m, Part::P)));
        }
    }
    out += '\n';
    return "";
}

}  // namespace brokval
