#include "calc/result_texts.h"

#include "calc/fixed_point.h"

namespace brokval {

IntervalTexts FormatIntervalTexts(double centre, const DisplayedInterval& interval) {
    IntervalTexts texts;
    texts.centre.reserve(24);
    AppendFixed(texts.centre, centre, 8, 6);
    texts.centre += " +- ";
    AppendFixed(texts.centre, interval.halfWidth, 8, 6);

    texts.lower = "[ ";
    AppendFixed(texts.lower, interval.lower, 8, 6);
    texts.lower += ',';

    AppendFixed(texts.upper, interval.upper, 8, 6);
    texts.upper += ']';
    return texts;
}

std::string FormatCohensD(double d) { return FormatFixed(d, 6, 3); }

ResultTexts FormatResultTexts(const IntervalStatistics& stats) {
    ResultTexts result;
    auto put = [&](const IntervalLabels& labels, IntervalTexts texts) {
        result[labels.centre] = std::move(texts.centre);
        result[labels.lower] = std::move(texts.lower);
        result[labels.upper] = std::move(texts.upper);
    };
    put(kGroup1Labels, FormatIntervalTexts(stats.p1, Group1Interval(stats)));
    put(kGroup2Labels, FormatIntervalTexts(stats.p2, Group2Interval(stats)));
    put(kDifferenceLabels, FormatIntervalTexts(stats.diff, DifferenceInterval(stats)));
    result[ResultLabel::Label22] = FormatCohensD(stats.d);
    return result;
}

}  // namespace brokval
