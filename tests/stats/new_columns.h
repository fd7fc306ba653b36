#pragma once

// The score and conditional statistics by their column names, for tests
// that go through reference tables.
#include <array>
#include <string_view>

#include "stats/conditional_odds_ratio.h"
#include "stats/mid_p.h"
#include "stats/score_difference_interval.h"
#include "stats/score_odds_ratio_interval.h"
#include "stats/score_risk_ratio_interval.h"

namespace brokval::stats::testing {

using Statistic = double (*)(const TwoGroups&, const ConfidenceLevel&);

struct NamedStatistic {
    std::string_view name;
    Statistic value;
};

inline constexpr std::array<NamedStatistic, 12> kScoreAndConditionalColumns{{
    {"mn_lo", [](const TwoGroups& g, const ConfidenceLevel& l) { return MiettinenNurminenDifferenceInterval(g, l).lo; }},
    {"mn_hi", [](const TwoGroups& g, const ConfidenceLevel& l) { return MiettinenNurminenDifferenceInterval(g, l).hi; }},
    {"mee_lo", [](const TwoGroups& g, const ConfidenceLevel& l) { return MeeDifferenceInterval(g, l).lo; }},
    {"mee_hi", [](const TwoGroups& g, const ConfidenceLevel& l) { return MeeDifferenceInterval(g, l).hi; }},
    {"rr_mn_lo", [](const TwoGroups& g, const ConfidenceLevel& l) { return RiskRatioScoreInterval(g, l).lo; }},
    {"rr_mn_hi", [](const TwoGroups& g, const ConfidenceLevel& l) { return RiskRatioScoreInterval(g, l).hi; }},
    {"or_mn_lo", [](const TwoGroups& g, const ConfidenceLevel& l) { return OddsRatioScoreInterval(g, l).lo; }},
    {"or_mn_hi", [](const TwoGroups& g, const ConfidenceLevel& l) { return OddsRatioScoreInterval(g, l).hi; }},
    {"p_midp", [](const TwoGroups& g, const ConfidenceLevel&) { return MidPTwoSided(g); }},
    {"or_cmle", [](const TwoGroups& g, const ConfidenceLevel&) { return ConditionalMleOddsRatio(g); }},
    {"or_exact_lo",
     [](const TwoGroups& g, const ConfidenceLevel& l) { return ExactConditionalOddsRatioInterval(g, l).lo; }},
    {"or_exact_hi",
     [](const TwoGroups& g, const ConfidenceLevel& l) { return ExactConditionalOddsRatioInterval(g, l).hi; }},
}};

inline Statistic StatisticNamed(std::string_view name) {
    for (const NamedStatistic& s : kScoreAndConditionalColumns)
        if (s.name == name) return s.value;
    return nullptr;
}

}  // namespace brokval::stats::testing
