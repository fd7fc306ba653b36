#include "pooling/stratum_table.h"

namespace brokval::pooling {

StratumTable TableOf(const stats::TwoGroups& g) {
    // Counts below 2^31 are exact in long double, and so are their sums.
    return {static_cast<long double>(g.x1), static_cast<long double>(g.n1 - g.x1),
            static_cast<long double>(g.x2), static_cast<long double>(g.n2 - g.x2)};
}

}  // namespace brokval::pooling
