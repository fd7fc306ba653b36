#pragma once

// The catalogue of statistics of paired proportions (two measurements of the
// same subjects), in the order of `--paired --columns all`: the same
// description as the catalogue of two independent groups (stats/methods.h),
// over a paired table.

#include "stats/method.h"
#include "stats/method_settings.h"
#include "stats/paired_difference_intervals.h"
#include "stats/paired_mcnemar.h"
#include "stats/paired_quantile.h"
#include "stats/paired_ratios.h"
#include "stats/paired_table.h"

namespace brokval::stats {

using PairedMethod = MethodOf<PairedTable>;

namespace paired_detail {

inline constexpr ValueRange kUnit{0, 1};
inline constexpr ValueRange kSignedUnit{-1, 1};
inline constexpr ValueRange kNonNegative{0, kInfinity};
// Held to 40-digit references: closed forms, root searches to the 56th
// bit and the incomplete beta function in extended precision, with z to
// extended precision so that a bound next to 0 keeps its digits.
inline constexpr Accuracy kPairedPrecision{1e-13, 0};

constexpr MethodResult Estimate(double value) { return {.estimate = value}; }
constexpr MethodResult Interval(Bounds bounds) { return {.interval = bounds}; }
constexpr MethodResult PValue(double p) { return {.p = p}; }
constexpr MethodResult RatioResult(const RatioWithInterval& ratio) {
    return {.estimate = ratio.ratio, .interval = ratio.bounds};
}
inline double Proportion(std::int64_t positive, std::int64_t total) {
    return static_cast<double>(static_cast<long double>(positive) / static_cast<long double>(total));
}

}  // namespace paired_detail

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
inline constexpr PairedMethod kPairedMethods[] = {
    {.name = "p1", .kind = ValueKind::Proportion, .range = paired_detail::kUnit,
     .accuracy = paired_detail::kPairedPrecision, .reference = "exact quotient",
     .columns = {{{"p1", Part::Estimate, "positive on the first, p1 = (n11 + n12)/n"}}},
     .compute = [](const PairedTable& t, const MethodSettings&) {
         return paired_detail::Estimate(paired_detail::Proportion(t.firstPositive(), t.total()));
     }},
    {.name = "p2", .kind = ValueKind::Proportion, .range = paired_detail::kUnit,
     .accuracy = paired_detail::kPairedPrecision, .reference = "exact quotient",
     .columns = {{{"p2", Part::Estimate, "positive on the second, p2 = (n11 + n21)/n"}}},
     .compute = [](const PairedTable& t, const MethodSettings&) {
         return paired_detail::Estimate(paired_detail::Proportion(t.secondPositive(), t.total()));
     }},
    {.name = "diff", .kind = ValueKind::Difference, .range = paired_detail::kSignedUnit,
     .accuracy = paired_detail::kPairedPrecision, .reference = "exact quotient",
     .columns = {{{"diff", Part::Estimate, "difference, p1 - p2 = (n12 - n21)/n"}}},
     .compute = [](const PairedTable& t, const MethodSettings&) {
         return paired_detail::Estimate(PairedDifference(t));
     }},
    {.name = "mcnemar", .kind = ValueKind::PValue, .range = paired_detail::kUnit,
     .accuracy = paired_detail::kPairedPrecision, .reference = "R mcnemar.test(correct = FALSE)$p.value",
     .columns = {{{"p_mcnemar", Part::P,
                   "McNemar, (n12 - n21)^2/(n12 + n21); NA if n12 + n21 = 0"}}},
     .compute = [](const PairedTable& t, const MethodSettings& settings) {
         return paired_detail::PValue(McNemarP(t, settings.alternative));
     }},
    {.name = "mcnemar_cc", .kind = ValueKind::PValue, .range = paired_detail::kUnit,
     .accuracy = paired_detail::kPairedPrecision,
     .reference = "R mcnemar.test(correct = TRUE)$p.value where n12 != n21",
     .columns = {{{"p_mcnemar_cc", Part::P, "McNemar, |n12 - n21| less 1, not below 0; NA as p_mcnemar"}}},
     .compute = [](const PairedTable& t, const MethodSettings& settings) {
         return paired_detail::PValue(McNemarCorrectedP(t, settings.alternative));
     }},
    {.name = "mcnemar_exact", .kind = ValueKind::PValue, .range = paired_detail::kUnit,
     .accuracy = paired_detail::kPairedPrecision, .reference = "R binom.test(n12, n12 + n21)$p.value",
     .columns = {{{"p_mcnemar_exact", Part::P, "exact McNemar, Bin(n12 + n21, 1/2); 1 if n12 + n21 = 0"}}},
     .compute = [](const PairedTable& t, const MethodSettings& settings) {
         return paired_detail::PValue(McNemarExactP(t, settings.alternative));
     }},
    {.name = "mcnemar_midp", .kind = ValueKind::PValue, .range = paired_detail::kUnit,
     .accuracy = paired_detail::kPairedPrecision, .reference = "Fagerland, Lydersen and Laake (2013)",
     .columns = {{{"p_mcnemar_midp", Part::P, "McNemar mid-p, exact less P(X = n12)/2; 0.5 if n12+n21 = 0"}}},
     .compute = [](const PairedTable& t, const MethodSettings& settings) {
         return paired_detail::PValue(McNemarMidP(t, settings.alternative));
     }},
    {.name = "wald", .kind = ValueKind::Difference, .range = paired_detail::kSignedUnit, .takesLevel = true,
     .accuracy = paired_detail::kPairedPrecision,
     .reference = "Fagerland, Lydersen and Laake (2014); clamped to [-1, 1]",
     .columns = {{{"wald_lo", Part::Lower, "Wald interval of p1 - p2 for pairs, lower bound"},
                  {"wald_hi", Part::Upper, "Wald interval of p1 - p2 for pairs, upper bound"}}},
     .compute = [](const PairedTable& t, const MethodSettings& settings) {
         return paired_detail::Interval(PairedWaldInterval(t, PairedZ(settings.level)));
     }},
    {.name = "tango", .kind = ValueKind::Difference, .range = paired_detail::kSignedUnit, .takesLevel = true,
     .accuracy = paired_detail::kPairedPrecision, .reference = "Tango (1998), the score equations at 40 digits",
     .columns = {{{"tango_lo", Part::Lower, "Tango score interval of p1 - p2, lower bound"},
                  {"tango_hi", Part::Upper, "Tango score interval of p1 - p2, upper bound"}}},
     .compute = [](const PairedTable& t, const MethodSettings& settings) {
         return paired_detail::Interval(TangoInterval(t, PairedZ(settings.level)));
     }},
    {.name = "newcombe", .kind = ValueKind::Difference, .range = paired_detail::kSignedUnit, .takesLevel = true,
     .accuracy = paired_detail::kPairedPrecision, .reference = "Newcombe (1998) method 10, phi corrected",
     .columns = {{{"newcombe_lo", Part::Lower, "Newcombe square-and-add interval for pairs, lower bound"},
                  {"newcombe_hi", Part::Upper, "Newcombe square-and-add interval for pairs, upper bound"}}},
     .compute = [](const PairedTable& t, const MethodSettings& settings) {
         return paired_detail::Interval(NewcombePairedInterval(t, PairedZ(settings.level)));
     }},
    {.name = "bp", .kind = ValueKind::Difference, .range = paired_detail::kSignedUnit, .takesLevel = true,
     .accuracy = paired_detail::kPairedPrecision, .reference = "Bonett and Price (2012); clamped to [-1, 1]",
     .columns = {{{"bp_lo", Part::Lower, "Bonett-Price adjusted Wald of p1 - p2, lower bound"},
                  {"bp_hi", Part::Upper, "Bonett-Price adjusted Wald of p1 - p2, upper bound"}}},
     .compute = [](const PairedTable& t, const MethodSettings& settings) {
         return paired_detail::Interval(BonettPriceDifferenceInterval(t, PairedZ(settings.level)));
     }},
    {.name = "am", .kind = ValueKind::Difference, .range = paired_detail::kSignedUnit, .takesLevel = true,
     .accuracy = paired_detail::kPairedPrecision, .reference = "Agresti and Min (2005); clamped to [-1, 1]",
     .columns = {{{"am_lo", Part::Lower, "Agresti-Min interval of p1 - p2, lower bound"},
                  {"am_hi", Part::Upper, "Agresti-Min interval of p1 - p2, upper bound"}}},
     .compute = [](const PairedTable& t, const MethodSettings& settings) {
         return paired_detail::Interval(AgrestiMinInterval(t, PairedZ(settings.level)));
     }},
    {.name = "rr", .kind = ValueKind::Ratio, .range = paired_detail::kNonNegative, .takesLevel = true,
     .accuracy = paired_detail::kPairedPrecision,
     .reference = "Bonett and Price (2006), n* = n11 + n12 + n21 as in Fagerland et al. (2017)",
     .columns = {{{"rr", Part::Estimate, "paired risk ratio p1/p2; NA if n11 + n12 + n21 = 0"},
                  {"rr_lo", Part::Lower, "paired risk ratio, Bonett-Price interval, lower bound"},
                  {"rr_hi", Part::Upper, "paired risk ratio, Bonett-Price interval, upper bound"}}},
     .compute = [](const PairedTable& t, const MethodSettings& settings) {
         return paired_detail::RatioResult(PairedRiskRatio(t, PairedZ(settings.level)));
     }},
    {.name = "or_c", .kind = ValueKind::Ratio, .range = paired_detail::kNonNegative, .takesLevel = true,
     .accuracy = paired_detail::kPairedPrecision,
     .reference = "R binom.test(n12, n12 + n21)$conf.int mapped by u/(1 - u)",
     .columns = {{{"or_c", Part::Estimate, "conditional odds ratio n12/n21; NA if n12 + n21 = 0"},
                  {"or_c_exact_lo", Part::Lower, "conditional odds ratio, exact interval, lower bound"},
                  {"or_c_exact_hi", Part::Upper, "conditional odds ratio, exact interval, upper bound"}}},
     .compute = [](const PairedTable& t, const MethodSettings& settings) {
         return paired_detail::RatioResult(ConditionalOddsRatioExact(t, settings.level));
     }},
    {.name = "or_c_midp", .kind = ValueKind::Ratio, .range = paired_detail::kNonNegative, .takesLevel = true,
     .accuracy = paired_detail::kPairedPrecision,
     .reference = "mid-p binomial bounds of n12/(n12 + n21) mapped by u/(1 - u)",
     .columns = {{{"or_c_midp_lo", Part::Lower, "conditional odds ratio, mid-p interval, lower bound"},
                  {"or_c_midp_hi", Part::Upper, "conditional odds ratio, mid-p interval, upper bound"}}},
     .compute = [](const PairedTable& t, const MethodSettings& settings) {
         return paired_detail::Interval(ConditionalOddsRatioMidP(t, settings.level));
     }},
};
#pragma GCC diagnostic pop

}  // namespace brokval::stats
