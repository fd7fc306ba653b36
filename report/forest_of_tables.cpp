#include "report/forest_of_tables.h"

#include <cmath>
#include <cstdio>

#include "pooling/mantel_haenszel_weights.h"
#include "pooling/pooled_strata.h"
#include "stats/methods.h"

namespace brokval {

namespace {

using pooling::Measure;

const stats::Method* MethodNamed(std::string_view name) {
    for (const stats::Method& method : stats::kMethods)
        if (method.name == name) return &method;
    return nullptr;
}

bool HasInterval(const stats::Method& method) {
    bool lower = false, upper = false;
    for (std::size_t i = 0; i < method.ColumnCount(); ++i) {
        lower = lower || method.columns[i].part == stats::Part::Lower;
        upper = upper || method.columns[i].part == stats::Part::Upper;
    }
    return lower && upper;
}

bool StandsFor(const stats::Method& method, Measure measure) {
    if (!HasInterval(method)) return false;
    if (measure == Measure::RiskDifference) return method.kind == stats::ValueKind::Difference;
    const std::string_view stem = pooling::MeasureName(measure);
    return method.kind == stats::ValueKind::Ratio &&
           (method.name == stem || (method.name.size() > stem.size() && method.name.substr(0, stem.size()) == stem &&
                                    method.name[stem.size()] == '_'));
}

// The method whose estimate is the measure itself.
const stats::Method& EstimateMethodOf(Measure measure) {
    return *MethodNamed(measure == Measure::RiskDifference ? "diff" : pooling::MeasureName(measure));
}

std::string CountText(std::int64_t x, std::int64_t n) { return std::to_string(x) + "/" + std::to_string(n); }

std::string PercentText(double level) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g%%", level * 100);
    return text;
}

std::string_view AxisCaptionOf(Measure measure) {
    switch (measure) {
        case Measure::RiskDifference: return "Risk difference p1 - p2";
        case Measure::RiskRatio: return "Risk ratio p1 / p2";
        case Measure::OddsRatio: return "Odds ratio";
    }
    return {};
}

std::string ShortNameOf(Measure measure) {
    std::string name(pooling::MeasureName(measure));
    for (char& c : name) c = static_cast<char>(c - 'a' + 'A');
    return name;
}

}  // namespace

std::optional<Measure> MeasureNamed(std::string_view name) { return stats::ParseMeasure(name); }

std::vector<const stats::Method*> IntervalMethodsOf(Measure measure) {
    std::vector<const stats::Method*> methods;
    for (const stats::Method& method : stats::kMethods)
        if (StandsFor(method, measure)) methods.push_back(&method);
    return methods;
}

const stats::Method* FindIntervalMethod(Measure measure, std::string_view name) {
    const stats::Method* method = MethodNamed(name);
    return method && StandsFor(*method, measure) ? method : nullptr;
}

const stats::Method& DefaultIntervalMethod(Measure measure) {
    static constexpr std::string_view kScore[] = {"mn", "rr_mn", "or_mn"};
    static constexpr std::string_view kClassic[] = {"newcombe", "rr", "or"};
    const std::size_t i = static_cast<std::size_t>(measure);
    if (const stats::Method* score = FindIntervalMethod(measure, kScore[i])) return *score;
    return *FindIntervalMethod(measure, kClassic[i]);
}

plot::ForestPlotData ForestOfTables(const std::vector<PlotTable>& tables, const ForestRequest& request) {
    const Measure measure = request.measure;
    plot::ForestPlotData data;
    data.scale = pooling::IsRatio(measure) ? plot::Scale::Log : plot::Scale::Linear;
    data.axisCaption =
        std::string(AxisCaptionOf(measure)) + " (intervals: " + std::string(request.interval->name) + ")";
    data.labelHeader = request.labelled ? "Label" : "Table";
    data.estimateHeader = ShortNameOf(measure) + " [" + PercentText(request.level.level) + " CI]";

    std::vector<stats::TwoGroups> strata;
    for (const PlotTable& table : tables)
        if (table.groups) strata.push_back(*table.groups);
    const std::vector<double> weights =
        request.pooled ? pooling::MantelHaenszelWeights(measure, strata) : std::vector<double>(strata.size(), NAN);

    const stats::Method& estimate = EstimateMethodOf(measure);
    std::size_t stratum = 0;
    for (const PlotTable& table : tables) {
        plot::ForestRow row;
        row.label = table.label;
        if (table.groups) {
            const stats::TwoGroups& g = *table.groups;
            row.group1 = CountText(g.x1, g.n1);
            row.group2 = CountText(g.x2, g.n2);
            row.estimate = estimate.Evaluate(g, request.level).estimate;
            row.interval = request.interval->Evaluate(g, request.level).interval;
            row.weight = weights[stratum++];
        }
        data.rows.push_back(row);
    }
    if (request.pooled) {
        const pooling::PooledStrata pooled = pooling::PoolStrata(strata, request.level);
        std::int64_t x1 = 0, n1 = 0, x2 = 0, n2 = 0;
        for (const stats::TwoGroups& g : strata) {
            if (!g.bothGroupsObserved()) continue;
            x1 += g.x1;
            n1 += g.n1;
            x2 += g.x2;
            n2 += g.n2;
        }
        const pooling::Estimate& mh = pooled.of(measure).mantelHaenszel;
        data.pooled = plot::ForestRow{"Mantel-Haenszel", CountText(x1, n1), CountText(x2, n2), mh.value, mh.interval,
                                      NAN};
    }
    return data;
}

}  // namespace brokval
