#include "stats/unconditional_supremum.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <queue>

#include "stats/binomial_log_density.h"

namespace brokval::stats {

namespace {

// Bin(s; N, pi) for s in [from, to]; every weight left out is below the
// cut it was computed to.
struct Weights {
    std::vector<long double> kept;  // from `from` on
    std::int64_t from = 0;
    std::int64_t to = -1;

    long double operator[](std::int64_t s) const { return kept[static_cast<std::size_t>(s - from)]; }
};
using SharedWeights = std::shared_ptr<const Weights>;

// The weights are built by N products of rounded ratios and the sums have
// N terms, each step a unit of the 64th bit: the bounds are widened by far
// more than that.
constexpr long double kRoundingSlack = 1e-15L;
// Weights this far below the best value (per weight) are left out: all of
// them together move P by less than 1e-20 of it; the bounds add them back.
constexpr long double kNegligibleWeight = 1e-20L;
// Far more splits than any table needs; a guard against a bound that does
// not shrink.
constexpr std::int64_t kMostSplits = 200000;
// Newton's step is taken from midpoints at least this close to the best value.
constexpr long double kNewtonNear = 0.999L;

struct PointValue {
    long double value = 0;
    long double slope = 0;
    long double curvature = 0;
    // Sums of the magnitudes of the derivatives' terms, for their rounding.
    long double slopeMagnitude = 0;
    long double curvatureMagnitude = 0;
};

class BernsteinPolynomial {
public:
    explicit BernsteinPolynomial(std::span<const long double> b)
        : b_(b), n_(static_cast<std::int64_t>(b.size()) - 1), up_(b.size()), peak_(b.size()) {
        const auto nl = static_cast<long double>(n_);
        for (std::int64_t s = 0; s < n_; ++s)
            up_[s] = static_cast<long double>(n_ - s) / static_cast<long double>(s + 1);
        for (std::int64_t s = 0; s <= n_; ++s) {
            const long double at = static_cast<long double>(s) / nl;
            peak_[s] = s == 0 || s == n_ ? 1.0L : std::exp(LogBinomialProbability(s, n_, at, 1 - at));
            largestCoefficient_ = std::max(largestCoefficient_, b_[s]);
        }
    }

    std::int64_t degree() const { return n_; }

    // Weights below `cut` need not be computed.
    void SetCut(long double cut) { cut_ = cut; }

    // Bin(s; N, pi) from the most probable s outwards, down to the cut.
    SharedWeights WeightsAt(long double pi) const {
        auto weights = std::make_shared<Weights>();
        if (pi <= 0 || pi >= 1) {
            weights->from = weights->to = pi <= 0 ? 0 : n_;
            weights->kept.assign(1, 1.0L);
            return weights;
        }
        std::vector<long double>& w = scratch_;
        const long double q = 1 - pi;
        const long double odds = pi / q;
        const std::int64_t mode = std::clamp(static_cast<std::int64_t>((n_ + 1) * pi), std::int64_t{0}, n_);
        long double t = std::exp(LogBinomialProbability(mode, n_, pi, q));
        w[mode] = t;
        std::int64_t s = mode;
        for (; s < n_ && t >= cut_; ++s) w[s + 1] = t = t * up_[s] * odds;
        weights->to = s;
        t = w[mode];
        for (s = mode; s > 0 && t >= cut_; --s) w[s - 1] = t = t / (up_[s - 1] * odds);
        weights->from = s;
        weights->kept.assign(w.begin() + weights->from, w.begin() + weights->to + 1);
        return weights;
    }

