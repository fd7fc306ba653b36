#include "calc/calculation.h"

namespace brokval {

namespace {

void ShowInterval(const LabelSink& setLabel, ResultLabel centre, ResultLabel lower, ResultLabel upper,
                  const IntervalTexts& texts) {
    setLabel(centre, texts.centre);
    setLabel(lower, texts.lower);
    setLabel(upper, texts.upper);
}

}  // namespace

IntervalStatistics CalculateAndShow(const CountTable& table, const SqrtDomainReport& report,
                                    const LabelSink& setLabel) {
    IntervalStatistics stats;

    ComputeGroupProportions(table, stats, report);
    ShowInterval(setLabel, ResultLabel::Label7, ResultLabel::Label9, ResultLabel::Label10,
                 FormatIntervalTexts(stats.p1, Group1Interval(stats)));
    ShowInterval(setLabel, ResultLabel::Label12, ResultLabel::Label14, ResultLabel::Label15,
                 FormatIntervalTexts(stats.p2, Group2Interval(stats)));

    ComputeCohensD(table, stats, report);
    setLabel(ResultLabel::Label22, FormatCohensD(stats.d));

    ComputePooledDifference(table, stats, report);
    ShowInterval(setLabel, ResultLabel::Label17, ResultLabel::Label19, ResultLabel::Label20,
                 FormatIntervalTexts(stats.diff, DifferenceInterval(stats)));
    return stats;
}

}  // namespace brokval
