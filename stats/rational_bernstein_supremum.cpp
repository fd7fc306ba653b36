#include "stats/rational_bernstein_supremum.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <vector>

namespace brokval::stats {

namespace {

// One interval of the search: the Bernstein form there in homogeneous
// coordinates (weighted values and weights) and its bound.
struct Piece {
    long double lo = 0;
    long double hi = 1;
    std::vector<long double> weighted;
    std::vector<long double> weights;
    long double bound = 0;
};

long double BoundOf(const Piece& piece) {
    long double bound = 0;
    for (std::size_t k = 0; k < piece.weighted.size(); ++k) bound = std::max(bound, piece.weighted[k] / piece.weights[k]);
    return bound;
}

// de Casteljau at the middle: `piece` becomes its left half, the right half is returned.
Piece Halve(Piece& piece) {
    const std::size_t n = piece.weighted.size() - 1;
    Piece right;
    right.hi = piece.hi;
    right.lo = piece.hi = (piece.lo + piece.hi) / 2;
    right.weighted.resize(n + 1);
    right.weights.resize(n + 1);
    for (std::vector<long double>* side : {&piece.weighted, &piece.weights}) {
        std::vector<long double>& a = *side;
        std::vector<long double>& r = side == &piece.weighted ? right.weighted : right.weights;
        // a[k] for k >= r holds the r-th step; the left half keeps a[0..], the right gets the last of each step.
        r[n] = a[n];
        for (std::size_t step = 1; step <= n; ++step) {
            for (std::size_t k = n; k >= step; --k) a[k] = (a[k - 1] + a[k]) / 2;
            r[n - step] = a[n];
        }
        // Now a[k] is the left half's k-th value.
    }
    return right;
}

struct ByBound {
    bool operator()(const Piece& a, const Piece& b) const { return a.bound < b.bound; }
};

// The search; it stops early when the largest value found exceeds `enough`
// or no bound exceeds `needed`.
RationalSupremum Search(std::span<const long double> values, std::span<const long double> weights, long double enough,
                        long double needed) {
    RationalSupremum best;
    if (values.empty()) return best;
    Piece whole;
    whole.weights = weights.empty() ? std::vector<long double>(values.size(), 1.0L)
                                    : std::vector<long double>(weights.begin(), weights.end());
    whole.weighted.resize(values.size());
    for (std::size_t k = 0; k < values.size(); ++k) whole.weighted[k] = values[k] * whole.weights[k];
    const auto consider = [&best](long double value, long double at) {
        if (value > best.value) best = {value, at, best.intervalsSplit};
    };
    consider(values.front(), 0);
    consider(values.back(), 1);
    whole.bound = BoundOf(whole);

    const auto open = [&](const Piece& piece) {
        return piece.bound > best.value * (1 + kRationalSupremumTolerance) && piece.bound > needed;
    };
    std::priority_queue<Piece, std::vector<Piece>, ByBound> pieces;
    if (open(whole)) pieces.push(std::move(whole));
    while (!pieces.empty() && open(pieces.top()) && !(best.value > enough)) {
        Piece left = pieces.top();
        pieces.pop();
        Piece right = Halve(left);
        ++best.intervalsSplit;
        consider(left.weighted.back() / left.weights.back(), left.hi);
        left.bound = BoundOf(left);
        right.bound = BoundOf(right);
        if (open(left)) pieces.push(std::move(left));
        if (open(right)) pieces.push(std::move(right));
    }
    return best;
}

}  // namespace

RationalSupremum SupremumOfRationalBernstein(std::span<const long double> values, std::span<const long double> weights) {
    return Search(values, weights, INFINITY, -1);
}

bool SupremumExceeds(std::span<const long double> values, std::span<const long double> weights, long double threshold) {
    return Search(values, weights, threshold, threshold).value > threshold;
}

}  // namespace brokval::stats
