#include "stats/unconditional_supremum.h"

#include <algorithm>
#include <cmath>
#include <deque>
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

// The weights of the points the open intervals still need, each counted by
// the intervals (ends and midpoints) that hold it; a place freed is reused,
// with its storage, by the next point, so that a search allocates only while
// its open intervals grow.
class WeightsPool {
public:
    using Id = std::uint32_t;

    // A place for new weights, held once.
    Id Take() {
        if (free_.empty()) {
            slots_.emplace_back();
            free_.push_back(static_cast<Id>(slots_.size() - 1));
        }
        const Id id = free_.back();
        free_.pop_back();
        slots_[id].holders = 1;
        return id;
    }
    void Hold(Id id) { ++slots_[id].holders; }
    void Release(Id id) {
        if (--slots_[id].holders == 0) free_.push_back(id);
    }
    Weights& operator[](Id id) { return slots_[id].weights; }

private:
    struct Slot {
        Weights weights;
        int holders = 0;
    };
    std::deque<Slot> slots_;  // places stay where they are as it grows
    std::vector<Id> free_;
};

// What depends on the degree alone: the binomial ratios and each weight's
// peak, for the searches of one table (its columns share N).
struct DegreeTables {
    std::int64_t n = -1;
    std::vector<long double> up;    // Bin(s + 1) / Bin(s) at odds 1
    std::vector<long double> peak;  // Bin(s; N, s/N), the largest weight of s

    void Fill(std::int64_t degree) {
        if (degree == n) return;
        n = degree;
        const auto nl = static_cast<long double>(n);
        up.assign(static_cast<std::size_t>(n + 1), 0.0L);
        peak.assign(static_cast<std::size_t>(n + 1), 0.0L);
        for (std::int64_t s = 0; s < n; ++s) up[s] = static_cast<long double>(n - s) / static_cast<long double>(s + 1);
        for (std::int64_t s = 0; s <= n; ++s) {
            const long double at = static_cast<long double>(s) / nl;
            peak[s] = s == 0 || s == n ? 1.0L : std::exp(LogBinomialProbability(s, n, at, 1 - at));
        }
    }
};

