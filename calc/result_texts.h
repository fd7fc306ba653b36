#pragma once

#include <array>
#include <functional>
#include <string>

#include "calc/interval_statistics.h"

namespace brokval {

// The ten result labels, in the order of their names.
enum class ResultLabel { Label7, Label9, Label10, Label12, Label14, Label15, Label17, Label19, Label20, Label22 };

inline constexpr std::array<ResultLabel, 10> kResultLabelsByName = {
    ResultLabel::Label7,  ResultLabel::Label9,  ResultLabel::Label10, ResultLabel::Label12, ResultLabel::Label14,
    ResultLabel::Label15, ResultLabel::Label17, ResultLabel::Label19, ResultLabel::Label20, ResultLabel::Label22};

// The captions of the result labels, indexed by ResultLabel.
struct ResultTexts {
    std::array<std::string, 10> text;

    std::string& operator[](ResultLabel label) { return text[static_cast<std::size_t>(label)]; }
    const std::string& operator[](ResultLabel label) const { return text[static_cast<std::size_t>(label)]; }
};

// The three labels that show one interval.
struct IntervalLabels {
    ResultLabel centre;  // centre with its half-width
    ResultLabel lower;
    ResultLabel upper;
};
inline constexpr IntervalLabels kGroup1Labels{ResultLabel::Label7, ResultLabel::Label9, ResultLabel::Label10};
inline constexpr IntervalLabels kGroup2Labels{ResultLabel::Label12, ResultLabel::Label14, ResultLabel::Label15};
inline constexpr IntervalLabels kDifferenceLabels{ResultLabel::Label17, ResultLabel::Label19, ResultLabel::Label20};

// "%8.6f +- %8.6f", "[ %8.6f," and "%8.6f]" of one interval.
struct IntervalTexts {
    std::string centre;  // centre with its half-width
    std::string lower;
    std::string upper;
};
IntervalTexts FormatIntervalTexts(double centre, const DisplayedInterval& interval);

// "%6.3f" of Cohen's d.
std::string FormatCohensD(double d);

ResultTexts FormatResultTexts(const IntervalStatistics& stats);

}  // namespace brokval
