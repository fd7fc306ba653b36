#include "report/table_report.h"

#include <array>
#include <cmath>
#include <optional>

#include "report/attributable_fraction.h"
#include "report/method_names.h"
#include "report/number_needed_to_treat.h"
#include "report/recommended_methods.h"
#include "report/report_lines.h"
#include "report/wrapped_lines.h"
#include "stats/hypothesis_text.h"

namespace brokval {

namespace {

using stats::Part;

constexpr std::size_t MethodNamed(std::string_view name) {
    for (std::size_t m = 0; m < stats::kMethodCount; ++m)
        if (stats::kMethods[m].name == name) return m;
    throw "no such method";
}

// The estimates every block states, whatever the columns: cheap quotients.
constexpr std::array<std::size_t, 5> kEstimateMethods{MethodNamed("p1"), MethodNamed("p2"), MethodNamed("diff"),
                                                      MethodNamed("rr"), MethodNamed("or")};

// The values of one table: those of the row, and the estimates besides.
class TableValues {
public:
    TableValues(const stats::TwoGroups& groups, const TableReportFormat& format, stats::ClopperPearsonMemo* memo)
        : selection_(format.selection) {
        stats::ColumnSelection computed = format.selection;
        for (const std::size_t m : kEstimateMethods)
            for (std::size_t c = 0; c < stats::kMethods[m].ColumnCount(); ++c)
                if (!computed.Contains(stats::FirstColumnOf(m) + c)) computed.Add(stats::FirstColumnOf(m) + c);
        stats::MethodSettings settings = format.settings;
        settings.clopperPearsonMemo = memo;
        stats::ComputeColumns(groups, settings, computed, values_);
    }

    // Whether a column of the method was asked for: the block shows it.
    bool Shown(std::size_t method) const { return selection_.methods().test(method); }

