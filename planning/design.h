#pragma once

#include <cstdint>

namespace brokval::planning {

// The true proportions the study is planned for, each in [0, 1].
struct Proportions {
    double p1 = 0;
    double p2 = 0;
};

// The planned group sizes, each from 1 to kLargestGroupSize.
struct GroupSizes {
    std::int64_t n1 = 0;
    std::int64_t n2 = 0;
};

// The largest count Brokval takes, 2^31 - 1.
inline constexpr std::int64_t kLargestGroupSize = 2147483647;

}  // namespace brokval::planning
