#include "stats/mid_p.h"

#include <algorithm>

#include "stats/conditional_distribution.h"

namespace brokval::stats {

double MidPTwoSided(const TwoGroups& g) {
    if (!g.bothGroupsObserved()) return kNotAvailable;
    const SidesOfObserved sides = SumCentralSides(g);
    if (sides.belowOverwhelms || sides.aboveOverwhelms) return 0.0;
    const long double smallerTail = std::min(sides.below, sides.above) + 0.5L;
    return static_cast<double>(std::min(1.0L, 2 * smallerTail / sides.total()));
}

}  // namespace brokval::stats
