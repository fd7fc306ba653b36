#include "report/recommended_methods.h"

#include <algorithm>
#include <array>

namespace brokval {

namespace {

// Where they draw the line between small and moderate-to-large tables.
constexpr std::int64_t kSmallBelow = 100;

// Per measure, the intervals for every size first, then those added for
// moderate to large tables; the tests likewise.
constexpr std::array<std::string_view, 6> kForEverySize{"wilson1", "wilson2", "newcombe", "rr_koopman", "or_bp_midp",
                                                        "midp"};
constexpr std::array<std::string_view, 6> kForSmall{"jeffreys1", "jeffreys2", "ac", "rr_asinh", "ss",
                                                    "or_cornfield_midp"};
constexpr std::array<std::string_view, 7> kForModerateToLarge{"ac", "mn", "rr_asinh", "rr_mover", "rr_adjlog",
                                                              "or_mover", "or_asinh"};
constexpr std::array<std::string_view, 3> kForPairs{"tango", "bp", "mcnemar_midp"};

template <std::size_t N>
bool Holds(const std::array<std::string_view, N>& names, std::string_view method) {
    return !method.empty() && std::find(names.begin(), names.end(), method) != names.end();
}

}  // namespace

TableSize SizeOf(const stats::TwoGroups& groups) {
    return groups.total() < kSmallBelow ? TableSize::Small : TableSize::ModerateToLarge;
}

bool IsRecommended(std::string_view method, TableSize size) {
    if (Holds(kForEverySize, method)) return true;
    return size == TableSize::Small ? Holds(kForSmall, method) : Holds(kForModerateToLarge, method);
}

bool IsRecommendedForPairs(std::string_view method) { return Holds(kForPairs, method); }

std::string RecommendationLegend(TableSize size) {
    const bool small = size == TableSize::Small;
    return std::string("Marked *: recommended by Fagerland, Lydersen & Laake (2015) for ") +
           (small ? "a small table (fewer than 100 observations in all)"
                  : "a moderate to large table (100 observations or more in all)") +
           (small ? ": Wilson, Jeffreys; Newcombe, Agresti-Caffo; Koopman, inverse sinh; Baptista-Pike mid-p, "
                    "Cornfield mid-p; the mid-p and Suissa-Shuster tests."
                  : ": Wilson; Newcombe, Agresti-Caffo, Miettinen-Nurminen; Koopman, inverse sinh, MOVER-R, "
                    "adjusted log; Baptista-Pike mid-p, MOVER-R, adjusted inverse sinh; the mid-p test.");
}

std::string PairedRecommendationLegend() {
    return "Marked *: recommended by Fagerland, Lydersen & Laake (2013, 2017) for pairs: Tango's and Bonett-Price's "
           "intervals and the McNemar mid-p test.";
}

}  // namespace brokval
