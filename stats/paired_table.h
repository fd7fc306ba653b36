#pragma once

#include <cstdint>

#include "stats/method.h"
#include "stats/two_groups.h"

namespace brokval::stats {

// Two measurements of the same subjects: the pairs positive on both, on the
// first only, on the second only, on neither. Each count fits in 31 bits,
// so every product of two counts is exact in 64-bit integers.
struct PairedTable {
    std::int64_t n11 = 0;
    std::int64_t n12 = 0;
    std::int64_t n21 = 0;
    std::int64_t n22 = 0;

    std::int64_t total() const { return n11 + n12 + n21 + n22; }
    // The pairs whose measurements disagree; only they tell p1 from p2.
    std::int64_t discordant() const { return n12 + n21; }
    std::int64_t firstPositive() const { return n11 + n12; }
    std::int64_t secondPositive() const { return n11 + n21; }
};

// Every paired method needs at least one pair; the groups of two
// independent samples do not apply to pairs.
constexpr bool HasObservations(const PairedTable& table, GroupsNeeded) {
    return table.n11 + table.n12 + table.n21 + table.n22 > 0;
}
// What a method's size limit is held against: the pairs.
constexpr std::int64_t LargestGroupOf(const PairedTable& table) {
    return table.n11 + table.n12 + table.n21 + table.n22;
}

}  // namespace brokval::stats
