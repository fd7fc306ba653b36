#pragma once

#include <string>

namespace brokval {

// The number needed to treat from the difference d = p1 - p2, group 1 read
// as the treated and category 1 as the event to be avoided: 1/|d| is a
// number needed to treat to benefit (NNTB) when p1 < p2 and to harm (NNTH)
// when p1 > p2; ∞ at d = 0.
std::string NumberNeededToTreat(double difference, int digits);

// Its interval from the difference's: where that holds 0 the set of NNTs
// runs through ∞ (Altman 1998): "NNTB 4.2 to ∞ to NNTH 12.5"; else from the
// nearer number to the farther, "NNTH 3.1 to NNTH 17.9". NA when a bound is.
std::string NumberNeededToTreatInterval(double lo, double hi, int digits);

// The sentence: "For every 15.25 people treated as group 1 rather than as
// group 2, one more is in category 1 (NNTH)."
std::string NumberNeededToTreatSentence(double difference, int digits);

}  // namespace brokval
