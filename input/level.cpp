#include "input/level.h"

#include <cfloat>
#include <charconv>
#include <optional>

#include "input/decimal.h"
#include "input/quoted.h"

namespace brokval::input {

namespace {

// An exact decimal text rounded once; 0 beyond the type's range.
template <typename Number>
Number Rounded(const std::string& decimal) {
    Number value = 0;
    std::from_chars(decimal.data(), decimal.data() + decimal.size(), value, std::chars_format::general);
    return value;
}

// Which of the two the text gives.
enum class Written { Level, Alpha };

// The exact alpha (as `value`) and level (as `complement`) of a text, both
// strictly inside (0, 1), alpha at least the smallest alpha.
ReadResult<UnitDecimal, LevelProblem> ExactLevel(std::string_view text, Written written) {
    const std::optional<Decimal> decimal = ReadDecimal(text);
    std::optional<UnitDecimal> unit = decimal ? WithComplement(*decimal) : std::nullopt;
    const bool confidence = written == Written::Level;
    if (!unit)
        return LevelProblem{LevelError::NotBetweenZeroAndOne,
                            std::string(confidence ? "invalid level " : "invalid alpha ") + Quoted(text) +
                                ": a number strictly between 0 and 1, like " + (confidence ? "0.95" : "0.05")};
    if (confidence) std::swap(unit->value, unit->complement);  // now: value = alpha, complement = level
    // The one limit, on alpha as a double: the smallest normal double, which
    // kSmallestAlphaText writes out.
    if (Rounded<double>(unit->value) < DBL_MIN)
        return LevelProblem{LevelError::TooCloseToOne,
                            confidence ? "level " + Quoted(text) + " is too close to 1: 1 - L must be at least " +
                                        std::string(kSmallestAlphaText)
                                  : "alpha " + Quoted(text) + " is too small: it must be at least " +
                                        std::string(kSmallestAlphaText)};
    return *std::move(unit);
}

}  // namespace

ReadResult<stats::ConfidenceLevel, LevelProblem> ReadConfidenceLevel(std::string_view text) {
    ReadResult<UnitDecimal, LevelProblem> exact = ExactLevel(text, Written::Level);
    if (!exact) return exact.error();
    return stats::ConfidenceLevelOfDecimals(exact->complement, exact->value);
}

ReadResult<long double, LevelProblem> ReadSignificanceLevel(std::string_view text) {
    ReadResult<UnitDecimal, LevelProblem> exact = ExactLevel(text, Written::Alpha);
    if (!exact) return exact.error();
    return Rounded<long double>(exact->value);
}

}  // namespace brokval::input
