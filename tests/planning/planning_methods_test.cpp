// Which planning methods `all` names: those made for the design, the ones of
// no difference for it (as before there were others), those that take a
// null for a margin or equivalence.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "planning/methods.h"

namespace brokval::planning {
namespace {

stats::Hypothesis Margin(stats::Measure measure, Alternative alternative, double null) {
    stats::Hypothesis h;
    h.measure = measure;
    h.alternative = alternative;
    h.nullValue = null;
    return h;
}

constexpr stats::Measure kRd = stats::Measure::RiskDifference;

std::vector<std::string_view> Names(const std::vector<const PlanningMethod*>& methods) {
    std::vector<std::string_view> names;
    for (const PlanningMethod* method : methods) names.push_back(method->name);
    return names;
}

TEST(PlanningMethodsTest, AllIsTheMethodsOfTheDesign) {
    stats::Hypothesis equivalence;
    equivalence.equivalence = stats::EquivalenceBounds{-0.2, 0.2};
    const std::vector<std::string_view> noDifference{"normal", "normal_cc", "arcsine", "fisher", "z_exact"};
    const std::vector<std::string_view> margin{"wald", "score", "score_exact"};
    EXPECT_EQ(Names(AllPlanningMethods()), noDifference);
    EXPECT_EQ(Names(AllPlanningMethods(MakeTestLevel(0.05L, Margin(kRd, Alternative::Greater, 0.0)))), noDifference);
    EXPECT_EQ(Names(AllPlanningMethods(MakeTestLevel(0.05L, Margin(kRd, Alternative::Greater, -0.1)))), margin);
    EXPECT_EQ(Names(AllPlanningMethods(MakeTestLevel(0.05L, equivalence))), margin);
    const TestLevel atMargin = MakeTestLevel(0.05L, Margin(stats::Measure::RiskRatio, Alternative::Less, 1.2));
    for (const PlanningMethod& method : kPlanningMethods) EXPECT_EQ(method.Plans(atMargin), method.takesNull);
}

}  // namespace
}  // namespace brokval::planning
