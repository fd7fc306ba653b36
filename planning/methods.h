#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "planning/design.h"
#include "planning/exact_power.h"
#include "planning/normal_power.h"
#include "planning/test_level.h"

namespace brokval::planning {

using PowerFunction = double (*)(const Proportions&, const GroupSizes&, const TestLevel&);

// A way of computing the power of the planned comparison.
struct PlanningMethod {
    std::string_view name;       // the column stem: n1_NAME, n2_NAME, power_NAME
    std::string_view formula;    // what the power is, in one line
    std::string_view reference;  // what the value agrees with
    PowerFunction power;
    // The power of an exact test is saw-toothed in the sizes, so the sample
    // size tries every n1 from 1 upward, and the sizes are limited.
    bool exact;
};

inline constexpr std::array<PlanningMethod, 5> kPlanningMethods{{
    {"normal",
     "pooled z test (chi-square without correction), normal approximation: "
     "Phi((d - z s0)/s1) + Phi((-d - z s0)/s1), s0 pooled, s1 unpooled",
     "R power.prop.test(strict = TRUE) for n1 = n2; statsmodels power_proportions_2indep",
     NormalPower, false},
    {"normal_cc",
     "the same with Yates' continuity correction: d - c and -d - c, c = (1/n1 + 1/n2)/2",
     "Fleiss, Levin & Paik (2003) ch. 4; Fleiss, Tytun & Ury (1980)",
     NormalCorrectedPower, false},
    {"arcsine",
     "Cohen's h = 2 asin(sqrt p1) - 2 asin(sqrt p2): Phi(h k - z) + Phi(-h k - z), k = sqrt(n1 n2/(n1 + n2))",
     "R pwr::pwr.2p2n.test; Cohen (1988) ch. 6",
     ArcsinePower, false},
    {"fisher",
     "exact power of Fisher's exact test (p <= alpha), every outcome enumerated; saw-toothed in n",
     "R fisher.test on every outcome",
     FisherExactPower, true},
    {"z_exact",
     "exact power of the pooled z test (|z| >= z), every outcome enumerated; saw-toothed in n",
     "R prop.test(correct = FALSE) on every outcome",
     ZExactPower, true},
}};

const PlanningMethod* FindPlanningMethod(std::string_view name);

}  // namespace brokval::planning
