#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "planning/design.h"
#include "planning/exact_power.h"
#include "planning/normal_power.h"
#include "planning/test_level.h"

namespace brokval::planning {

using PowerFunction = double (*)(const Proportions&, const GroupSizes&, const TestLevel&);

// A way of computing the power of the planned comparison.
struct PlanningMethod {
    std::string_view name;       // the column stem: n1_NAME, n2_NAME, power_NAME
    std::string_view formula;    // what the power is, in one line of --list-methods
    std::string_view reference;  // what the value agrees with
    PowerFunction power;
    // The power of an exact test is saw-toothed in the sizes, so the sample
    // size tries every n1 from 1 upward, and the sizes are limited.
    bool exact;
};

inline constexpr std::array<PlanningMethod, 5> kPlanningMethods{{
    {"normal", "pooled z test: Phi((d - z s0)/s1) + Phi((-d - z s0)/s1)",
     "R power.prop.test(strict = TRUE); statsmodels power_proportions_2indep", NormalPower, false},
    {"normal_cc", "the same, Yates-corrected: d - c, c = (1/n1 + 1/n2)/2",
     "Fleiss, Levin & Paik (2003) ch. 4; Fleiss, Tytun & Ury (1980)", NormalCorrectedPower, false},
    {"arcsine", "Cohen's h: Phi(h k - z) + Phi(-h k - z), k^2 = n1 n2/N", "R pwr::pwr.2p2n.test; Cohen (1988) ch. 6",
     ArcsinePower, false},
    {"fisher", "exact power of Fisher's test, p <= alpha; saw-toothed in n",
     "R fisher.test, every outcome summed", FisherExactPower, true},
    {"z_exact", "exact power of the pooled z test, |z| >= z; saw-toothed in n",
     "R prop.test(correct = FALSE), every outcome summed", ZExactPower, true},
}};

const PlanningMethod* FindPlanningMethod(std::string_view name);

// Every planning method, in the table's order.
std::vector<const PlanningMethod*> AllPlanningMethods();

}  // namespace brokval::planning
