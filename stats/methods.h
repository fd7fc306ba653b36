#pragma once

// The catalogue of statistics of two proportions: one entry per method, in
// the order of `--columns all`. Adding a method is writing its computation
// in a file of its own and one entry here; the column list, the listing, the
// rows, the fuzz checks and the tests' tolerances all read this table.

#include <span>

#include "stats/baptista_pike_interval.h"
#include "stats/chi_square_tests.h"
#include "stats/clopper_pearson_memo.h"
#include "stats/conditional_odds_ratio.h"
#include "stats/difference_intervals.h"
#include "stats/effect_sizes.h"
#include "stats/exact_score_tests.h"
#include "stats/fisher_exact.h"
#include "stats/log_ratio_intervals.h"
#include "stats/method.h"
#include "stats/method_settings.h"
#include "stats/mid_p.h"
#include "stats/mover_ratio_intervals.h"
#include "stats/recommended_tests.h"
#include "stats/one_sided_tests.h"
#include "stats/score_difference_interval.h"
#include "stats/score_odds_ratio_interval.h"
#include "stats/score_risk_ratio_interval.h"
#include "stats/score_tests.h"
#include "stats/single_proportion.h"
#include "stats/unconditional_tests.h"

namespace brokval::stats {

namespace method_detail {

inline constexpr ValueRange kUnit{0, 1};
inline constexpr ValueRange kSignedUnit{-1, 1};
inline constexpr ValueRange kNonNegative{0, kInfinity};
inline constexpr ValueRange kWholeLine{-kInfinity, kInfinity};
// Fisher's test sums many terms; against 50-digit tails it keeps 13 digits.
inline constexpr Accuracy kExactTest{1e-13, 0};
// The Clopper-Pearson bounds are beta quantiles found by root searches.
inline constexpr Accuracy kExactBounds{1e-11, 0};
// Differences of proportions cancel near 0, where only an absolute bound holds.
inline constexpr Accuracy kNearZero{1e-9, 1e-13};
// Root searches to the last bit of a double: two units in the last place.
inline constexpr Accuracy kFullPrecision{4.5e-16, 0};
// The unconditional tests' supremum is certified to 2^-43 and its sums keep
// far more; the promise leaves room for the sums' rounding.
inline constexpr Accuracy kCertifiedSupremum{1e-12, 0};
// The exact score test's supremum along a null's boundary is certified to
// 2^-42; its sums of hypergeometric and binomial masses keep about 14 digits.
inline constexpr Accuracy kCertifiedBoundarySupremum{1e-11, 0};
// A score bound of a difference also moves by up to 2^-53 of its distance
// from the estimate with the rounding of z to a double.
inline constexpr Accuracy kFullPrecisionOfDifference{4.5e-16, 0, 0x1p-53};
// A score test's p from its statistic: 13 digits; the statistic itself
// cancels to near 0 where the estimate is near the null value.
inline constexpr Accuracy kScoreTest{1e-13, 1e-13};

// Closed forms against 40-digit arithmetic, z rounded to a double.
inline constexpr Accuracy kClosedForm{1e-13, 0};
// Bounds found by root searches, and beta quantiles, against 40-digit ones.
inline constexpr Accuracy kRootFound{1e-11, 0};

inline constexpr std::string_view kWilson1Reference = "R prop.test(X11, Xp1, conf.level = L, correct = FALSE)$conf.int";
inline constexpr std::string_view kWilson2Reference = "R prop.test(X12, Xp2, conf.level = L, correct = FALSE)$conf.int";
inline constexpr std::string_view kExact1Reference = "R binom.test(X11, Xp1, conf.level = L)$conf.int";
inline constexpr std::string_view kExact2Reference = "R binom.test(X12, Xp2, conf.level = L)$conf.int";
inline constexpr std::string_view kRiskRatioScoreReference =
    "statsmodels confint_proportions_2indep(method = \"score\", compare = \"ratio\", correction = True)";
inline constexpr std::string_view kMarginReference =
    "50-digit constrained likelihood; statsmodels test_proportions_2indep(method = \"score\") for rr, or";
inline constexpr std::string_view kOddsRatioScoreReference =
    "statsmodels confint_proportions_2indep(method = \"score\", compare = \"odds-ratio\", correction = True)";

// Through the memo the row loop keeps, if any.
inline Bounds ClopperPearson(std::int64_t x, std::int64_t n, const MethodSettings& settings) {
    return settings.clopperPearsonMemo ? settings.clopperPearsonMemo->Interval(x, n, settings.level)
                                       : ClopperPearsonInterval(x, n, settings.level);
}

constexpr MethodResult Estimate(double value) { return {.estimate = value}; }
constexpr MethodResult Interval(Bounds bounds) { return {.interval = bounds}; }
constexpr MethodResult PValue(double p) { return {.p = p}; }
constexpr MethodResult RatioResult(const RatioWithInterval& ratio) {
    return {.estimate = ratio.ratio, .interval = ratio.bounds};
}

}  // namespace method_detail

// An entry names only what differs from a method's defaults; GCC 12 warns
// about every member a designated initializer leaves to its default.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
inline constexpr Method kMethods[] = {
    {.name = "p1", .kind = ValueKind::Proportion, .range = method_detail::kUnit, .needs = GroupsNeeded::Group1,
     .reference = "exact quotient",
     .columns = {{{"p1", Part::Estimate, "proportion of group 1, p1 = X11/Xp1"}}},
     .compute = [](const TwoGroups& g, const MethodSettings&) {
         return method_detail::Estimate(static_cast<double>(g.x1) / static_cast<double>(g.n1));
     }},
    {.name = "p2", .kind = ValueKind::Proportion, .range = method_detail::kUnit, .needs = GroupsNeeded::Group2,
     .reference = "exact quotient",
     .columns = {{{"p2", Part::Estimate, "proportion of group 2, p2 = X12/Xp2"}}},
     .compute = [](const TwoGroups& g, const MethodSettings&) {
         return method_detail::Estimate(static_cast<double>(g.x2) / static_cast<double>(g.n2));
     }},
    {.name = "diff", .kind = ValueKind::Difference, .measure = Measure::RiskDifference, .range = method_detail::kSignedUnit,
     .accuracy = method_detail::kNearZero, .reference = "exact cross difference",
     .columns = {{{"diff", Part::Estimate, "difference of the proportions, p1 - p2"}}},
     .compute = [](const TwoGroups& g, const MethodSettings&) {
         return method_detail::Estimate(ProportionDifference(g));
     }},
    {.name = "wilson1", .kind = ValueKind::Proportion, .range = method_detail::kUnit, .takesLevel = true,
     .needs = GroupsNeeded::Group1, .reference = method_detail::kWilson1Reference,
     .columns = {{{"wilson1_lo", Part::Lower, "Wilson score interval of p1, lower bound"},
                  {"wilson1_hi", Part::Upper, "Wilson score interval of p1, upper bound"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         return method_detail::Interval(WilsonInterval(g.x1, g.n1, settings.level.z));
     }},
    {.name = "wilson2", .kind = ValueKind::Proportion, .range = method_detail::kUnit, .takesLevel = true,
     .needs = GroupsNeeded::Group2, .reference = method_detail::kWilson2Reference,
     .columns = {{{"wilson2_lo", Part::Lower, "Wilson score interval of p2, lower bound"},
                  {"wilson2_hi", Part::Upper, "Wilson score interval of p2, upper bound"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         return method_detail::Interval(WilsonInterval(g.x2, g.n2, settings.level.z));
     }},
    {.name = "exact1", .kind = ValueKind::Proportion, .range = method_detail::kUnit, .takesLevel = true,
     .needs = GroupsNeeded::Group1, .accuracy = method_detail::kExactBounds,
     .reference = method_detail::kExact1Reference,
     .columns = {{{"exact1_lo", Part::Lower, "Clopper-Pearson interval of p1, lower bound"},
                  {"exact1_hi", Part::Upper, "Clopper-Pearson interval of p1, upper bound"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         return method_detail::Interval(method_detail::ClopperPearson(g.x1, g.n1, settings));
     }},
    {.name = "exact2", .kind = ValueKind::Proportion, .range = method_detail::kUnit, .takesLevel = true,
     .needs = GroupsNeeded::Group2, .accuracy = method_detail::kExactBounds,
     .reference = method_detail::kExact2Reference,
     .columns = {{{"exact2_lo", Part::Lower, "Clopper-Pearson interval of p2, lower bound"},
                  {"exact2_hi", Part::Upper, "Clopper-Pearson interval of p2, upper bound"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         return method_detail::Interval(method_detail::ClopperPearson(g.x2, g.n2, settings));
     }},
    {.name = "wald", .kind = ValueKind::Difference, .measure = Measure::RiskDifference, .range = method_detail::kSignedUnit, .takesLevel = true,
     .accuracy = method_detail::kNearZero,
     .reference = "R prop.test(c(X11, X12), c(Xp1, Xp2), conf.level = L, correct = FALSE)$conf.int",
     .columns = {{{"wald_lo", Part::Lower, "Wald interval of p1 - p2, unpooled, lower bound"},
                  {"wald_hi", Part::Upper, "Wald interval of p1 - p2, unpooled, upper bound"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         return method_detail::Interval(WaldDifferenceInterval(g, settings.level.z));
     }},
    {.name = "newcombe", .kind = ValueKind::Difference, .measure = Measure::RiskDifference, .range = method_detail::kSignedUnit, .takesLevel = true,
     .accuracy = method_detail::kNearZero,
     .reference = "Newcombe (1998); statsmodels confint_proportions_2indep(method = \"newcomb\")",
     .columns = {{{"newcombe_lo", Part::Lower, "Newcombe hybrid score interval of p1 - p2, lower bound"},
                  {"newcombe_hi", Part::Upper, "Newcombe hybrid score interval of p1 - p2, upper bound"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         return method_detail::Interval(NewcombeDifferenceInterval(g, settings.level.z));
     }},
    {.name = "ac", .kind = ValueKind::Difference, .measure = Measure::RiskDifference, .range = method_detail::kSignedUnit, .takesLevel = true,
     .accuracy = method_detail::kNearZero,
     .reference = "statsmodels confint_proportions_2indep(method = \"agresti-caffo\"), clamped to [-1, 1]",
     .columns = {{{"ac_lo", Part::Lower, "Agresti-Caffo interval of p1 - p2, lower bound"},
                  {"ac_hi", Part::Upper, "Agresti-Caffo interval of p1 - p2, upper bound"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         return method_detail::Interval(AgrestiCaffoDifferenceInterval(g, settings.level.z));
     }},
    {.name = "z", .kind = ValueKind::TestStatistic, .range = method_detail::kWholeLine,
     .reference = "R prop.test(correct = FALSE)",
     .columns = {{{"z", Part::Estimate, "z statistic of p1 - p2 with the pooled standard error",
                   "sign(diff) sqrt(R prop.test(correct = FALSE)$statistic)"},
                  {"p_z", Part::P, "two-sided p of z: chi-square test without correction",
                   "R prop.test(correct = FALSE)$p.value"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         const PooledZTest test = ComputePooledZTest(g);
         if (settings.alternative == Alternative::TwoSided) return MethodResult{.estimate = test.z, .p = test.pZ};
         return MethodResult{.estimate = test.z, .p = PooledZOneSidedP(g, settings.alternative)};
     }},
    {.name = "yates", .kind = ValueKind::PValue, .range = method_detail::kUnit,
     .reference = "R prop.test(correct = TRUE)$p.value",
     .columns = {{{"p_yates", Part::P, "chi-square test with Yates' correction, two-sided"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         if (settings.alternative == Alternative::TwoSided) return method_detail::PValue(YatesTestP(g));
         return method_detail::PValue(YatesOneSidedP(g, settings.alternative));
     }},
    {.name = "fisher", .kind = ValueKind::PValue, .range = method_detail::kUnit,
     .accuracy = method_detail::kExactTest, .reference = "R fisher.test",
     .columns = {{{"p_fisher", Part::P, "Fisher's exact test, two-sided"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         if (settings.alternative == Alternative::TwoSided) return method_detail::PValue(FisherExactTwoSided(g));
         return method_detail::PValue(FisherExactOneSided(g, settings.alternative));
     }},
    {.name = "h", .kind = ValueKind::EffectSize, .range = {-kPi, kPi}, .accuracy = method_detail::kNearZero,
     .reference = "R pwr::ES.h(p1, p2)",
     .columns = {{{"h", Part::Estimate, "Cohen's h, 2 asin(sqrt p1) - 2 asin(sqrt p2)"}}},
     .compute = [](const TwoGroups& g, const MethodSettings&) { return method_detail::Estimate(CohensH(g)); }},
    {.name = "rr", .kind = ValueKind::Ratio, .measure = Measure::RiskRatio, .range = method_detail::kNonNegative, .takesLevel = true,
     .reference = "R epitools::riskratio.wald",
     .columns = {{{"rr", Part::Estimate, "risk ratio p1/p2"},
                  {"rr_lo", Part::Lower, "risk ratio, Katz log interval, lower bound"},
                  {"rr_hi", Part::Upper, "risk ratio, Katz log interval, upper bound"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         return method_detail::RatioResult(RiskRatio(g, settings.level.z));
     }},
    {.name = "or", .kind = ValueKind::Ratio, .measure = Measure::OddsRatio, .range = method_detail::kNonNegative, .takesLevel = true,
     .reference = "R epitools::oddsratio.wald",
     .columns = {{{"or", Part::Estimate, "odds ratio X11 X22 / (X21 X12)"},
                  {"or_lo", Part::Lower, "odds ratio, Woolf logit interval, lower bound"},
                  {"or_hi", Part::Upper, "odds ratio, Woolf logit interval, upper bound"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         return method_detail::RatioResult(OddsRatio(g, settings.level.z));
     }},
    {.name = "mn", .kind = ValueKind::Difference, .measure = Measure::RiskDifference, .defaultInterval = true, .range = method_detail::kSignedUnit, .takesLevel = true,
     .accuracy = method_detail::kFullPrecisionOfDifference,
     .reference = "Miettinen and Nurminen (1985); Newcombe (1998) method 6",
     .columns = {{{"mn_lo", Part::Lower, "Miettinen-Nurminen interval of p1 - p2, lower bound"},
                  {"mn_hi", Part::Upper, "Miettinen-Nurminen interval of p1 - p2, upper bound"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         return method_detail::Interval(MiettinenNurminenDifferenceInterval(g, settings.level));
     }},
    {.name = "mee", .kind = ValueKind::Difference, .measure = Measure::RiskDifference, .range = method_detail::kSignedUnit, .takesLevel = true,
     .accuracy = method_detail::kFullPrecisionOfDifference,
     .reference = "Mee (1984), Farrington and Manning (1990); Newcombe (1998) method 5",
     .columns = {{{"mee_lo", Part::Lower, "Mee interval of p1 - p2, lower bound"},
                  {"mee_hi", Part::Upper, "Mee interval of p1 - p2, upper bound"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         return method_detail::Interval(MeeDifferenceInterval(g, settings.level));
     }},
    {.name = "rr_mn", .kind = ValueKind::Ratio, .measure = Measure::RiskRatio, .defaultInterval = true, .range = method_detail::kNonNegative, .takesLevel = true,
     .accuracy = method_detail::kFullPrecision, .reference = method_detail::kRiskRatioScoreReference,
     .columns = {{{"rr_mn_lo", Part::Lower, "risk ratio, Miettinen-Nurminen interval, lower bound"},
                  {"rr_mn_hi", Part::Upper, "risk ratio, Miettinen-Nurminen interval, upper bound"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         return method_detail::Interval(RiskRatioScoreInterval(g, settings.level));
     }},
    {.name = "or_mn", .kind = ValueKind::Ratio, .measure = Measure::OddsRatio, .defaultInterval = true, .range = method_detail::kNonNegative, .takesLevel = true,
     .accuracy = method_detail::kFullPrecision, .reference = method_detail::kOddsRatioScoreReference,
     .columns = {{{"or_mn_lo", Part::Lower, "odds ratio, Miettinen-Nurminen interval, lower bound"},
                  {"or_mn_hi", Part::Upper, "odds ratio, Miettinen-Nurminen interval, upper bound"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         return method_detail::Interval(OddsRatioScoreInterval(g, settings.level));
     }},
    {.name = "midp", .kind = ValueKind::PValue, .range = method_detail::kUnit,
     .accuracy = method_detail::kFullPrecision,
     .reference = "R epitools::ormidp.test(X11, X21, X12, X22)$two.sided",
     .columns = {{{"p_midp", Part::P, "conditional test, two-sided mid-p"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         if (settings.alternative == Alternative::TwoSided) return method_detail::PValue(MidPTwoSided(g));
         return method_detail::PValue(MidPOneSided(g, settings.alternative));
     }},
    {.name = "or_exact", .kind = ValueKind::Ratio, .measure = Measure::OddsRatio, .range = method_detail::kNonNegative, .takesLevel = true,
     .accuracy = method_detail::kFullPrecision,
     .reference = "R fisher.test()$estimate and $conf.int, to uniroot's tolerance",
     .columns = {{{"or_cmle", Part::Estimate, "odds ratio, conditional maximum likelihood estimate"},
                  {"or_exact_lo", Part::Lower, "odds ratio, exact conditional interval, lower bound"},
                  {"or_exact_hi", Part::Upper, "odds ratio, exact conditional interval, upper bound"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         return MethodResult{.estimate = ConditionalMleOddsRatio(g),
                             .interval = ExactConditionalOddsRatioInterval(g, settings.level)};
     }},
    {.name = "ss", .kind = ValueKind::PValue, .range = method_detail::kUnit,
     .largestGroup = kUnconditionalTestLargestGroup, .accuracy = method_detail::kCertifiedSupremum,
     .reference = "Suissa and Shuster (1985); scipy barnard_exact(pooled = True), sampled",
     .columns = {{{"p_ss", Part::P, "Suissa-Shuster exact unconditional test (pooled z)"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         return method_detail::PValue(SuissaShusterP(g, settings));
     }},
    {.name = "ss_bb", .kind = ValueKind::PValue, .range = method_detail::kUnit,
     .largestGroup = kUnconditionalTestLargestGroup, .accuracy = method_detail::kCertifiedSupremum,
     .reference = "Berger and Boos (1994); Lydersen, Fagerland and Laake (2009)",
     .columns = {{{"p_ss_bb", Part::P, "Suissa-Shuster test, Berger-Boos corrected (--gamma)"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         return method_detail::PValue(SuissaShusterBergerBoosP(g, settings));
     }},
    {.name = "boschloo", .kind = ValueKind::PValue, .range = method_detail::kUnit,
     .largestGroup = kUnconditionalTestLargestGroup, .accuracy = method_detail::kCertifiedSupremum,
     .reference = "Boschloo (1970); scipy boschloo_exact, sampled",
     .columns = {{{"p_boschloo", Part::P, "Boschloo's exact unconditional test (Fisher's p)"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         return method_detail::PValue(BoschlooP(g, settings));
     }},
    {.name = "boschloo_bb", .kind = ValueKind::PValue, .range = method_detail::kUnit,
     .largestGroup = kUnconditionalTestLargestGroup, .accuracy = method_detail::kCertifiedSupremum,
     .reference = "Berger and Boos (1994); Lydersen, Fagerland and Laake (2009)",
     .columns = {{{"p_boschloo_bb", Part::P, "Boschloo's test, Berger-Boos corrected (--gamma)"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         return method_detail::PValue(BoschlooBergerBoosP(g, settings));
     }},
    {.name = "rr_koopman", .kind = ValueKind::Ratio, .measure = Measure::RiskRatio, .range = method_detail::kNonNegative, .takesLevel = true,
     .accuracy = method_detail::kRootFound, .reference = "Koopman (1984); 40-digit root search",
     .columns = {{{"rr_koopman_lo", Part::Lower,
                   "risk ratio, Koopman score interval (rr_mn without N/(N-1)), lower bound; 0 at X11 = 0"},
                  {"rr_koopman_hi", Part::Upper, "risk ratio, Koopman score interval, upper bound; Inf at X12 = 0"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         return method_detail::Interval(KoopmanRiskRatioInterval(g, settings.level));
     }},
    {.name = "rr_adjlog", .kind = ValueKind::Ratio, .measure = Measure::RiskRatio, .range = method_detail::kNonNegative, .takesLevel = true,
     .accuracy = method_detail::kClosedForm, .reference = "Fagerland, Lydersen and Laake (2015); 40-digit closed form",
     .columns = {{{"rr_adjlog_lo", Part::Lower,
                   "risk ratio, adjusted log interval (Katz with 1/2 added to X11, X12, Xp1, Xp2), lower bound"},
                  {"rr_adjlog_hi", Part::Upper, "risk ratio, adjusted log interval, upper bound"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         return method_detail::Interval(AdjustedLogRiskRatioInterval(g, settings.level.z));
     }},
    {.name = "rr_asinh", .kind = ValueKind::Ratio, .measure = Measure::RiskRatio, .range = method_detail::kNonNegative, .takesLevel = true,
     .accuracy = method_detail::kClosedForm, .reference = "Newcombe (2001); 40-digit closed form",
     .columns = {{{"rr_asinh_lo", Part::Lower,
                   "risk ratio, inverse sinh interval, log rr - 2 asinh(z/2 Katz SE), lower bound; "
                   "0 at X11 = 0, p1 Xp2/z^2 at X12 = 0"},
                  {"rr_asinh_hi", Part::Upper,
                   "risk ratio, inverse sinh interval, upper bound; Inf at X12 = 0, z^2/(Xp1 p2) at X11 = 0"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         return method_detail::Interval(InverseSinhRiskRatioInterval(g, settings.level.z));
     }},
    {.name = "rr_mover", .kind = ValueKind::Ratio, .measure = Measure::RiskRatio, .range = method_detail::kNonNegative, .takesLevel = true,
     .accuracy = method_detail::kClosedForm, .reference = "Donner and Zou (2012); 40-digit closed form",
     .columns = {{{"rr_mover_lo", Part::Lower,
                   "risk ratio, MOVER-R interval of the Wilson intervals, lower bound; 0 at X11 = 0"},
                  {"rr_mover_hi", Part::Upper, "risk ratio, MOVER-R interval, upper bound; Inf at X12 = 0"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         return method_detail::Interval(MoverRiskRatioInterval(g, settings.level.z));
     }},
    {.name = "or_bp", .kind = ValueKind::Ratio, .measure = Measure::OddsRatio, .range = method_detail::kNonNegative, .takesLevel = true,
     .accuracy = method_detail::kRootFound,
     .reference = "Baptista and Pike (1977); 40-digit sums over every segment between the breaks",
     .columns = {{{"or_bp_lo", Part::Lower,
                   "odds ratio, Baptista-Pike exact conditional interval (tables no more probable than the "
                   "observed under r; outermost limits), lower bound"},
                  {"or_bp_hi", Part::Upper, "odds ratio, Baptista-Pike exact conditional interval, upper bound"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         return method_detail::Interval(BaptistaPikeOddsRatioInterval(g, settings.level));
     }},
    {.name = "or_bp_midp", .kind = ValueKind::Ratio, .measure = Measure::OddsRatio, .range = method_detail::kNonNegative, .takesLevel = true,
     .accuracy = method_detail::kRootFound,
     .reference = "Fagerland, Lydersen and Laake (2017); 40-digit sums over every segment between the breaks",
     .columns = {{{"or_bp_midp_lo", Part::Lower,
                   "odds ratio, Baptista-Pike mid-p interval (less half the observed table's probability), "
                   "lower bound"},
                  {"or_bp_midp_hi", Part::Upper, "odds ratio, Baptista-Pike mid-p interval, upper bound"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         return method_detail::Interval(BaptistaPikeMidPOddsRatioInterval(g, settings.level));
     }},
    {.name = "or_cornfield_midp", .kind = ValueKind::Ratio, .measure = Measure::OddsRatio, .range = method_detail::kNonNegative,
     .takesLevel = true, .accuracy = method_detail::kRootFound,
     .reference = "Fagerland, Lydersen and Laake (2017); 40-digit sums and root search",
     .columns = {{{"or_cornfield_midp_lo", Part::Lower,
                   "odds ratio, conditional mid-p interval, P(X11 > x) + P(X11 = x)/2 = alpha/2, lower bound"},
                  {"or_cornfield_midp_hi", Part::Upper,
                   "odds ratio, conditional mid-p interval, P(X11 < x) + P(X11 = x)/2 = alpha/2, upper bound"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         return method_detail::Interval(MidPConditionalOddsRatioInterval(g, settings.level));
     }},
    {.name = "or_asinh", .kind = ValueKind::Ratio, .measure = Measure::OddsRatio, .range = method_detail::kNonNegative, .takesLevel = true,
     .accuracy = method_detail::kClosedForm, .reference = "Fagerland and Newcombe (2013); 40-digit closed form",
     .columns = {{{"or_asinh_lo", Part::Lower,
                   "odds ratio, adjusted inverse sinh interval (0.45 added to each cell in the estimate, "
                   "0.25 in the SE), lower bound"},
                  {"or_asinh_hi", Part::Upper, "odds ratio, adjusted inverse sinh interval, upper bound"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         return method_detail::Interval(AdjustedInverseSinhOddsRatioInterval(g, settings.level.z));
     }},
    {.name = "or_mover", .kind = ValueKind::Ratio, .measure = Measure::OddsRatio, .range = method_detail::kNonNegative, .takesLevel = true,
     .accuracy = method_detail::kClosedForm, .reference = "Fagerland and Newcombe (2013); 40-digit closed form",
     .columns = {{{"or_mover_lo", Part::Lower,
                   "odds ratio, MOVER-R interval of the Wilson intervals turned into odds, lower bound; "
                   "the table turned half round where an odds is infinite"},
                  {"or_mover_hi", Part::Upper, "odds ratio, MOVER-R interval, upper bound; [0, Inf] at separation"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         return method_detail::Interval(MoverOddsRatioInterval(g, settings.level.z));
     }},
    {.name = "chi2_n1", .kind = ValueKind::PValue, .range = method_detail::kUnit,
     .accuracy = method_detail::kClosedForm, .reference = "Campbell (2007); 40-digit closed form",
     .columns = {{{"p_chi2_n1", Part::P,
                   "N-1 chi-square test, Pearson's times (N-1)/N; one-sided by --alternative from the signed root"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         return method_detail::PValue(ChiSquareNMinusOneP(g, settings.alternative));
     }},
    {.name = "g2", .kind = ValueKind::TestStatistic, .range = method_detail::kNonNegative,
     .accuracy = method_detail::kClosedForm, .reference = "40-digit closed form",
     .columns = {{{"g2", Part::Estimate, "likelihood-ratio statistic G^2 = 2 sum O log(O/E), a zero cell adding 0"},
                  {"p_g2", Part::P,
                   "likelihood-ratio test, chi-square with 1 df; one-sided by --alternative from the signed root"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         const LikelihoodRatioTest test = ComputeLikelihoodRatioTest(g, settings.alternative);
         return MethodResult{.estimate = test.g2, .p = test.p};
     }},
    {.name = "z_unpooled", .kind = ValueKind::TestStatistic, .range = method_detail::kWholeLine,
     .accuracy = method_detail::kClosedForm, .reference = "40-digit closed form",
     .columns = {{{"z_unpooled", Part::Estimate,
                   "z statistic of p1 - p2 with the unpooled standard error; +-Inf at complete separation"},
                  {"p_z_unpooled", Part::P, "p of z_unpooled, two-sided or one-sided by --alternative"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         const UnpooledZTest test = ComputeUnpooledZTest(g, settings.alternative);
         return MethodResult{.estimate = test.z, .p = test.p};
     }},
    {.name = "jeffreys1", .kind = ValueKind::Proportion, .range = method_detail::kUnit, .takesLevel = true,
     .needs = GroupsNeeded::Group1, .accuracy = method_detail::kRootFound,
     .reference = "R qbeta(c(1 - L, 1 + L) / 2, X11 + 1/2, Xp1 - X11 + 1/2); 40-digit quantiles",
     .columns = {{{"jeffreys1_lo", Part::Lower,
                   "Jeffreys interval of p1, beta(x + 1/2, n - x + 1/2) quantiles, lower bound; 0 at x = 0"},
                  {"jeffreys1_hi", Part::Upper, "Jeffreys interval of p1, upper bound; 1 at x = n"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         return method_detail::Interval(JeffreysInterval(g.x1, g.n1, settings.level));
     }},
    {.name = "jeffreys2", .kind = ValueKind::Proportion, .range = method_detail::kUnit, .takesLevel = true,
     .needs = GroupsNeeded::Group2, .accuracy = method_detail::kRootFound,
     .reference = "R qbeta(c(1 - L, 1 + L) / 2, X12 + 1/2, Xp2 - X12 + 1/2); 40-digit quantiles",
     .columns = {{{"jeffreys2_lo", Part::Lower,
                   "Jeffreys interval of p2, beta(x + 1/2, n - x + 1/2) quantiles, lower bound; 0 at x = 0"},
                  {"jeffreys2_hi", Part::Upper, "Jeffreys interval of p2, upper bound; 1 at x = n"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         return method_detail::Interval(JeffreysInterval(g.x2, g.n2, settings.level));
     }},
    {.name = "score", .kind = ValueKind::TestStatistic, .range = method_detail::kWholeLine,
     .accuracy = method_detail::kScoreTest, .reference = method_detail::kMarginReference,
     .columns = {{{"z_score", Part::Estimate, "score statistic at the null: rd, rr Farrington-Manning, or M-N"},
                  {"p_score", Part::P, "p of the score test at the null, on the alternative's side(s)"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         const long double z = ScoreStatistic(g, settings.measure, settings.NullValue());
         return MethodResult{.estimate = static_cast<double>(z), .p = NormalTestP(z, settings.alternative)};
     },
     .takesNull = true},
    {.name = "tost", .kind = ValueKind::PValue, .range = method_detail::kUnit,
     .accuracy = method_detail::kScoreTest, .reference = method_detail::kMarginReference,
     .columns = {{{"p_tost", Part::P, "equivalence: the larger one-sided score p at the two margins"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         return method_detail::PValue(TostScoreP(g, settings));
     },
     .takesNull = true},
    {.name = "score_exact", .kind = ValueKind::PValue, .range = method_detail::kUnit,
     .largestGroup = kExactScoreLargestGroup, .accuracy = method_detail::kCertifiedBoundarySupremum,
     .reference = "Chan (1998); 40-digit sums of exact rational coefficients, maximised between every critical point",
     .columns = {{{"p_score_exact", Part::P,
                   "exact unconditional score test at the null (z_score's order; sup over the null's boundary)"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         return method_detail::PValue(ExactScoreTestP(g, settings));
     },
     .takesNull = true},
    {.name = "tost_exact", .kind = ValueKind::PValue, .range = method_detail::kUnit,
     .largestGroup = kExactScoreLargestGroup, .accuracy = method_detail::kCertifiedBoundarySupremum,
     .reference = "Chan (1998); 40-digit sums of exact rational coefficients, maximised between every critical point",
     .columns = {{{"p_tost_exact", Part::P, "equivalence: the larger one-sided exact score p at the two margins"}}},
     .compute = [](const TwoGroups& g, const MethodSettings& settings) {
         return method_detail::PValue(ExactTostScoreP(g, settings));
     },
     .takesNull = true},
};
#pragma GCC diagnostic pop

inline constexpr std::size_t kMethodCount = std::size(kMethods);

}  // namespace brokval::stats
