#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "planning/design.h"
#include "planning/exact_power.h"
#include "planning/margin_power.h"
#include "planning/normal_power.h"
#include "planning/test_level.h"
#include "planning/unconditional_power.h"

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
    // Which designs it plans: only that of no difference (p1 = p2 tested),
    // or also a measure at any null value and equivalence. One that takes a
    // null is listed under `all` only for a design that has one.
    bool takesNull;
    // Whether `all` lists it; one that is not runs only when named.
    bool listedUnderAll = true;
    // For an exact method: the largest group size whose power is computed
    // (NA beyond it) and the largest n1 the sample size is searched to.
    std::int64_t largestGroup = kExactPowerLargestGroup;
    std::int64_t largestSearchedGroup = kExactSearchLargestGroup;

    bool Plans(const TestLevel& level) const { return takesNull || level.OfNoDifference(); }
};

// The largest group size the sample size of the exact unconditional tests
// is searched to: every n1 up to it builds its own rejection region.
inline constexpr std::int64_t kUnconditionalSearchLargestGroup = 500;

inline constexpr std::array<PlanningMethod, 12> kPlanningMethods{{
    {"normal", "pooled z test: Phi((d - z s0)/s1) + Phi((-d - z s0)/s1)",
     "R power.prop.test(strict = TRUE); statsmodels power_proportions_2indep", NormalPower, false, false},
    {"normal_cc", "the same, Yates-corrected: d - c, c = (1/n1 + 1/n2)/2",
     "Fleiss, Levin & Paik (2003) ch. 4; Fleiss, Tytun & Ury (1980)", NormalCorrectedPower, false, false},
    {"arcsine", "Cohen's h: Phi(h k - z) + Phi(-h k - z), k^2 = n1 n2/N", "R pwr::pwr.2p2n.test; Cohen (1988) ch. 6",
     ArcsinePower, false, false},
    {"fisher", "exact power of Fisher's test, p <= alpha; saw-toothed in n",
     "R fisher.test, every outcome summed", FisherExactPower, true, false},
    {"z_exact", "exact power of the pooled z test, |z| >= z; saw-toothed in n",
     "R prop.test(correct = FALSE), every outcome summed", ZExactPower, true, false},
    {"wald", "null V, equivalence: Phi((d - V)/s - z), s unpooled; log rr, log or",
     "Blackwelder (1982); Chow, Shao & Wang (2008) ch. 4", WaldMarginPower, false, true},
    {"score", "null V, equivalence: Phi((d - V - z s0)/s1), s0 restricted at V", "Farrington & Manning (1990)",
     ScoreMarginPower, false, true},
    {"score_exact", "null V, equivalence: exact power of p_score; saw-toothed in n",
     "the columns' z_score, every outcome summed", ScoreExactPower, true, true},
    // The exact unconditional tests cost more than the rest together, so
    // they run when named.
    {"suissa_shuster", "exact power of p_ss, p <= alpha; saw-toothed in n",
     "the columns' p_ss, every outcome summed; Suissa & Shuster (1985)", SuissaShusterPower, true, false, false,
     kUnconditionalPowerLargestGroup, kUnconditionalSearchLargestGroup},
    {"suissa_shuster_bb", "exact power of p_ss_bb (gamma 0.0001); saw-toothed in n",
     "the columns' p_ss_bb, every outcome summed; Berger & Boos (1994)", SuissaShusterBergerBoosPower, true, false,
     false, kUnconditionalPowerLargestGroup, kUnconditionalSearchLargestGroup},
    {"boschloo", "exact power of p_boschloo, p <= alpha; saw-toothed in n",
     "the columns' p_boschloo, every outcome summed; Boschloo (1970)", BoschlooPower, true, false, false,
     kUnconditionalPowerLargestGroup, kUnconditionalSearchLargestGroup},
    {"boschloo_bb", "exact power of p_boschloo_bb (gamma 0.0001); saw-toothed in n",
     "the columns' p_boschloo_bb, every outcome summed; Berger & Boos (1994)", BoschlooBergerBoosPower, true, false,
     false, kUnconditionalPowerLargestGroup, kUnconditionalSearchLargestGroup},
}};

const PlanningMethod* FindPlanningMethod(std::string_view name);

// The planning methods of `all`, in the table's order: those made for the
// design of no difference when it is one, else those that take a null;
// never those listed only when named.
std::vector<const PlanningMethod*> AllPlanningMethods(
    const TestLevel& level = MakeTestLevel(0.05L, Alternative::TwoSided));

}  // namespace brokval::planning
