#pragma once

#include <optional>
#include <string_view>

#include "stats/confidence_level.h"

namespace brokval::stats {

class ClopperPearsonMemo;

// The hypothesis a test is to find: p1 differs from p2, p1 > p2 ("greater")
// or p1 < p2 ("less").
enum class Alternative { TwoSided, Greater, Less };

std::string_view AlternativeName(Alternative alternative);
// "two-sided", "greater" or "less"; nothing for any other text.
std::optional<Alternative> ParseAlternative(std::string_view text);

// What a run asks of every method besides the table: the level of the
// intervals and the side of the tests. One struct, so that a setting a
// method needs is a member here, not another parameter of every method.
struct MethodSettings {
    ConfidenceLevel level;
    Alternative alternative = Alternative::TwoSided;
    // Berger and Boos' gamma: the unconditional tests' supremum is taken
    // over the 1 - gamma confidence interval of the pooled proportion.
    double gamma = 1e-4;
    // Not a setting but where the exact intervals of the single groups keep
    // the bounds they have computed, owned by the loop over rows that
    // passes it (one per thread); none: every bound is computed afresh.
    ClopperPearsonMemo* clopperPearsonMemo = nullptr;

    // A level alone is the settings of a two-sided run.
    MethodSettings(const ConfidenceLevel& level) : level(level) {}  // NOLINT(google-explicit-constructor)
    MethodSettings(const ConfidenceLevel& level, Alternative alternative) : level(level), alternative(alternative) {}
};

}  // namespace brokval::stats
