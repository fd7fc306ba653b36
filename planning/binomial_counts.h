#pragma once

#include <cstdint>
#include <vector>

namespace brokval::planning {

// The counts of one group with their Binomial(n, p) probabilities, from the
// most probable count outwards by the ratio of neighbouring terms until they
// are below `negligible`.
struct BinomialCounts {
    std::vector<long double> probability;  // by count; 0 outside [lo, hi]
    std::int64_t lo = 0;
    std::int64_t hi = 0;

    BinomialCounts(std::int64_t n, double p, long double negligible);
};

}  // namespace brokval::planning
