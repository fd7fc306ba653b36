#include "stats/paired_quantile.h"

#include <boost/math/distributions/normal.hpp>

#include "stats/boost_policy.h"

namespace brokval::stats {

long double PairedZ(const ConfidenceLevel& level) {
    // A run has one level, or a few: the last one is kept.
    static thread_local double keptAlpha = -1;
    static thread_local long double keptZ = 0;
    if (level.alpha != keptAlpha) {
        const boost::math::normal_distribution<long double, ExtendedQuietPolicy> normal;
        keptZ = boost::math::quantile(boost::math::complement(normal, static_cast<long double>(level.alpha) / 2));
        keptAlpha = level.alpha;
    }
    return keptZ;
}

}  // namespace brokval::stats