    // P, P' and P'' at a point; the derivatives only inside (0, 1). The
    // weight's log-derivatives are L1 = (s - N pi) / (pi (1 - pi)) and
    // L2 = -s / pi^2 - (N - s) / (1 - pi)^2: Bin' = Bin L1, Bin'' = Bin (L1^2 + L2).
    PointValue Evaluate(long double pi, const Weights& weights) const {
        if (pi <= 0 || pi >= 1) return {b_[pi <= 0 ? 0 : n_], 0, 0, 0, 0};
        const long double q = 1 - pi;
        const auto nl = static_cast<long double>(n_);
        const long double spread = 1 / (pi * q);
        const long double atLo = 1 / (pi * pi), atHi = 1 / (q * q);
        PointValue point;
        for (std::int64_t s = weights.from; s <= weights.to; ++s) {
            const long double term = b_[s] * weights[s];
            const auto sl = static_cast<long double>(s);
            const long double first = (sl - nl * pi) * spread;
            const long double squared = first * first;
            const long double second = sl * atLo + (nl - sl) * atHi;
            point.value += term;
            point.slope += term * first;
            point.curvature += term * (squared - second);
            point.slopeMagnitude += term * std::fabs(first);
            point.curvatureMagnitude += term * (squared + second);
        }
        return point;
    }

    // An upper bound of P on [a, c], m the midpoint with its values.
    long double Bound(long double a, long double c, const Weights& wa, const Weights& wc, const PointValue& mid) const {
        const auto nl = static_cast<long double>(n_);
        const bool inner = a > 0 && c < 1;
        // On [a, c]: |L1| is largest at an end (L1 falls with pi); |L2| is at
        // most s / a^2 + (N - s) / (1 - c)^2 and |L3| = |L2'| at most
        // 2 s / a^3 + 2 (N - s) / (1 - c)^3. So |Bin''| <= Bin max(L1^2, |L2|)
        // and |Bin'''| = Bin |L1^3 + 3 L1 L2 + L3| <= Bin (|L1|^3 + 3 |L1| |L2| + |L3|).
        const long double invA = inner ? 1 / a : 0, invQa = inner ? 1 / (1 - a) : 0;
        const long double invC = inner ? 1 / c : 0, invQc = inner ? 1 / (1 - c) : 0;
        long double largest = 0, second = 0, third = 0;
        const auto add = [&](std::int64_t s, long double weight) {
            const long double term = b_[s] * weight;
            largest += term;
            if (!inner) return;
            const auto sl = static_cast<long double>(s);
            const long double rest = nl - sl;
            const long double first =
                std::max(std::fabs(sl * invA - rest * invQa), std::fabs(sl * invC - rest * invQc));
            const long double bend = sl * invA * invA + rest * invQc * invQc;
            const long double twist = 2 * (sl * invA * invA * invA + rest * invQc * invQc * invQc);
            second += term * std::max(first * first, bend);
            third += term * (first * first * first + 3 * first * bend + twist);
        };
        // Bin(s; N, pi) rises up to s/N and falls after it: on [a, c] it is
        // largest at a for s below N a, at c above N c, else at its peak
        // (taken wherever rounding leaves the side in doubt).
        const auto belowA = static_cast<std::int64_t>(std::ceil(nl * a * (1 - 1e-15L))) - 1;
        const auto aboveC = static_cast<std::int64_t>(std::floor(nl * c * (1 + 1e-15L))) + 1;
        for (std::int64_t s = wa.from; s <= std::min(belowA, wa.to); ++s) add(s, wa[s]);
        for (std::int64_t s = std::max<std::int64_t>(belowA + 1, 0); s <= std::min(aboveC - 1, n_); ++s)
            add(s, peak_[s]);
        for (std::int64_t s = std::max(aboveC, wc.from); s <= wc.to; ++s) add(s, wc[s]);
        // What the weights left out can add, with the largest factors any
        // weight's derivatives take on [a, c].
        const long double leftOut = static_cast<long double>(n_ + 1) * cut_;
        long double bound = largest + leftOut;
        if (inner) {
            const long double first = nl * std::max({invA, invQa, invC, invQc});
            const long double bend = nl * (invA * invA + invQc * invQc);
            const long double twist = 2 * nl * (invA * invA * invA + invQc * invQc * invQc);
            second += leftOut * std::max(first * first, bend);
            third += leftOut * (first * first * first + 3 * first * bend + twist);
            const long double h = (c - a) / 2;
            const long double linear = std::fabs(mid.slope) * h;
            // Taylor's with the second derivative bounded on [a, c] ...
            const long double secondOrder = mid.value + leftOut + linear + second * h * h / 2;
            // ... and with it exact at m and the third bounded: the
            // quadratic's largest value on [m - h, m + h] plus the remainder.
            const bool vertexInside = mid.curvature < 0 && std::fabs(mid.slope) <= -mid.curvature * h;
            const long double quadratic = vertexInside ? mid.value - mid.slope * mid.slope / (2 * mid.curvature)
                                                       : mid.value + linear + mid.curvature * h * h / 2;
            const long double rounding = kRoundingSlack * (mid.slopeMagnitude * h + mid.curvatureMagnitude * h * h);
            const long double thirdOrder = quadratic + leftOut + third * h * h * h / 6 + rounding;
            bound = std::min({bound, secondOrder, thirdOrder});
        }
        // A polynomial in Bernstein form lies within its coefficients' range.
        return std::min(bound * (1 + kRoundingSlack), largestCoefficient_);
    }

private:
    std::span<const long double> b_;
    std::int64_t n_;
    std::vector<long double> up_;    // Bin(s + 1) / Bin(s) at odds 1
    std::vector<long double> peak_;  // Bin(s; N, s/N), the largest weight of s
    long double largestCoefficient_ = 0;
    long double cut_ = 0;
    mutable std::vector<long double> scratch_ = std::vector<long double>(b_.size());
};

struct Node {
    long double a = 0, c = 0, m = 0;
    long double bound = 0;
    SharedWeights wa, wc, wm;

