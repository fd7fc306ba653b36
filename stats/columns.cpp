#include "stats/columns.h"

#include <algorithm>

#include "stats/chi_square_tests.h"
#include "stats/difference_intervals.h"
#include "stats/effect_sizes.h"
#include "stats/fisher_exact.h"
#include "stats/single_proportion.h"

namespace brokval::stats {

namespace {

enum class Family : std::uint32_t {
    Proportions, Wilson, Exact, Wald, Newcombe, AgrestiCaffo, Tests, Fisher, CohensH, RiskRatio, OddsRatio,
};

struct Entry {
    ColumnInfo info;
    Family family;
};

constexpr std::string_view kWilson1Reference = "R prop.test(X11, Xp1, conf.level = L, correct = FALSE)$conf.int";
constexpr std::string_view kWilson2Reference = "R prop.test(X12, Xp2, conf.level = L, correct = FALSE)$conf.int";
constexpr std::string_view kExact1Reference = "R binom.test(X11, Xp1, conf.level = L)$conf.int";
constexpr std::string_view kExact2Reference = "R binom.test(X12, Xp2, conf.level = L)$conf.int";
constexpr std::string_view kWaldReference = "R prop.test(c(X11, X12), c(Xp1, Xp2), conf.level = L, correct = FALSE)$conf.int";
constexpr std::string_view kNewcombeReference =
    "Newcombe (1998); statsmodels confint_proportions_2indep(method = \"newcomb\")";
constexpr std::string_view kAgrestiCaffoReference =
    "statsmodels confint_proportions_2indep(method = \"agresti-caffo\"), clamped to [-1, 1]";

constexpr std::array<Entry, kColumnCount> kCatalogue{{
    {{"p1", "proportion of group 1, p1 = X11/Xp1", "exact quotient"}, Family::Proportions},
    {{"p2", "proportion of group 2, p2 = X12/Xp2", "exact quotient"}, Family::Proportions},
    {{"diff", "difference of the proportions, p1 - p2", "exact cross difference"}, Family::Proportions},
    {{"wilson1_lo", "Wilson score interval of p1, lower bound", kWilson1Reference}, Family::Wilson},
    {{"wilson1_hi", "Wilson score interval of p1, upper bound", kWilson1Reference}, Family::Wilson},
    {{"wilson2_lo", "Wilson score interval of p2, lower bound", kWilson2Reference}, Family::Wilson},
    {{"wilson2_hi", "Wilson score interval of p2, upper bound", kWilson2Reference}, Family::Wilson},
    {{"exact1_lo", "Clopper-Pearson interval of p1, lower bound", kExact1Reference}, Family::Exact},
    {{"exact1_hi", "Clopper-Pearson interval of p1, upper bound", kExact1Reference}, Family::Exact},
    {{"exact2_lo", "Clopper-Pearson interval of p2, lower bound", kExact2Reference}, Family::Exact},
    {{"exact2_hi", "Clopper-Pearson interval of p2, upper bound", kExact2Reference}, Family::Exact},
    {{"wald_lo", "Wald interval of p1 - p2, unpooled, lower bound", kWaldReference}, Family::Wald},
    {{"wald_hi", "Wald interval of p1 - p2, unpooled, upper bound", kWaldReference}, Family::Wald},
    {{"newcombe_lo", "Newcombe hybrid score interval of p1 - p2, lower bound", kNewcombeReference},
     Family::Newcombe},
    {{"newcombe_hi", "Newcombe hybrid score interval of p1 - p2, upper bound", kNewcombeReference},
     Family::Newcombe},
    {{"ac_lo", "Agresti-Caffo interval of p1 - p2, lower bound", kAgrestiCaffoReference}, Family::AgrestiCaffo},
    {{"ac_hi", "Agresti-Caffo interval of p1 - p2, upper bound", kAgrestiCaffoReference}, Family::AgrestiCaffo},
    {{"z", "z statistic of p1 - p2 with the pooled standard error",
      "sign(diff) sqrt(R prop.test(correct = FALSE)$statistic)"},
     Family::Tests},
    {{"p_z", "two-sided p of z: chi-square test without correction", "R prop.test(correct = FALSE)$p.value"},
     Family::Tests},
    {{"p_yates", "chi-square test with Yates' correction, two-sided", "R prop.test(correct = TRUE)$p.value"},
     Family::Tests},
    {{"p_fisher", "Fisher's exact test, two-sided", "R fisher.test"}, Family::Fisher},
    {{"h", "Cohen's h, 2 asin(sqrt p1) - 2 asin(sqrt p2)", "R pwr::ES.h(p1, p2)"}, Family::CohensH},
    {{"rr", "risk ratio p1/p2", "R epitools::riskratio.wald"}, Family::RiskRatio},
    {{"rr_lo", "risk ratio, Katz log interval, lower bound", "R epitools::riskratio.wald"}, Family::RiskRatio},
    {{"rr_hi", "risk ratio, Katz log interval, upper bound", "R epitools::riskratio.wald"}, Family::RiskRatio},
    {{"or", "odds ratio X11 X22 / (X21 X12)", "R epitools::oddsratio.wald"}, Family::OddsRatio},
    {{"or_lo", "odds ratio, Woolf logit interval, lower bound", "R epitools::oddsratio.wald"}, Family::OddsRatio},
    {{"or_hi", "odds ratio, Woolf logit interval, upper bound", "R epitools::oddsratio.wald"}, Family::OddsRatio},
}};

constexpr std::array<ColumnInfo, kColumnCount> MakeInfos() {
    std::array<ColumnInfo, kColumnCount> infos{};
    for (std::size_t i = 0; i < kColumnCount; ++i) infos[i] = kCatalogue[i].info;
    return infos;
}
constexpr std::array<ColumnInfo, kColumnCount> kInfos = MakeInfos();

constexpr std::uint32_t Bit(Family family) { return 1u << static_cast<std::uint32_t>(family); }

double& At(ColumnValues& values, Column column) { return values[static_cast<std::size_t>(column)]; }

void Put(ColumnValues& values, Column lo, const Bounds& bounds) {
    At(values, lo) = bounds.lo;
    values[static_cast<std::size_t>(lo) + 1] = bounds.hi;
}

// The columns of one group: computed when it has observations, NA otherwise.
template <typename Interval>
void PutGroupIntervals(ColumnValues& values, const TwoGroups& g, Column first, Interval interval) {
    Put(values, first, g.n1 > 0 ? interval(g.x1, g.n1) : kBoundsNotAvailable);
    Put(values, static_cast<Column>(static_cast<std::size_t>(first) + 2),
        g.n2 > 0 ? interval(g.x2, g.n2) : kBoundsNotAvailable);
}

void PutFamily(Family family, const TwoGroups& g, const ConfidenceLevel& level, ColumnValues& values) {
    const double z = level.z;
    switch (family) {
        case Family::Proportions:
            At(values, Column::p1) = g.n1 > 0 ? static_cast<double>(g.x1) / static_cast<double>(g.n1) : kNotAvailable;
            At(values, Column::p2) = g.n2 > 0 ? static_cast<double>(g.x2) / static_cast<double>(g.n2) : kNotAvailable;
            At(values, Column::diff) = g.bothGroupsObserved() ? ProportionDifference(g) : kNotAvailable;
            break;
        case Family::Wilson:
            PutGroupIntervals(values, g, Column::wilson1_lo,
                              [z](std::int64_t x, std::int64_t n) { return WilsonInterval(x, n, z); });
            break;
        case Family::Exact:
            PutGroupIntervals(values, g, Column::exact1_lo,
                              [&level](std::int64_t x, std::int64_t n) { return ClopperPearsonInterval(x, n, level); });
            break;
        case Family::Wald: Put(values, Column::wald_lo, WaldDifferenceInterval(g, z)); break;
        case Family::Newcombe: Put(values, Column::newcombe_lo, NewcombeDifferenceInterval(g, z)); break;
        case Family::AgrestiCaffo: Put(values, Column::ac_lo, AgrestiCaffoDifferenceInterval(g, z)); break;
        case Family::Tests: {
            const ChiSquareTests tests = ComputeChiSquareTests(g);
            At(values, Column::z) = tests.z;
            At(values, Column::p_z) = tests.pZ;
            At(values, Column::p_yates) = tests.pYates;
            break;
        }
        case Family::Fisher: At(values, Column::p_fisher) = FisherExactTwoSided(g); break;
        case Family::CohensH: At(values, Column::h) = CohensH(g); break;
        case Family::RiskRatio: {
            const RatioWithInterval rr = RiskRatio(g, z);
            At(values, Column::rr) = rr.ratio;
            Put(values, Column::rr_lo, rr.bounds);
            break;
        }
        case Family::OddsRatio: {
            const RatioWithInterval odds = OddsRatio(g, z);
            At(values, Column::odds_ratio) = odds.ratio;
            Put(values, Column::or_lo, odds.bounds);
            break;
        }
    }
}

// The families whose every column compares the two groups.
constexpr std::uint32_t kTwoGroupFamilies = ~(Bit(Family::Proportions) | Bit(Family::Wilson) | Bit(Family::Exact));

}  // namespace

std::span<const ColumnInfo, kColumnCount> ColumnCatalogue() { return kInfos; }

std::optional<Column> FindColumn(std::string_view name) {
    const auto found =
        std::find_if(kInfos.begin(), kInfos.end(), [name](const ColumnInfo& info) { return info.name == name; });
    if (found == kInfos.end()) return std::nullopt;
    return static_cast<Column>(found - kInfos.begin());
}

void ColumnSelection::Add(Column column) {
    columns_.push_back(column);
    families_ |= Bit(kCatalogue[static_cast<std::size_t>(column)].family);
}

bool ColumnSelection::Contains(Column column) const {
    return std::find(columns_.begin(), columns_.end(), column) != columns_.end();
}

ColumnSelection ColumnSelection::All() {
    ColumnSelection all;
    for (std::size_t i = 0; i < kColumnCount; ++i) all.Add(static_cast<Column>(i));
    return all;
}

void ComputeColumns(const TwoGroups& groups, const ConfidenceLevel& level, const ColumnSelection& selection,
                    ColumnValues& values) {
    values.fill(kNotAvailable);
    std::uint32_t families = selection.families();
    if (!groups.bothGroupsObserved()) families &= ~kTwoGroupFamilies;
    for (std::uint32_t f = 0; f <= static_cast<std::uint32_t>(Family::OddsRatio); ++f)
        if (families & (1u << f)) PutFamily(static_cast<Family>(f), groups, level, values);
}

}  // namespace brokval::stats
