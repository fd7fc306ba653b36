#include "planning/test_level.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planning/methods.h"

namespace brokval::planning {
namespace {

struct Critical {
    long double alpha;
    Alternative alternative;
    double z;  // the double nearest the 50-digit quantile
};

TEST(TestLevelTest, CriticalValueIsTheUpperQuantileOfTheSidesAsked) {
    const std::vector<Critical> cases = {
        {0.05L, Alternative::TwoSided, 1.9599639845400543},  // 1.95996398454005423552...
        {0.05L, Alternative::Greater, 1.6448536269514726},   // 1.64485362695147271486...
        {0.05L, Alternative::Less, 1.6448536269514726},
        {0.01L, Alternative::TwoSided, 2.575829303548901},   // 2.57582930354890076098...
        {1e-10L, Alternative::TwoSided, 6.466951087240516},  // 6.46695108724051617176...
    };
    for (const Critical& c : cases) EXPECT_EQ(MakeTestLevel(c.alpha, c.alternative).z, c.z) << static_cast<double>(c.alpha);
}

TEST(TestLevelTest, AlternativesByName) {
    EXPECT_EQ(ParseAlternative("two-sided"), Alternative::TwoSided);
    EXPECT_EQ(ParseAlternative("greater"), Alternative::Greater);
    EXPECT_EQ(ParseAlternative("less"), Alternative::Less);
    EXPECT_FALSE(ParseAlternative("two.sided"));
    EXPECT_EQ(AlternativeName(Alternative::Less), "less");
}

TEST(PlanningMethodsTest, TableInOrderAndFoundByName) {
    std::vector<std::string_view> names;
    for (const PlanningMethod& method : kPlanningMethods) names.push_back(method.name);
    EXPECT_EQ(names, (std::vector<std::string_view>{"normal", "normal_cc", "arcsine", "fisher", "z_exact",
                                                     "wald", "score", "score_exact", "suissa_shuster",
                                                     "suissa_shuster_bb", "boschloo", "boschloo_bb"}));
    EXPECT_EQ(FindPlanningMethod("fisher"), &kPlanningMethods[3]);
    EXPECT_EQ(FindPlanningMethod("exact"), nullptr);
}

}  // namespace
}  // namespace brokval::planning
