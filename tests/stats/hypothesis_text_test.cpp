// The hypotheses in words: the orientation of every side and measure, the
// margins written back as given, and no line for a plain two-sided run.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "stats/hypothesis_text.h"

namespace brokval::stats {
namespace {

struct Case {
    Alternative alternative;
    Measure measure;
    std::optional<double> nullValue;
    std::optional<EquivalenceBounds> equivalence;
    std::vector<std::string> lines;
};

Hypothesis Of(const Case& c) {
    Hypothesis h;
    h.alternative = c.alternative;
    h.measure = c.measure;
    h.nullValue = c.nullValue;
    h.equivalence = c.equivalence;
    return h;
}

constexpr Alternative kGreater = Alternative::Greater;
constexpr Alternative kLess = Alternative::Less;
constexpr Alternative kTwoSided = Alternative::TwoSided;
constexpr Measure kRd = Measure::RiskDifference;
constexpr Measure kRr = Measure::RiskRatio;
constexpr Measure kOr = Measure::OddsRatio;

TEST(HypothesisTextTest, SaysEachHypothesisInWords) {
    const std::vector<Case> cases{
        {kTwoSided, kRd, std::nullopt, std::nullopt, {}},
        {kGreater, kRd, -0.1, std::nullopt,
         {"H0: p1 - p2 <= -0.1 against H1: p1 - p2 > -0.1 (group 1's proportion is not lower than group 2's by 0.1 "
          "or more)"}},
        {kGreater, kRd, 0.05, std::nullopt,
         {"H0: p1 - p2 <= 0.05 against H1: p1 - p2 > 0.05 (group 1's proportion is higher than group 2's by more "
          "than 0.05)"}},
        {kLess, kRd, 0.1, std::nullopt,
         {"H0: p1 - p2 >= 0.1 against H1: p1 - p2 < 0.1 (group 1's proportion is not higher than group 2's by 0.1 "
          "or more)"}},
        {kLess, kRd, -0.2, std::nullopt,
         {"H0: p1 - p2 >= -0.2 against H1: p1 - p2 < -0.2 (group 1's proportion is lower than group 2's by more "
          "than 0.2)"}},
        {kGreater, kRd, std::nullopt, std::nullopt,
         {"H0: p1 - p2 <= 0 against H1: p1 - p2 > 0 (group 1's proportion is higher than group 2's)"}},
        {kTwoSided, kRd, 0.3, std::nullopt,
         {"H0: p1 - p2 = 0.3 against H1: p1 - p2 != 0.3 (group 1's proportion is not higher than group 2's by "
          "exactly 0.3)"}},
        {kLess, kRr, std::nullopt, std::nullopt,
         {"H0: p1/p2 >= 1 against H1: p1/p2 < 1 (group 1's proportion is lower than group 2's)"}},
        {kGreater, kRr, 0.8, std::nullopt,
         {"H0: p1/p2 <= 0.8 against H1: p1/p2 > 0.8 (group 1's proportion is more than 0.8 times group 2's)"}},
        {kTwoSided, kOr, 2.0, std::nullopt,
         {"H0: OR = 2 against H1: OR != 2 (group 1's odds are not 2 times group 2's odds)"}},
        {kLess, kOr, 1.0, std::nullopt,
         {"H0: OR >= 1 against H1: OR < 1 (group 1's odds are lower than group 2's odds)"}},
        {kTwoSided, kRd, std::nullopt, EquivalenceBounds{-0.2, 0.2},
         {"H0: p1 - p2 <= -0.2 or p1 - p2 >= 0.2 against H1: -0.2 < p1 - p2 < 0.2 (group 1's proportion is less "
          "than 0.2 above or below group 2's)"}},
        {kGreater, kRd, -0.1, EquivalenceBounds{-0.1, 0.15},
         {"H0: p1 - p2 <= -0.1 against H1: p1 - p2 > -0.1 (group 1's proportion is not lower than group 2's by 0.1 "
          "or more)",
          "H0: p1 - p2 <= -0.1 or p1 - p2 >= 0.15 against H1: -0.1 < p1 - p2 < 0.15 (group 1's proportion is less "
          "than 0.1 below and less than 0.15 above group 2's)"}},
        {kTwoSided, kRr, std::nullopt, EquivalenceBounds{0.8, 1.25},
         {"H0: p1/p2 <= 0.8 or p1/p2 >= 1.25 against H1: 0.8 < p1/p2 < 1.25 (group 1's proportion is between 0.8 "
          "and 1.25 times group 2's)"}},
    };
    for (const Case& c : cases) EXPECT_EQ(HypothesisLines(Of(c)), c.lines);
}

}  // namespace
}  // namespace brokval::stats
