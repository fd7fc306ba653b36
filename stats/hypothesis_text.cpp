#include "stats/hypothesis_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace brokval::stats {

namespace {

std::string_view Symbol(Measure measure) {
    constexpr std::array<std::string_view, 3> symbols{"p1 - p2", "p1/p2", "OR"};
    return symbols[static_cast<std::size_t>(measure)];
}

// What is compared: the proportions, or the odds for the odds ratio.
std::string_view Compared(Measure measure) {
    return measure == Measure::OddsRatio ? "group 1's odds are" : "group 1's proportion is";
}
std::string_view ComparedWith(Measure measure) {
    return measure == Measure::OddsRatio ? "group 2's odds" : "group 2's";
}

std::string Relation(std::string_view symbol, std::string_view op, double value) {
    return std::string(symbol) + ' ' + std::string(op) + ' ' + ShortestDecimal(value);
}

// The alternative in words. For the difference a margin is a distance
// ("by 0.1 or more"), for the ratios a factor ("0.8 times").
std::string InWords(Measure measure, Alternative alternative, double v) {
    const std::string subject(Compared(measure));
    const std::string other(ComparedWith(measure));
    const bool atNoDifference = v == NoDifferenceValue(measure);
    if (atNoDifference) {
        switch (alternative) {
            case Alternative::Greater: return subject + " higher than " + other;
            case Alternative::Less: return subject + " lower than " + other;
            case Alternative::TwoSided: break;
        }
        return subject + " not the same as " + other;
    }
    if (IsRatio(measure)) {
        const std::string times = ShortestDecimal(v) + " times " + other;
        switch (alternative) {
            case Alternative::Greater: return subject + " more than " + times;
            case Alternative::Less: return subject + " less than " + times;
            case Alternative::TwoSided: break;
        }
        return subject + " not " + times;
    }
    const std::string by = ShortestDecimal(std::fabs(v));
    switch (alternative) {
        case Alternative::Greater:
            return v < 0 ? subject + " not lower than " + other + " by " + by + " or more"
                         : subject + " higher than " + other + " by more than " + by;
        case Alternative::Less:
            return v > 0 ? subject + " not higher than " + other + " by " + by + " or more"
                         : subject + " lower than " + other + " by more than " + by;
        case Alternative::TwoSided: break;
    }
    return subject + (v > 0 ? " not higher than " : " not lower than ") + other + " by exactly " + by;
}

std::string TestsLine(const Hypothesis& h) {
    const std::string_view symbol = Symbol(h.measure);
    const double v = h.NullValue();
    std::string null;
    std::string alternative;
    switch (h.alternative) {
        case Alternative::Greater:
            null = Relation(symbol, "<=", v);
            alternative = Relation(symbol, ">", v);
            break;
        case Alternative::Less:
            null = Relation(symbol, ">=", v);
            alternative = Relation(symbol, "<", v);
            break;
        case Alternative::TwoSided:
            null = Relation(symbol, "=", v);
            alternative = Relation(symbol, "!=", v);
            break;
    }
    return "H0: " + null + " against H1: " + alternative + " (" + InWords(h.measure, h.alternative, v) + ")";
}

std::string EquivalenceLine(Measure measure, const EquivalenceBounds& bounds) {
    const std::string symbol(Symbol(measure));
    const std::string lo = ShortestDecimal(bounds.lo);
    const std::string hi = ShortestDecimal(bounds.hi);
    std::string words(Compared(measure));
    if (IsRatio(measure)) {
        words += " between " + lo + " and " + hi + " times " + std::string(ComparedWith(measure));
    } else if (-bounds.lo == bounds.hi) {
        words += " less than " + hi + " above or below " + std::string(ComparedWith(measure));
    } else {
        words += " less than " + ShortestDecimal(-bounds.lo) + " below and less than " + hi + " above " +
                 std::string(ComparedWith(measure));
    }
    return "H0: " + symbol + " <= " + lo + " or " + symbol + " >= " + hi + " against H1: " + lo + " < " + symbol +
           " < " + hi + " (" + words + ")";
}

}  // namespace

std::string ShortestDecimal(double value) {
    std::array<char, 32> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? std::string(text.data(), end) : std::string("NA");
}

std::vector<std::string> HypothesisLines(const Hypothesis& hypothesis) {
    std::vector<std::string> lines;
    if (hypothesis.nullValue || hypothesis.alternative != Alternative::TwoSided) lines.push_back(TestsLine(hypothesis));
    if (hypothesis.equivalence) lines.push_back(EquivalenceLine(hypothesis.measure, *hypothesis.equivalence));
    return lines;
}

std::vector<std::string> StatedHypothesisLines(const Hypothesis& hypothesis) {
    std::vector<std::string> lines{TestsLine(hypothesis)};
    if (hypothesis.equivalence) lines.push_back(EquivalenceLine(hypothesis.measure, *hypothesis.equivalence));
    return lines;
}

}  // namespace brokval::stats
