#include "stats/exact_score_tests.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "stats/binomial_log_density.h"
#include "stats/hypergeometric_log_density.h"
#include "stats/rational_bernstein_supremum.h"
#include "stats/score_tests.h"

namespace brokval::stats {

namespace {

// Statistics that agree to this share of their size (at least of 1) are
// ties: the score statistic is computed to far better, and two outcomes whose
// statistics are equal by symmetry must both count.
constexpr long double kTieTolerance = 1e-12L;

using Grid = std::vector<std::vector<long double>>;

// Which outcomes (y1, y2) are at least as extreme as the observed, row y1 by row.
std::vector<std::vector<char>> RejectionRegion(const TwoGroups& g, Measure measure, long double v,
                                              Alternative alternative) {
    const auto statistic = [&](std::int64_t y1, std::int64_t y2) {
        const long double z = ScoreStatistic(TwoGroups{y1, g.n1, y2, g.n2}, measure, v);
        return std::isnan(z) ? 0.0L : z;
    };
    const long double observed = statistic(g.x1, g.x2);
    const long double tie = kTieTolerance * std::max(1.0L, std::fabs(observed));
    std::vector<std::vector<char>> region(static_cast<std::size_t>(g.n1 + 1),
                                          std::vector<char>(static_cast<std::size_t>(g.n2 + 1)));
    for (std::int64_t y1 = 0; y1 <= g.n1; ++y1)
        for (std::int64_t y2 = 0; y2 <= g.n2; ++y2) {
            const long double z = statistic(y1, y2);
            bool extreme = false;
            switch (alternative) {
                case Alternative::Greater: extreme = z >= observed - tie; break;
                case Alternative::Less: extreme = z <= observed + tie; break;
                case Alternative::TwoSided: extreme = std::fabs(z) >= std::fabs(observed) - tie; break;
            }
            region[y1][y2] = extreme;
        }
    return region;
}

// A proportion with its complement, each to its own relative precision.
struct Chance {
    long double p = 0;
    long double q = 1;
};

// Bin(y; n, c) for y = 0 .. n.
std::vector<long double> BinomialMasses(std::int64_t n, Chance c) {
    std::vector<long double> masses(static_cast<std::size_t>(n + 1));
    for (std::int64_t y = 0; y <= n; ++y) {
        if (c.p == 0) masses[y] = y == 0 ? 1 : 0;
        else if (c.q == 0) masses[y] = y == n ? 1 : 0;
        else masses[y] = std::exp(LogBinomialProbability(y, n, c.p, c.q));
    }
    return masses;
}

// The first and last index of masses that are not 0 (a binomial's masses are
// not 0 between them).
std::pair<std::size_t, std::size_t> NonZeroRange(const std::vector<long double>& masses) {
    std::size_t first = 0;
    while (first + 1 < masses.size() && masses[first] == 0) ++first;
    std::size_t last = masses.size() - 1;
    while (last > first && masses[last] == 0) --last;
    return {first, last};
}

// A group's binomial law along a boundary where its proportion is linear in
// u, `atStart` at u = 0 and `atEnd` at u = 1, in Bernstein form: row j is the
// law of Bin(j, atEnd) + Bin(n - j, atStart), the coefficient of
// B_{n,j}(u) in Bin(y; n, p(u)).
Grid LinearBoundaryLaw(std::int64_t n, Chance atStart, Chance atEnd) {
    Grid law(static_cast<std::size_t>(n + 1));
    for (std::int64_t j = 0; j <= n; ++j) {
        const std::vector<long double> fromEnd = BinomialMasses(j, atEnd);
        const std::vector<long double> fromStart = BinomialMasses(n - j, atStart);
        std::vector<long double>& row = law[j];
        row.assign(static_cast<std::size_t>(n + 1), 0.0L);
        // At an end of 0 or 1 one of the two is a single point: only the
        // masses that are not 0 are convolved.
        const auto [endFirst, endLast] = NonZeroRange(fromEnd);
        const auto [startFirst, startLast] = NonZeroRange(fromStart);
        for (std::size_t a = endFirst; a <= endLast; ++a)
            for (std::size_t b = startFirst; b <= startLast; ++b) row[a + b] += fromEnd[a] * fromStart[b];
    }
    return law;
}

struct LinearBoundary {
    Chance p1Start, p1End, p2Start, p2End;
};

LinearBoundary BoundaryOf(Measure measure, long double v) {
    if (measure == Measure::RiskRatio) {
        if (v <= 1) return {{0, 1}, {v, 1 - v}, {0, 1}, {1, 0}};
        return {{0, 1}, {1, 0}, {0, 1}, {1 / v, (v - 1) / v}};
    }
    if (v >= 0) return {{v, 1 - v}, {1, 0}, {0, 1}, {1 - v, v}};
    return {{0, 1}, {1 + v, -v}, {-v, 1 + v}, {1, 0}};
}

// rd and rr: sum over the region of the two groups' Bernstein forms,
// multiplied, b_k = sum_i H(i | k) M[i][k - i], H the central
// hypergeometric law of the degree elevation to N.
BoundaryForm LinearForm(const TwoGroups& g, const std::vector<std::vector<char>>& region, Measure measure,
                        long double v) {
    const LinearBoundary boundary = BoundaryOf(measure, v);
    const Grid law1 = LinearBoundaryLaw(g.n1, boundary.p1Start, boundary.p1End);
    const Grid law2 = LinearBoundaryLaw(g.n2, boundary.p2Start, boundary.p2End);
    const auto n1 = static_cast<std::size_t>(g.n1);
    const auto n2 = static_cast<std::size_t>(g.n2);
    // inRow[y1][j]: the share of group 2's law at j inside the region's row
    // y1. A row is mostly one or two runs from an end (small or large y2),
    // summed from the cumulated masses at that end; other runs term by term.
    // Every sum is of masses, none a difference, so small shares keep their digits.
    Grid fromBelow(n2 + 1, std::vector<long double>(n2 + 1));
    Grid fromAbove(n2 + 1, std::vector<long double>(n2 + 1));
    for (std::size_t j = 0; j <= n2; ++j) {
        long double sum = 0;
        for (std::size_t y2 = 0; y2 <= n2; ++y2) fromBelow[j][y2] = sum += law2[j][y2];
        sum = 0;
        for (std::size_t y2 = n2 + 1; y2-- > 0;) fromAbove[j][y2] = sum += law2[j][y2];
    }
    Grid inRow(n1 + 1, std::vector<long double>(n2 + 1, 0.0L));
    for (std::size_t y1 = 0; y1 <= n1; ++y1)
        for (std::size_t first = 0; first <= n2;) {
            if (!region[y1][first]) {
                ++first;
                continue;
            }
            std::size_t last = first;
            while (last < n2 && region[y1][last + 1]) ++last;
            for (std::size_t j = 0; j <= n2; ++j) {
                long double share = 0;
                if (first == 0) share = fromBelow[j][last];
                else if (last == n2) share = fromAbove[j][first];
                else
                    for (std::size_t y2 = first; y2 <= last; ++y2) share += law2[j][y2];
                inRow[y1][j] += share;
            }
            first = last + 1;
        }
    Grid m(n1 + 1, std::vector<long double>(n2 + 1, 0.0L));
    for (std::size_t i = 0; i <= n1; ++i)
        for (std::size_t y1 = 0; y1 <= n1; ++y1) {
            const long double weight = law1[i][y1];
            if (weight == 0) continue;
            for (std::size_t j = 0; j <= n2; ++j) m[i][j] += weight * inRow[y1][j];
        }
    BoundaryForm form;
    const std::int64_t total = g.total();
    form.values.resize(static_cast<std::size_t>(total + 1));
    for (std::int64_t k = 0; k <= total; ++k) {
        const HypergeometricLogDensity elevation({g.n1, g.n2, k});
        long double sum = 0;
        for (std::int64_t i = std::max<std::int64_t>(0, k - g.n2); i <= std::min(g.n1, k); ++i)
            sum += std::exp(elevation(i)) * m[i][k - i];
        form.values[k] = std::min(1.0L, sum);
    }
    return form;
}

// or: within margin s the outcomes have Fisher's noncentral hypergeometric
// law with odds ratio V, b_s is the region's mass in it, and the weights are
// rho^s E[V^J | s] (J central hypergeometric), relative to the largest.
BoundaryForm OddsRatioForm(const TwoGroups& g, const std::vector<std::vector<char>>& region, long double v) {
    const std::int64_t total = g.total();
    const long double logV = std::log(v);
    const long double logRho = -logV * g.n1 / total;
    BoundaryForm form;
    form.values.resize(static_cast<std::size_t>(total + 1));
    std::vector<long double> logWeights(static_cast<std::size_t>(total + 1));
    std::vector<long double> logTerms(static_cast<std::size_t>(g.n1 + 1));
    for (std::int64_t s = 0; s <= total; ++s) {
        const HypergeometricLogDensity central({g.n1, g.n2, s});
        const std::int64_t lo = std::max<std::int64_t>(0, s - g.n2);
        const std::int64_t hi = std::min(g.n1, s);
        long double largest = -INFINITY;
        for (std::int64_t y1 = lo; y1 <= hi; ++y1) largest = std::max(largest, logTerms[y1] = central(y1) + y1 * logV);
        long double inside = 0;
        long double all = 0;
        for (std::int64_t y1 = lo; y1 <= hi; ++y1) {
            const long double term = std::exp(logTerms[y1] - largest);
            all += term;
            if (region[y1][s - y1]) inside += term;
        }
        form.values[s] = inside / all;
        logWeights[s] = s * logRho + largest + std::log(all);
    }
    const long double top = *std::max_element(logWeights.begin(), logWeights.end());
    form.weights.resize(logWeights.size());
    for (std::size_t s = 0; s < logWeights.size(); ++s) form.weights[s] = std::exp(logWeights[s] - top);
    return form;
}

}  // namespace

BoundaryForm ExactScoreBoundaryForm(const TwoGroups& g, Measure measure, long double nullValue,
                                    Alternative alternative) {
    const std::vector<std::vector<char>> region = RejectionRegion(g, measure, nullValue, alternative);
    if (measure == Measure::OddsRatio) return OddsRatioForm(g, region, nullValue);
    return LinearForm(g, region, measure, nullValue);
}

double ExactScoreP(const TwoGroups& g, Measure measure, long double nullValue, Alternative alternative) {
    if (!g.bothGroupsObserved()) return kNotAvailable;
    const BoundaryForm form = ExactScoreBoundaryForm(g, measure, nullValue, alternative);
    return static_cast<double>(std::min(1.0L, SupremumOfRationalBernstein(form.values, form.weights).value));
}

namespace {

bool BeyondColumnLimit(const TwoGroups& g) {
    return g.n1 > kExactScoreLargestGroup || g.n2 > kExactScoreLargestGroup;
}

}  // namespace

double ExactScoreTestP(const TwoGroups& g, const MethodSettings& settings) {
    if (BeyondColumnLimit(g)) return kNotAvailable;
    return ExactScoreP(g, settings.measure, settings.NullValue(), settings.alternative);
}

double ExactTostScoreP(const TwoGroups& g, const MethodSettings& settings) {
    if (!settings.equivalence || BeyondColumnLimit(g)) return kNotAvailable;
    const double above = ExactScoreP(g, settings.measure, settings.equivalence->lo, Alternative::Greater);
    const double below = ExactScoreP(g, settings.measure, settings.equivalence->hi, Alternative::Less);
    if (std::isnan(above) || std::isnan(below)) return kNotAvailable;
    return std::max(above, below);
}

}  // namespace brokval::stats
