#include "report/forest_of_tables.h"

#include <cmath>
#include <cstdio>

#include "plot/plot_numbers.h"
#include "pooling/mantel_haenszel_weights.h"
#include "pooling/pooled_strata.h"
#include "stats/measure_methods.h"

namespace brokval {

namespace {

using pooling::Measure;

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

std::string Formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string PText(double p) { return p < 0.001 ? "p < 0.001" : "p = " + Formatted("%.3f", p); }

// Under a pooled plot, as meta-analyses print them: the heterogeneity of the
// strata's own estimates (Cochran's Q with its degrees of freedom, I^2 and
// the DerSimonian-Laird tau^2), and the test of the Mantel-Haenszel
// estimate against no effect, whose standard error its interval gives.
std::vector<std::string> SummaryLines(const pooling::PooledStrata& pooled, Measure measure,
                                      const stats::ConfidenceLevel& level) {
    std::vector<std::string> lines;
    const pooling::MeasurePooling& m = pooled.of(measure);
    if (!std::isnan(m.q)) {
        const std::size_t strata = pooled.k - (pooling::IsRatio(measure) ? m.strataWithOneOutcome : 0);
        lines.push_back("Heterogeneity: Q = " + plot::PlotNumber(m.q) + ", df = " + std::to_string(strata - 1) +
                        " (" + PText(m.pQ) + "); I\u00b2 = " + Formatted("%.0f", m.i2) + "%; \u03c4\u00b2 = " +
                        plot::PlotNumber(m.tau2));
    }
    const pooling::Estimate& mh = m.mantelHaenszel;
    const bool ratio = pooling::IsRatio(measure);
    const auto scale = [ratio](double v) { return ratio ? std::log(v) : v; };
    const double se = (scale(mh.interval.hi) - scale(mh.interval.lo)) / (2 * level.z);
    const double z = scale(mh.value) / se;
    if (std::isfinite(z))
        lines.push_back("Test for overall effect: z = " + Formatted("%.2f", z) + " (" +
                        PText(std::erfc(std::fabs(z) / std::sqrt(2.0))) + ")");
    return lines;
}

}  // namespace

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

    const stats::Method& estimate = stats::EstimateMethodOf(measure);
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
        std::int64_t x1 = 0, n1 = 0, x2 = 0, n2 = 0;
        for (const stats::TwoGroups& g : strata) {
            if (!g.bothGroupsObserved()) continue;
            x1 += g.x1;
            n1 += g.n1;
            x2 += g.x2;
            n2 += g.n2;
        }
        const pooling::Estimate& mh = request.pooled->of(measure).mantelHaenszel;
        data.pooled = plot::ForestRow{"Mantel-Haenszel", CountText(x1, n1), CountText(x2, n2), mh.value, mh.interval,
                                      NAN};
        data.weightHeader = "Weight";
        data.summaryLines = SummaryLines(*request.pooled, measure, request.level);
    }
    data.favoursLeft = request.favoursLeft;
    data.favoursRight = request.favoursRight;
    return data;
}

}  // namespace brokval
