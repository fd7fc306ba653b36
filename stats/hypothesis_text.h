#pragma once

#include <string>
#include <vector>

#include "stats/method_settings.h"

namespace brokval::stats {

// The hypotheses of a run in words, one line each, for a person to check
// the orientation against the design, e.g.
// "H0: p1 - p2 <= -0.1 against H1: p1 - p2 > -0.1 (group 1's proportion is
// not lower than group 2's by 0.1 or more)". The tests' line where a null
// value is given or the alternative is one-sided, the equivalence test's
// where its margins are given; nothing for a two-sided run of no difference.
std::vector<std::string> HypothesisLines(const Hypothesis& hypothesis);
// The same with the tests' line also for a two-sided run of no difference,
// for a report that states what every test tests.
std::vector<std::string> StatedHypothesisLines(const Hypothesis& hypothesis);

// A value as the shortest decimal that reads back as the same double.
std::string ShortestDecimal(double value);

}  // namespace brokval::stats
