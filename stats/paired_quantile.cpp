#include "stats/paired_quantile.h"

#include <boost/math/distributions/normal.hpp>
#include <boost/math/special_functions/erf.hpp>
#include <cmath>

#include "stats/boost_policy.h"

namespace brokval::stats {

long double PairedZ(const ConfidenceLevel& level) {
    // A run has one level, or a few: the last one is kept.
    static thread_local double keptLevel = -1;
    static thread_local double keptAlpha = -1;
    static thread_local long double keptZ = 0;
    if (level.level != keptLevel || level.alpha != keptAlpha) {
        if (level.level < 0.5) {
            // Below one half from the level, as alpha next to 1 has lost its
            // digits: P(|Z| <= z) = erf(z / sqrt 2) = level.
            keptZ = std::sqrt(2.0L) *
                    boost::math::erf_inv(static_cast<long double>(level.level), ExtendedQuietPolicy());
        } else {
            const boost::math::normal_distribution<long double, ExtendedQuietPolicy> normal;
            keptZ = boost::math::quantile(boost::math::complement(normal, static_cast<long double>(level.alpha) / 2));
        }
        keptLevel = level.level;
        keptAlpha = level.alpha;
    }
    return keptZ;
}

}  // namespace brokval::stats