// Each thread keeps its own, so that nothing is shared between the rows
// computed in parallel; what a search leaves behind is reused storage only.
struct SearchStorage {
    DegreeTables degree;
    WeightsPool pool;
    std::vector<long double> scratch;
};
thread_local SearchStorage tStorage;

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
// Newton's steps from one midpoint, at most: from 0.999 of the peak's value
// a few reach it to rounding.
constexpr int kNewtonSteps = 4;
constexpr int kPolishingSteps = 8;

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
    BernsteinPolynomial(std::span<const long double> b, SearchStorage& storage)
        : b_(b), n_(static_cast<std::int64_t>(b.size()) - 1), storage_(storage) {
        storage_.degree.Fill(n_);
        up_ = storage_.degree.up.data();
        peak_ = storage_.degree.peak.data();
        storage_.scratch.resize(b.size());
        for (std::int64_t s = 0; s <= n_; ++s) largestCoefficient_ = std::max(largestCoefficient_, b_[s]);
    }

    std::int64_t degree() const { return n_; }

    // Weights below `cut` need not be computed.
    void SetCut(long double cut) { cut_ = cut; }

    // Bin(s; N, pi) from the most probable s outwards, down to the cut.
    void WeightsAt(long double pi, Weights& into) const {
        Weights* const weights = &into;
        if (pi <= 0 || pi >= 1) {
            weights->from = weights->to = pi <= 0 ? 0 : n_;
            weights->kept.assign(1, 1.0L);
            return;
        }
        std::vector<long double>& w = storage_.scratch;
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
    // `anchor` is a point whose values are known, used where it lies in
    // [a, c] (the best point found: where P' is near 0, Taylor's from it
    // bounds a whole neighbourhood of the peak at once).
    long double Bound(long double a, long double c, const Weights& wa, const Weights& wc, const PointValue& mid,
                      long double anchorAt, const PointValue& anchor) const {
        const auto nl = static_cast<long double>(n_);
        const bool inner = a > 0 && c < 1;
        // On [a, c]: |L1| is largest at an end (L1 falls with pi); |L2| is at
        // most s / a^2 + (N - s) / (1 - c)^2 and |L3| = |L2'| at most
        // 2 s / a^3 + 2 (N - s) / (1 - c)^3. So |Bin''| <= Bin max(L1^2, |L2|)
        // and |Bin'''| = Bin |L1^3 + 3 L1 L2 + L3| <= Bin (|L1|^3 + 3 |L1| |L2| + |L3|).
        const long double invA = inner ? 1 / a : 0, invQa = inner ? 1 / (1 - a) : 0;
        const long double invC = inner ? 1 / c : 0, invQc = inner ? 1 / (1 - c) : 0;
        // The weights sum to 1, so P = 1 - sum_s (1 - b_s) Bin(s; N, pi) and
        // its derivatives are also bounded by the sums with 1 - b_s: far
        // tighter where P is near 1 (a plateau the first sums cannot tell
        // from a slope).
        long double largest = 0, second = 0, third = 0, secondOfRest = 0, thirdOfRest = 0;
        const auto add = [&](std::int64_t s, long double weight) __attribute__((always_inline)) {
            const long double term = b_[s] * weight;
            largest += term;
            if (!inner) return;
            const long double termOfRest = (1 - b_[s]) * weight;
            const auto sl = static_cast<long double>(s);
            const long double rest = nl - sl;
            const long double first =
                std::max(std::fabs(sl * invA - rest * invQa), std::fabs(sl * invC - rest * invQc));
            const long double bend = sl * invA * invA + rest * invQc * invQc;
            const long double twist = 2 * (sl * invA * invA * invA + rest * invQc * invQc * invQc);
            const long double secondFactor = std::max(first * first, bend);
            const long double thirdFactor = first * first * first + 3 * first * bend + twist;
            second += term * secondFactor;
            third += term * thirdFactor;
            secondOfRest += termOfRest * secondFactor;
            thirdOfRest += termOfRest * thirdFactor;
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
            second = std::min(second, secondOfRest) + leftOut * std::max(first * first, bend);
            third = std::min(third, thirdOfRest) + leftOut * (first * first * first + 3 * first * bend + twist);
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
            if (anchorAt > a && anchorAt < c)
                bound = std::min(bound, AnchoredBound(anchorAt - a, c - anchorAt, anchor, third) + leftOut);
        }
        // A polynomial in Bernstein form lies within its coefficients' range.
        return std::min(bound * (1 + kRoundingSlack), largestCoefficient_);
    }

private:
    // P(x0) + the largest of P'(x0) d + P''(x0) d^2 / 2 + M d^3 / 6 over
    // d in [0, left] (towards a, the slope's sign reversed) and [0, right],
    // M bounding the third derivative's size on [a, c]: with d^3 <= D d^2
    // the cubic is below a quadratic whose largest value on [0, D] is exact.
    static long double AnchoredBound(long double left, long double right, const PointValue& x0, long double third) {
        const long double slopeSlack = kRoundingSlack * x0.slopeMagnitude;
        const long double bendSlack = kRoundingSlack * x0.curvatureMagnitude;
        const auto side = [&](long double slope, long double reach) {
            const long double linear = slope + slopeSlack;
            const long double quadratic = (x0.curvature + bendSlack) / 2 + third * reach / 6;
            if (quadratic < 0 && linear <= -2 * quadratic * reach)
                return linear > 0 ? linear * linear / (-4 * quadratic) : 0.0L;
            return std::max(0.0L, linear * reach + quadratic * reach * reach);
        };
        return x0.value + std::max(side(-x0.slope, left), side(x0.slope, right));
    }

    std::span<const long double> b_;
    std::int64_t n_;
    SearchStorage& storage_;
    const long double* up_ = nullptr;    // Bin(s + 1) / Bin(s) at odds 1
    const long double* peak_ = nullptr;  // Bin(s; N, s/N), the largest weight of s
    long double largestCoefficient_ = 0;
    long double cut_ = 0;
};

struct Node {
    long double a = 0, c = 0, m = 0;
    long double bound = 0;
    WeightsPool::Id wa = 0, wc = 0, wm = 0;  // each held by the node

    bool operator<(const Node& other) const { return bound < other.bound; }
};

class Search {
public:
    Search(std::span<const long double> b, SearchStorage& storage)
        : poly_(b, storage), pool_(storage.pool) {}

