#include "calc/calculation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brokval {
namespace {

// Records what the window would see, in order: each label set and each
// domain-error box, with the labels already shown at the moment of the box.
struct Screen {
    std::vector<std::string> events;

    SqrtDomainReport Report() {
        return [this] { events.push_back("sqrt: DOMAIN error"); };
    }
    LabelSink Sink() {
        return [this](ResultLabel label, const std::string& text) {
            events.push_back("Label" + std::to_string(kLabelNumbers[static_cast<int>(label)]) + "=" + text);
        };
    }
    static constexpr int kLabelNumbers[] = {7, 9, 10, 12, 14, 15, 17, 19, 20, 22};
};

TEST(CalculateAndShowTest, SetsTheLabelsGroupsFirstThenCohensDThenTheDifference) {
    Screen screen;
    CalculateAndShow({40, 30, 60, 70, 100, 100}, screen.Report(), screen.Sink());
    EXPECT_EQ(screen.events, (std::vector<std::string>{
                                 "Label7=0.400000 +- 0.096020", "Label9=[ 0.303980,", "Label10=0.496020]",
                                 "Label12=0.300000 +- 0.089818", "Label14=[ 0.210182,", "Label15=0.389818]",
                                 "Label22= 0.211", "Label17=0.100000 +- 0.132209", "Label19=[ -0.032209,",
                                 "Label20=0.232209]"}));
}

TEST(CalculateAndShowTest, GroupTotalOfZeroReportsBeforeAnyLabelAndAfterTheGroupLabels) {
    Screen screen;
    CalculateAndShow({0, 3, 0, 7, 0, 10}, screen.Report(), screen.Sink());
    EXPECT_EQ(screen.events,
              (std::vector<std::string>{"sqrt: DOMAIN error", "Label7=    -NAN +-     +NAN", "Label9=[     +NAN,",
                                        "Label10=    +NAN]", "Label12=0.300000 +- 0.284031", "Label14=[ 0.015969,",
                                        "Label15=0.584031]", "sqrt: DOMAIN error", "Label22=  +NAN",
                                        "Label17=    -NAN +-     +INF", "Label19=[     -NAN,", "Label20=    -NAN]"}));
}

TEST(CalculateAndShowTest, BothTotalsZeroReportAtEveryRoot) {
    Screen screen;
    CalculateAndShow({0, 0, 0, 0, 0, 0}, screen.Report(), screen.Sink());
    std::vector<std::string> order;
    for (const std::string& e : screen.events) order.push_back(e.substr(0, e.find('=')));
    EXPECT_EQ(order, (std::vector<std::string>{"sqrt: DOMAIN error", "sqrt: DOMAIN error", "Label7", "Label9",
                                               "Label10", "Label12", "Label14", "Label15", "sqrt: DOMAIN error",
                                               "Label22", "sqrt: DOMAIN error", "Label17", "Label19", "Label20"}));
}

TEST(CalculateAndShowTest, GivesTheSameTextsAsFormattingTheResult) {
    Screen screen;
    ResultTexts shown;
    const CountTable table{17, 250, 33, 750, 50, 1000};
    const IntervalStatistics stats = CalculateAndShow(
        table, nullptr, [&](ResultLabel label, const std::string& text) { shown[label] = text; });
    EXPECT_EQ(shown.text, FormatResultTexts(stats).text);
}

}  // namespace
}  // namespace brokval
