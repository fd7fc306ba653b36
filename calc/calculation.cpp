#include "calc/calculation.h"

namespace brokval {

namespace {

void ShowInterval(const LabelSink& setLabel, const IntervalLabels& labels, const IntervalTexts& texts) {
    setLabel(labels.centre, texts.centre);
    setLabel(labels.lower, texts.lower);
    setLabel(labels.upper, texts.upper);
}

}  // namespace

IntervalStatistics CalculateAndShow(const CountTable& table, const SqrtDomainReport& report,
                                    const LabelSink& setLabel) {
    IntervalStatistics stats;

    ComputeGroupProportions(table, stats, report);
    ShowInterval(setLabel, kGroup1Labels, FormatIntervalTexts(stats.p1, Group1Interval(stats)));
    ShowInterval(setLabel, kGroup2Labels, FormatIntervalTexts(stats.p2, Group2Interval(stats)));

    ComputeCohensD(table, stats, report);
    setLabel(ResultLabel::Label22, FormatCohensD(stats.d));

    ComputePooledDifference(table, stats, report);
    ShowInterval(setLabel, kDifferenceLabels, FormatIntervalTexts(stats.diff, DifferenceInterval(stats)));
    return stats;
}

}  // namespace brokval