    Supremum Run(long double lo, long double hi) {
        // The weights are first computed in full at both ends and the
        // middle; the best of these sets how far down the rest are needed.
        const long double middle = lo + (hi - lo) / 2;
        {
            const WeightsPool::Id full = pool_.Take();
            for (long double at : {lo, hi, middle}) {
                poly_.WeightsAt(at, pool_[full]);
                Offer(at, poly_.Evaluate(at, pool_[full]));
            }
            pool_.Release(full);
        }
        if (hi <= lo) return best_;
        poly_.SetCut(kNegligibleWeight * best_.value / static_cast<long double>(poly_.degree() + 1));
        const WeightsPool::Id wlo = WeightsAt(lo);
        const WeightsPool::Id whi = WeightsAt(hi);
        std::priority_queue<Node> open;
        open.push(MakeNode(lo, hi, wlo, whi));
        pool_.Release(wlo);
        pool_.Release(whi);
        while (!open.empty()) {
            const Node node = open.top();
            open.pop();
            const bool settled = !Exceeds(node.bound);
            const bool narrowest = node.m <= node.a || node.m >= node.c;  // as narrow as long double goes
            if (settled || narrowest) {
                Drop(node);
                if (settled) break;
                continue;
            }
            if (++best_.intervalsSplit > kMostSplits) {
                Drop(node);
                break;
            }
            for (const Node& child : {MakeNode(node.a, node.m, node.wa, node.wm), MakeNode(node.m, node.c, node.wm, node.wc)})
                if (Exceeds(child.bound))
                    open.push(child);
                else
                    Drop(child);
            Drop(node);
        }
        // The pool's places are free again for the next search.
        for (; !open.empty(); open.pop()) Drop(open.top());
        // The bound certifies the best value to the tolerance; Newton's
        // steps from the best point take it to the peak's value to rounding.
        Polish(lo, hi);
        return best_;
    }

private:
    bool Exceeds(long double bound) const { return bound > best_.value * (1 + kSupremumTolerance); }

    // Whether it is the best so far.
    bool Offer(long double at, const PointValue& point) {
        if (point.value <= best_.value) return false;
        best_.value = point.value;
        best_.at = at;
        bestPoint_ = point;
        return true;
    }

    // Newton's steps on P' from the best point, while they stay inside
    // (lo, hi) and find a better value.
    void Polish(long double lo, long double hi) {
        for (int step = 0; step < kPolishingSteps && bestPoint_.curvature < 0; ++step) {
            const long double to = best_.at - bestPoint_.slope / bestPoint_.curvature;
            if (!(to > lo && to < hi) || to == best_.at) return;
            const WeightsPool::Id at = WeightsAt(to);
            const PointValue there = poly_.Evaluate(to, pool_[at]);
            pool_.Release(at);
            if (!Offer(to, there)) return;
        }
    }

    WeightsPool::Id WeightsAt(long double pi) {
        const WeightsPool::Id id = pool_.Take();
        poly_.WeightsAt(pi, pool_[id]);
        return id;
    }

    void Drop(const Node& node) {
        pool_.Release(node.wa);
        pool_.Release(node.wc);
        pool_.Release(node.wm);
    }

    Node MakeNode(long double a, long double c, WeightsPool::Id wa, WeightsPool::Id wc) {
        Node node{a, c, a + (c - a) / 2, 0, wa, wc, WeightsAt(a + (c - a) / 2)};
        pool_.Hold(wa);
        pool_.Hold(wc);
        const PointValue mid = poly_.Evaluate(node.m, pool_[node.wm]);
        Offer(node.m, mid);
        node.bound = poly_.Bound(a, c, pool_[wa], pool_[wc], mid, best_.at, bestPoint_);
        // Newton's steps to where P' vanishes, where P bends down near the
        // best value and the interval may still hold more: from the
        // midpoint, and on while each step finds a better value, so that
        // the best point is the peak's to rounding and the anchored bound
        // clears the peak's neighbourhood.
        if (mid.curvature < 0 && mid.value > best_.value * kNewtonNear && Exceeds(node.bound)) {
            PointValue from = mid;
            long double fromAt = node.m;
            for (int step = 0; step < kNewtonSteps && from.curvature < 0; ++step) {
                const long double to = fromAt - from.slope / from.curvature;
                if (!(to > a && to < c) || to == fromAt) break;
                const WeightsPool::Id at = WeightsAt(to);
                const PointValue there = poly_.Evaluate(to, pool_[at]);
                pool_.Release(at);
                if (!Offer(to, there)) break;
                from = there;
                fromAt = to;
            }
            node.bound = poly_.Bound(a, c, pool_[wa], pool_[wc], mid, best_.at, bestPoint_);
        }
        return node;
    }

    BernsteinPolynomial poly_;
    WeightsPool& pool_;
    Supremum best_;
    PointValue bestPoint_;  // P and its derivatives at best_.at
};

}  // namespace

Supremum SupremumOfBernstein(std::span<const long double> coefficients, long double lo, long double hi) {
    return Search(coefficients, tStorage).Run(lo, hi);
}

}  // namespace brokval::stats
