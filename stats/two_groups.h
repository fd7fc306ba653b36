#pragma once

#include <cstdint>
#include <limits>

namespace brokval::stats {

// The category-1 counts and the totals of two groups. Each count fits in 31
// bits, so every product of two of them fits in 62 bits and the table total
// in 33: the cross products below are exact in 64-bit integers.
struct TwoGroups {
    std::int64_t x1 = 0;
    std::int64_t n1 = 0;
    std::int64_t x2 = 0;
    std::int64_t n2 = 0;

    std::int64_t total() const { return n1 + n2; }
    std::int64_t category1() const { return x1 + x2; }
    std::int64_t category2() const { return total() - category1(); }
    // x1 n2 - x2 n1: (p1 - p2) n1 n2 without cancellation.
    std::int64_t crossDifference() const { return x1 * n2 - x2 * n1; }
    bool bothGroupsObserved() const { return n1 > 0 && n2 > 0; }
};

// An interval's two bounds.
struct Bounds {
    double lo = 0;
    double hi = 0;
};

// A value that is undefined for the table (a group without observations, a
// ratio of two zeros). Written as NA.
inline constexpr double kNotAvailable = std::numeric_limits<double>::quiet_NaN();
inline constexpr Bounds kBoundsNotAvailable{kNotAvailable, kNotAvailable};

}  // namespace brokval::stats