    bool operator<(const Node& other) const { return bound < other.bound; }
};

class Search {
public:
    explicit Search(std::span<const long double> b) : poly_(b) {}

    Supremum Run(long double lo, long double hi) {
        // The weights are first computed in full at both ends and the
        // middle; the best of these sets how far down the rest are needed.
        const long double middle = lo + (hi - lo) / 2;
        for (long double at : {lo, hi, middle}) Offer(at, poly_.Evaluate(at, *poly_.WeightsAt(at)).value);
        if (hi <= lo) return best_;
        poly_.SetCut(kNegligibleWeight * best_.value / static_cast<long double>(poly_.degree() + 1));
        const SharedWeights wlo = poly_.WeightsAt(lo);
        const SharedWeights whi = poly_.WeightsAt(hi);
        std::priority_queue<Node> open;
        open.push(MakeNode(lo, hi, wlo, whi));
        while (!open.empty()) {
            const Node node = open.top();
            open.pop();
            if (!Exceeds(node.bound)) break;
            if (node.m <= node.a || node.m >= node.c) continue;  // as narrow as long double goes
            if (++best_.intervalsSplit > kMostSplits) break;
            for (Node child : {MakeNode(node.a, node.m, node.wa, node.wm), MakeNode(node.m, node.c, node.wm, node.wc)})
                if (Exceeds(child.bound)) open.push(std::move(child));
        }
        return best_;
    }

private:
    bool Exceeds(long double bound) const { return bound > best_.value * (1 + kSupremumTolerance); }

    void Offer(long double at, long double value) {
        if (value > best_.value) {
            best_.value = value;
            best_.at = at;
        }
    }

    Node MakeNode(long double a, long double c, const SharedWeights& wa, const SharedWeights& wc) {
        Node node{a, c, a + (c - a) / 2, 0, wa, wc, nullptr};
        node.wm = poly_.WeightsAt(node.m);
        const PointValue mid = poly_.Evaluate(node.m, *node.wm);
        Offer(node.m, mid.value);
        node.bound = poly_.Bound(a, c, *wa, *wc, mid);
        // Newton's step to where P' vanishes, where P bends down near the
        // best value and the interval may still hold more.
        if (mid.curvature < 0 && mid.value > best_.value * kNewtonNear && Exceeds(node.bound)) {
            const long double to = node.m - mid.slope / mid.curvature;
            if (to > a && to < c) Offer(to, poly_.Evaluate(to, *poly_.WeightsAt(to)).value);
        }
        return node;
    }

    BernsteinPolynomial poly_;
    Supremum best_;
};

}  // namespace

Supremum SupremumOfBernstein(std::span<const long double> coefficients, long double lo, long double hi) {
    return Search(coefficients).Run(lo, hi);
}

}  // namespace brokval::stats