    double Value(std::size_t method, Part part) const {
        const stats::Method& m = stats::kMethods[method];
        for (std::size_t c = 0; c < m.ColumnCount(); ++c)
            if (m.columns[c].part == part) return values_[stats::FirstColumnOf(method) + c];
        return stats::kNotAvailable;
    }
    stats::Bounds Interval(std::size_t method) const {
        return {Value(method, Part::Lower), Value(method, Part::Upper)};
    }

private:
    const stats::ColumnSelection& selection_;
    stats::ColumnValues values_{};
};

// What a group of lines estimates, and which methods belong to it.
struct EstimateGroup {
    std::string_view heading;
    std::size_t estimate;  // the method whose estimate heads the group
    bool (*holds)(const stats::Method&);
};

bool OfGroup1(const stats::Method& m) {
    return m.kind == stats::ValueKind::Proportion && m.needs == stats::GroupsNeeded::Group1;
}
bool OfGroup2(const stats::Method& m) {
    return m.kind == stats::ValueKind::Proportion && m.needs == stats::GroupsNeeded::Group2;
}
bool OfDifference(const stats::Method& m) { return m.measure == stats::Measure::RiskDifference; }
bool OfRiskRatio(const stats::Method& m) { return m.measure == stats::Measure::RiskRatio; }
bool OfOddsRatio(const stats::Method& m) { return m.measure == stats::Measure::OddsRatio; }

const std::array<EstimateGroup, 5> kGroups{{
    {"Proportion in category 1, group 1, p1", MethodNamed("p1"), OfGroup1},
    {"Proportion in category 1, group 2, p2", MethodNamed("p2"), OfGroup2},
    {"Difference p1 - p2", MethodNamed("diff"), OfDifference},
    {"Risk ratio p1/p2", MethodNamed("rr"), OfRiskRatio},
    {"Odds ratio", MethodNamed("or"), OfOddsRatio},
}};

std::string Count(const std::optional<std::int32_t>& count) {
    return count ? std::to_string(*count) : std::string("NA");
}

// The counts with each row's share in category 1.
void AppendCounts(std::string& out, const input::ColumnsTable& table, int digits) {
    constexpr std::size_t kCell = 12;
    const auto row = [&](std::string_view name, const std::string& c1, const std::string& c2, const std::string& total,
                         const std::string& share) {
        std::string line = Padded(name, 10);
        for (const std::string* cell : {&c1, &c2, &total})
            line += std::string(kCell - std::min(kCell, cell->size()), ' ') + *cell;
        if (!share.empty()) line += "   " + share;
        out += line + '\n';
    };
    row("", "Category 1", "Category 2", "Total", "% in category 1");
    const auto& c = table.counts;
    if (!table.groups) {
        row("Group 1", Count(c[0]), Count(c[2]), Count(c[4]), "");
        row("Group 2", Count(c[1]), Count(c[3]), Count(c[5]), "");
        return;
    }
    const stats::TwoGroups& g = *table.groups;
    const auto share = [digits](std::int64_t x, std::int64_t n) {
        return n > 0 ? ReadingPercent(static_cast<double>(x) / static_cast<double>(n), digits) : std::string("NA");
    };
    row("Group 1", std::to_string(g.x1), std::to_string(g.n1 - g.x1), std::to_string(g.n1), share(g.x1, g.n1));
    row("Group 2", std::to_string(g.x2), std::to_string(g.n2 - g.x2), std::to_string(g.n2), share(g.x2, g.n2));
    row("Total", std::to_string(g.category1()), std::to_string(g.category2()), std::to_string(g.total()),
        share(g.category1(), g.total()));
}

// "higher in group 1", "lower in group 1" or "the same in both groups", as
// the estimate lies from the no-difference value.
std::string_view Direction(double estimate, double noDifference) {
    if (std::isnan(estimate)) return "";
    if (estimate > noDifference) return "higher in group 1 than in group 2";
    if (estimate < noDifference) return "lower in group 1 than in group 2";
    return "the same in both groups";
}

// The sentence of a group with the first recommended interval the block shows.
std::string Sentence(std::size_t group, const TableValues& values, std::optional<std::size_t> interval,
                     const TableReportFormat& format) {
    const int d = format.digits;
    const double estimate = values.Value(kGroups[group].estimate, Part::Estimate);
    if (std::isnan(estimate)) return "";
    std::string ci;
    if (interval) {
        const stats::Bounds b = values.Interval(*interval);
        ci = " (" + LevelPercent(format.settings.level.level) + " CI " + IntervalText(b.lo, b.hi, d) + ", " +
             std::string(ReadingName(stats::kMethods[*interval].name)) + ")";
    }
    const std::string e = ReadingNumber(estimate, d);
    switch (group) {
        case 0:
        case 1:
            return "In group " + std::to_string(group + 1) + ", a proportion of " + e + ci + " was in category 1.";
        case 2:
            return "The difference p1 - p2 was " + e + ci + ": the proportion in category 1 was " +
                   std::string(Direction(estimate, 0)) + ".";
        case 3:
            return "The risk in group 1 was " + e + ci + " times the risk in group 2: " +
                   std::string(Direction(estimate, 1)) + ".";
        default:
            return "The odds in group 1 were " + e + ci + " times the odds in group 2: " +
                   std::string(Direction(estimate, 1)) + ".";
    }
}

// One group's lines: its estimate, each shown method of it, its sentence.
// Returns the recommended interval its sentence used, if any.
std::optional<std::size_t> AppendGroup(std::string& out, std::size_t group, const TableValues& values,
                                       TableSize size, const TableReportFormat& format) {
    const EstimateGroup& g = kGroups[group];
    const int d = format.digits;
    AppendHeading(out, std::string(g.heading) + ": " + ReadingNumber(values.Value(g.estimate, Part::Estimate), d));
    std::optional<std::size_t> sentenceInterval;
    for (std::size_t m = 0; m < stats::kMethodCount; ++m) {
        const stats::Method& method = stats::kMethods[m];
        if (!values.Shown(m) || !g.holds(method) || !method.HasInterval()) continue;
        const bool recommended = IsRecommended(method.name, size);
        if (recommended && !sentenceInterval) sentenceInterval = m;
        std::string text;
        // An estimate of its own beside the group's (the conditional MLE).
        if (m != g.estimate && method.HasPart(Part::Estimate))
            text = ReadingNumber(values.Value(m, Part::Estimate), d) + "; ";
        const stats::Bounds b = values.Interval(m);
        text += IntervalText(b.lo, b.hi, d);
        AppendMethodLine(out, ReadingName(method.name), recommended, text);
    }
    if (const std::string sentence = Sentence(group, values, sentenceInterval, format); !sentence.empty())
        AppendSentence(out, sentence);
    return sentenceInterval;
}

void AppendTests(std::string& out, const TableValues& values, TableSize size, const TableReportFormat& format) {
    bool any = false;
    for (std::size_t m = 0; m < stats::kMethodCount; ++m) any = any || (values.Shown(m) && stats::kMethods[m].IsTest());
    if (!any) return;
    out += '\n';
    AppendHeading(out, "Tests");
    for (const std::string& line : stats::StatedHypothesisLines(format.settings)) AppendSentence(out, line);
    for (std::size_t m = 0; m < stats::kMethodCount; ++m) {
        const stats::Method& method = stats::kMethods[m];
        if (!values.Shown(m) || !method.IsTest()) continue;
        std::string text;
        if (method.HasPart(Part::Estimate))
            text = std::string(method.columns[0].name) + " = " +
                   ReadingNumber(values.Value(m, Part::Estimate), format.digits) + ", ";
        text += "p = " + ReadingPValue(values.Value(m, Part::P));
        if (!method.Tests(format.settings)) text += " (tests no difference only)";
        AppendMethodLine(out, ReadingName(method.name), IsRecommended(method.name, size), text);
    }
}

void AppendEffectSizes(std::string& out, const TableValues& values, const TableReportFormat& format) {
    bool headed = false;
    for (std::size_t m = 0; m < stats::kMethodCount; ++m) {
        const stats::Method& method = stats::kMethods[m];
        if (!values.Shown(m) || method.kind != stats::ValueKind::EffectSize) continue;
        if (!headed) AppendHeading(out, "Effect size");
        headed = true;
        AppendMethodLine(out, ReadingName(method.name), false,
                         ReadingNumber(values.Value(m, Part::Estimate), format.digits));
    }
}

void AppendNumberNeededToTreat(std::string& out, const TableValues& values, std::optional<std::size_t> interval,
                               const TableReportFormat& format) {
    const int d = format.digits;
    const double difference = values.Value(MethodNamed("diff"), Part::Estimate);
    if (std::isnan(difference)) return;
    out += '\n';
    AppendHeading(out, "Number needed to treat (group 1 treated, category 1 the event; Altman 1998)");
    std::string text = NumberNeededToTreat(difference, d);
    if (interval) {
        const stats::Bounds b = values.Interval(*interval);
        text += " (" + LevelPercent(format.settings.level.level) + " CI " + NumberNeededToTreatInterval(b.lo, b.hi, d) +
                ", from the " + std::string(ReadingName(stats::kMethods[*interval].name)) + " interval)";
    }
    AppendSentence(out, text);
    AppendSentence(out, NumberNeededToTreatSentence(difference, d));
}

void AppendAttributableFractions(std::string& out, const stats::TwoGroups& groups, const TableValues& values,
                                 std::optional<std::size_t> interval, const TableReportFormat& format) {
    const int d = format.digits;
    const std::size_t rr = MethodNamed("rr");
    const AttributableFractions af = AttributableFractionsOf(
        groups, values.Value(rr, Part::Estimate), interval ? values.Interval(*interval) : stats::kBoundsNotAvailable);
    if (std::isnan(af.exposed)) return;
    const std::string kind = af.prevented ? "prevented" : "attributable";
    out += '\n';
    AppendHeading(out, std::string(af.prevented ? "Prevented" : "Attributable") +
                           " fractions (a cohort: group 1 exposed, group 2 not)");
    std::string ci;
    if (interval)
        ci = " (" + LevelPercent(format.settings.level.level) + " CI " +
             IntervalText(af.exposedInterval.lo, af.exposedInterval.hi, d) + ")";
    AppendSentence(out, "Among the exposed, a fraction of " + ReadingNumber(af.exposed, d) + ci + " of the " +
                            (af.prevented ? "risk the exposure would otherwise bring was prevented."
                                          : "risk is attributable to the exposure."));
    AppendSentence(out, "In the population, a fraction of " + ReadingNumber(af.population, d) + " of the " +
                            (af.prevented ? "risk expected without the exposure was prevented by it."
                                          : "risk is attributable to the exposure."));
}

}  // namespace

void AppendTableReport(std::string& out, std::string_view heading, const input::ColumnsTable& table,
                       const TableReportFormat& format, stats::ClopperPearsonMemo* memo) {
    AppendHeading(out, heading);
    AppendCounts(out, table, format.digits);
    if (!table.groups) {
        AppendSentence(out, "No statistics: " + table.problem + ".");
        out += '\n';
        return;
    }
    const stats::TwoGroups& groups = *table.groups;
    if (!groups.bothGroupsObserved())
        AppendSentence(out, std::string(groups.n1 == 0 && groups.n2 == 0 ? "Neither group has observations"
                                        : groups.n1 == 0                ? "Group 1 has no observations"
                                                                        : "Group 2 has no observations") +
                                ": every comparison of the groups is NA.");
    const TableValues values(groups, format, memo);
    const TableSize size = SizeOf(groups);
    out += '\n';
    AppendHeading(out, "Estimates with " + LevelPercent(format.settings.level.level) + " confidence intervals");
    std::array<std::optional<std::size_t>, kGroups.size()> used;
    for (std::size_t group = 0; group < kGroups.size(); ++group)
        used[group] = AppendGroup(out, group, values, size, format);
    AppendEffectSizes(out, values, format);
    AppendSentence(out, RecommendationLegend(size));
    AppendTests(out, values, size, format);
    AppendNumberNeededToTreat(out, values, used[2], format);
    AppendAttributableFractions(out, groups, values, used[3], format);
    out += '\n';
}

}  // namespace brokval
