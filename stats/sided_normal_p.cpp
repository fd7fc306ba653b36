#include "stats/sided_normal_p.h"

#include <cmath>

namespace brokval::stats {

double SidedNormalP(long double statistic, Alternative alternative) {
    const long double scaled = statistic / std::sqrt(2.0L);
    switch (alternative) {
        case Alternative::Greater: return static_cast<double>(std::erfc(scaled) / 2);
        case Alternative::Less: return static_cast<double>(std::erfc(-scaled) / 2);
        case Alternative::TwoSided: break;
    }
    return static_cast<double>(std::erfc(std::fabs(scaled)));
}

}  // namespace brokval::stats
