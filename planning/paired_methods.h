#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "planning/paired_design.h"
#include "planning/paired_power.h"
#include "planning/test_level.h"

namespace brokval::planning {

using PairedPowerFunction = double (*)(const DiscordantProbabilities&, std::int64_t pairs, const TestLevel&);

// A way of computing the power of the planned paired comparison; the
// paired counterpart of PlanningMethod.
struct PairedPlanningMethod {
    std::string_view name;       // the column stem: n_NAME, power_NAME
    std::string_view formula;    // what the power is, in one line of --list-methods --paired
    std::string_view reference;  // what the value agrees with
    PairedPowerFunction power;
    // The power of an exact test is saw-toothed in n, so the sample size
    // tries every n from 1 upward, to a limit.
    bool exact;
    McNemarTest test;  // for an exact method
};

inline constexpr std::array<PairedPlanningMethod, 3> kPairedPlanningMethods{{
    {"mcnemar", "Connor: Phi((|d| sqrt(n) - z sqrt(s))/sqrt(s - d^2)), d = p12 - p21, s = p12 + p21",
     "Connor (1987), the normal power of McNemar's test", McNemarNormalPower, false, McNemarTest::Exact},
    {"mcnemar_exact", "exact power of McNemar's exact test, p <= alpha; saw-toothed in n",
     "R binom.test(n12, n12 + n21), every outcome summed", McNemarExactPower, true, McNemarTest::Exact},
    {"mcnemar_midp", "exact power of McNemar's mid-p test, mid-p <= alpha; saw-toothed in n",
     "Fagerland, Lydersen and Laake (2013), every outcome summed", McNemarMidPPower, true, McNemarTest::MidP},
}};

const PairedPlanningMethod* FindPairedPlanningMethod(std::string_view name);
std::vector<const PairedPlanningMethod*> AllPairedPlanningMethods();

}  // namespace brokval::planning
