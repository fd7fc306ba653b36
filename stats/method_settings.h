#pragma once

#include <optional>
#include <string_view>

#include "stats/confidence_level.h"
#include "stats/measure.h"

namespace brokval::stats {

class ClopperPearsonMemo;

// The hypothesis a test is to find: the measure differs from its null value,
// is above it ("greater": p1 > p2 at the null of no difference) or below it
// ("less").
enum class Alternative { TwoSided, Greater, Less };

std::string_view AlternativeName(Alternative alternative);
// "two-sided", "greater" or "less"; nothing for any other text.
std::optional<Alternative> ParseAlternative(std::string_view text);

// The margins of an equivalence test: H0 measure <= lo or measure >= hi,
// against lo < measure < hi.
struct EquivalenceBounds {
    double lo = 0;
    double hi = 0;
};

// What the tests of a run test: the measure, its null value, the side of
// the alternative and, for the equivalence test, its margins. A run without
// any of them tests p1 = p2 two-sided.
struct Hypothesis {
    Alternative alternative = Alternative::TwoSided;
    Measure measure = Measure::RiskDifference;
    std::optional<double> nullValue;               // nothing: the measure's no-difference value
    std::optional<EquivalenceBounds> equivalence;  // nothing: no equivalence test asked for

    double NullValue() const { return nullValue.value_or(NoDifferenceValue(measure)); }
    // Whether the tests are of no difference, the only null the tests of the
    // margins alone (chi-square, Fisher, mid-p, the unconditional tests) can take.
    bool NullIsNoDifference() const { return NullValue() == NoDifferenceValue(measure); }
};

// Berger and Boos' gamma unless a run sets another.
inline constexpr double kDefaultGamma = 1e-4;

// What a run asks of every method besides the table: the level of the
// intervals and the hypothesis of the tests. One struct, so that a setting a
// method needs is a member here, not another parameter of every method.
struct MethodSettings : Hypothesis {
    ConfidenceLevel level;
    // Berger and Boos' gamma: the unconditional tests' supremum is taken
    // over the 1 - gamma confidence interval of the pooled proportion.
    double gamma = kDefaultGamma;
    // Not a setting but where the exact intervals of the single groups keep
    // the bounds they have computed, owned by the loop over rows that
    // passes it (one per thread); none: every bound is computed afresh.
    ClopperPearsonMemo* clopperPearsonMemo = nullptr;

    // A level alone is the settings of a two-sided run.
    MethodSettings(const ConfidenceLevel& level) : level(level) {}  // NOLINT(google-explicit-constructor)
    MethodSettings(const ConfidenceLevel& level, Alternative side) : level(level) { alternative = side; }
};

}  // namespace brokval::stats
