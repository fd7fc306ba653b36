#include "stats/clopper_pearson_memo.h"

#include <bit>

#include "stats/single_proportion.h"

namespace brokval::stats {

Bounds ClopperPearsonMemo::Interval(std::int64_t x, std::int64_t n, const ConfidenceLevel& level) {
    const auto place = static_cast<std::size_t>(
        (static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15u ^ static_cast<std::uint64_t>(n) * 0xC2B2AE3D27D4EB4Fu ^
         std::bit_cast<std::uint64_t>(level.alpha)) >>
        52);
    Kept& entry = kept_[place];
    if (entry.x != x || entry.n != n || entry.alpha != level.alpha)
        entry = {x, n, level.alpha, ClopperPearsonInterval(x, n, level)};
    return entry.bounds;
}

}  // namespace brokval::stats
