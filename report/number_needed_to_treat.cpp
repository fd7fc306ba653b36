#include "report/number_needed_to_treat.h"

#include <cmath>

#include "report/reading_number.h"

namespace brokval {

namespace {

// One end of the set of NNTs: the bound d of the difference as a number.
std::string End(double d, int digits) {
    if (d == 0) return "∞";
    return std::string(d < 0 ? "NNTB " : "NNTH ") + ReadingNumber(1 / std::fabs(d), digits);
}

}  // namespace

std::string NumberNeededToTreat(double difference, int digits) {
    if (std::isnan(difference)) return "NA";
    return End(difference, digits);
}

std::string NumberNeededToTreatInterval(double lo, double hi, int digits) {
    if (std::isnan(lo) || std::isnan(hi)) return "NA";
    // The number farther from 0 of a bound gives the nearer NNT.
    if (lo < 0 && hi > 0) return End(lo, digits) + " to ∞ to " + End(hi, digits);
    if (hi <= 0) return hi == 0 ? End(lo, digits) + " to ∞" : End(lo, digits) + " to " + End(hi, digits);
    return lo == 0 ? End(hi, digits) + " to ∞" : End(hi, digits) + " to " + End(lo, digits);
}

std::string NumberNeededToTreatSentence(double difference, int digits) {
    if (std::isnan(difference)) return "";
    if (difference == 0) return "Both groups have the same proportion in category 1: no number needed to treat.";
    return "For every " + ReadingNumber(1 / std::fabs(difference), digits) +
           " people treated as group 1 rather than as group 2, one " + (difference > 0 ? "more" : "fewer") +
           " is in category 1 (" + (difference > 0 ? "NNTH" : "NNTB") + ").";
}

}  // namespace brokval
