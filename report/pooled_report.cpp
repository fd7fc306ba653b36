#include "report/pooled_report.h"

#include <array>

#include "report/reading_number.h"
#include "report/report_lines.h"
#include "report/wrapped_lines.h"

namespace brokval {

namespace {

constexpr std::array<std::string_view, 3> kMeasureNames{"Risk difference p1 - p2", "Risk ratio p1/p2", "Odds ratio"};

std::string Share(std::int64_t x, std::int64_t n, int digits) {
    return std::to_string(x) + "/" + std::to_string(n) + " (" +
           (n > 0 ? ReadingPercent(static_cast<double>(x) / static_cast<double>(n), digits) : std::string("NA")) + ")";
}

std::string EstimateText(const pooling::Estimate& estimate, int digits) {
    return ReadingNumber(estimate.value, digits) + "; " +
           IntervalText(estimate.interval.lo, estimate.interval.hi, digits);
}

}  // namespace

void AppendPooledReport(std::string& out, std::span<const PlotTable> strata, const pooling::PooledStrata& pooled,
                        double level, int digits) {
    AppendHeading(out, "Pooled over " + std::to_string(pooled.k) + (pooled.k == 1 ? " stratum" : " strata") +
                           " (" + LevelPercent(level) + " confidence intervals)");
    for (const PlotTable& stratum : strata) {
        if (!stratum.groups) {
            AppendSentence(out, stratum.label + ": cannot be completed; left out");
            continue;
        }
        const stats::TwoGroups& g = *stratum.groups;
        std::string line = stratum.label + ": group 1 " + Share(g.x1, g.n1, digits) + ", group 2 " +
                           Share(g.x2, g.n2, digits);
        if (!g.bothGroupsObserved()) line += "; left out: a group without observations";
        AppendSentence(out, line);
    }
    for (const pooling::Measure measure : pooling::kMeasures) {
        const pooling::MeasurePooling& m = pooled.of(measure);
        out += '\n';
        AppendHeading(out, std::string(kMeasureNames[static_cast<std::size_t>(measure)]));
        AppendMethodLine(out, "Mantel-Haenszel", false, EstimateText(m.mantelHaenszel, digits));
        AppendMethodLine(out, "DerSimonian-Laird random effects", false, EstimateText(m.randomEffects, digits));
        AppendSentence(out, "Heterogeneity: Q = " + ReadingNumber(m.q, digits) + " (df " +
                                (pooled.k > m.strataWithOneOutcome + 1
                                     ? std::to_string(pooled.k - m.strataWithOneOutcome - 1)
                                     : std::string("NA")) +
                                "), p = " + ReadingPValue(m.pQ) + "; I² = " + ReadingNumber(m.i2, digits) +
                                "%; τ² = " + ReadingNumber(m.tau2, digits) + ".");
    }
    out += '\n';
    AppendHeading(out, "Tests");
    AppendMethodLine(out, "Cochran-Mantel-Haenszel", false,
                     "chi2 = " + ReadingNumber(pooled.cmh, digits) + ", p = " + ReadingPValue(pooled.pCmh));
    AppendMethodLine(out, "  with continuity correction", false, "p = " + ReadingPValue(pooled.pCmhCorrected));
    AppendMethodLine(out, "Breslow-Day, Tarone's correction", false,
                     "chi2 = " + ReadingNumber(pooled.bd, digits) + ", p = " + ReadingPValue(pooled.pBd));
    out += '\n';
}

}  // namespace brokval
