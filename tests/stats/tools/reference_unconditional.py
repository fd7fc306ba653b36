"""Writes data/reference_unconditional.tsv: the exact unconditional tests
(Suissa-Shuster, Boschloo, each with Berger and Boos' correction) for the
tables below, both sides and both one-sided alternatives, to 40 digits.

Worked another way than Brokval does it:
  - the rejection coefficients b_s exactly, in rationals: every outcome's
    statistic as a fraction (the pooled z as z|z| = D|D| / (m (N - m)),
    Fisher's p as the exact sum of hypergeometric fractions) and the share
    of the rejected tables of each margin as a fraction;
  - the peaks of P(pi) = sum_s b_s C(N, s) pi^s (1 - pi)^(N - s) located by
    subdividing its Bernstein form (de Casteljau's algorithm) until every
    piece whose largest coefficient comes within 1e-9 of the best value is
    narrower than 1e-5, so that no peak is missed;
  - each such piece's maximum polished by Newton's method on P' in 50-digit
    arithmetic, the ends of the range (0 and 1, or the Berger-Boos interval,
    its Clopper-Pearson ends solved in 50 digits) taken as candidates too.

    python3 reference_unconditional.py > ../data/reference_unconditional.tsv

Needs mpmath and numpy (python3-mpmath, python3-numpy).
"""
import bisect
import heapq
import random
import sys
from fractions import Fraction
from math import comb

import numpy as np
from mpmath import mp, mpf, betainc, findroot

mp.dps = 50
TIE = 1 + Fraction(1, 10**7)
ALTERNATIVES = ("two-sided", "greater", "less")


def signed_z_square(y1, m, n1, N):
    if m == 0 or m == N:
        return Fraction(0)
    d = y1 * N - m * n1
    return Fraction(d * abs(d), m * (N - m))


def margin_probabilities(m, n1, n2):
    lo, hi = max(0, m - n2), min(n1, m)
    total = comb(n1 + n2, m)
    return {y: Fraction(comb(n1, y) * comb(n2, m - y), total) for y in range(lo, hi + 1)}


def fisher_p(h, y, alternative):
    if alternative == "greater":
        return sum(p for t, p in h.items() if t >= y)
    if alternative == "less":
        return sum(p for t, p in h.items() if t <= y)
    cutoff = h[y] * TIE
    return sum(p for p in h.values() if p <= cutoff)


def extreme_by_z(x1, n1, x2, n2, alternative):
    N = n1 + n2
    z0 = signed_z_square(x1, x1 + x2, n1, N)

    def extreme(y1, m):
        z = signed_z_square(y1, m, n1, N)
        if alternative == "greater":
            return z >= z0
        if alternative == "less":
            return z <= z0
        return z0 == 0 or abs(z) >= abs(z0)

    return extreme


def coefficients(x1, n1, x2, n2, test, alternative):
    N = n1 + n2
    b = []
    if test == "ss":
        extreme = extreme_by_z(x1, n1, x2, n2, alternative)
        for m in range(N + 1):
            h = margin_probabilities(m, n1, n2)
            b.append(sum((p for y, p in h.items() if extreme(y, m)), Fraction(0)))
        return b
    observed = fisher_p(margin_probabilities(x1 + x2, n1, n2), x1, alternative) * TIE
    for m in range(N + 1):
        h = margin_probabilities(m, n1, n2)
        if alternative == "two-sided":
            # p of each table from the ascending probabilities
            values = sorted(h.values())
            sums, running = [], Fraction(0)
            for v in values:
                running += v
                sums.append(running)
            share = Fraction(0)
            for y, p in h.items():
                k = bisect.bisect_right(values, p * TIE) - 1
                if sums[k] <= observed:
                    share += p
            b.append(share)
        else:
            share = Fraction(0)
            tail = Fraction(0)
            order = sorted(h, reverse=alternative == "greater")
            for y in order:  # from the end the tail starts at
                tail += h[y]
                if tail <= observed:
                    share += h[y]
            b.append(share)
    return b


# ---- the supremum ----

def de_casteljau(c):
    """The Bernstein coefficients of the two halves."""
    n = len(c) - 1
    left, right = np.empty(n + 1), np.empty(n + 1)
    work = c.copy()
    left[0], right[n] = work[0], work[n]
    for k in range(1, n + 1):
        work = (work[:-1] + work[1:]) / 2
        left[k] = work[0]
        right[n - k] = work[-1]
    return left, right


def restrict(c, lo, hi):
    """Bernstein coefficients of the polynomial on [lo, hi] of [0, 1]."""
    def split_at(c, t):
        n = len(c) - 1
        left, right = np.empty(n + 1), np.empty(n + 1)
        work = c.copy()
        left[0], right[n] = work[0], work[n]
        for k in range(1, n + 1):
            work = (1 - t) * work[:-1] + t * work[1:]
            left[k] = work[0]
            right[n - k] = work[-1]
        return left, right
    if hi < 1:
        c = split_at(c, hi)[0]
    if lo > 0:
        c = split_at(c, lo / hi)[1]
    return c


def candidate_pieces(b, lo, hi):
    scale = max(b)
    c = restrict(np.array([float(v / scale) for v in b]), lo, hi)
    best = max(c[0], c[-1])
    heap = [(-c.max(), lo, hi, c)]
    pieces = []
    while heap:
        top, a, e, c = heapq.heappop(heap)
        if -top < best * (1 - 1e-9):
            continue
        if e - a < 1e-5:
            pieces.append((a, e))
            continue
        m = (a + e) / 2
        for piece in zip(de_casteljau(c), ((a, m), (m, e))):
            coeffs, (pa, pe) = piece
            best = max(best, coeffs[0], coeffs[-1])
            heapq.heappush(heap, (-coeffs.max(), pa, pe, coeffs))
    # neighbouring pieces are one peak
    clusters = []
    for a, e in sorted(pieces):
        if clusters and a <= clusters[-1][1]:
            clusters[-1][1] = e
        else:
            clusters.append([a, e])
    return clusters


class Polynomial:
    def __init__(self, b):
        self.b = [mpf(v.numerator) / v.denominator for v in b]
        self.n = len(b) - 1

    def value(self, x):
        n = self.n
        return sum(self.b[s] * comb(n, s) * x**s * (1 - x) ** (n - s) for s in range(n + 1) if self.b[s])

    def derivatives(self, x):
        n, b = self.n, self.b
        d1 = n * sum((b[s + 1] - b[s]) * comb(n - 1, s) * x**s * (1 - x) ** (n - 1 - s) for s in range(n))
        d2 = n * (n - 1) * sum((b[s + 2] - 2 * b[s + 1] + b[s]) * comb(n - 2, s) * x**s * (1 - x) ** (n - 2 - s)
                               for s in range(n - 1))
        return d1, d2


def supremum(b, lo, hi):
    poly = Polynomial(b)
    best = max(poly.value(lo), poly.value(hi))
    if hi <= lo:
        return best
    for a, e in candidate_pieces(b, float(lo), float(hi)):
        a, e = max(mpf(a), lo), min(mpf(e), hi)
        best = max(best, poly.value(a), poly.value(e))
        x = (a + e) / 2
        for _ in range(60):
            d1, d2 = poly.derivatives(x)
            if d2 >= 0:
                break
            step = d1 / d2
            x -= step
            if not (a - (e - a) <= x <= e + (e - a)):
                break
            if abs(step) < mpf(10) ** -45:
                if lo <= x <= hi:
                    best = max(best, poly.value(x))
                break
    return best


def clopper_pearson(m, n, gamma):
    tail = mpf(gamma) / 2
    def quantile(a, bb, target):
        # the beta distribution function rises: bisection, then Newton's polish
        lo, hi = mpf(0), mpf(1)
        for _ in range(120):
            mid = (lo + hi) / 2
            if betainc(a, bb, 0, mid, regularized=True) < target:
                lo = mid
            else:
                hi = mid
        return findroot(lambda x: betainc(a, bb, 0, x, regularized=True) - target, (lo + hi) / 2)
    lo = mpf(0) if m == 0 else quantile(m, n - m + 1, tail)
    hi = mpf(1) if m == n else quantile(m + 1, n - m, 1 - tail)
    return lo, hi


def p_values(x1, n1, x2, n2, alternative, gamma):
    N = n1 + n2
    cp = clopper_pearson(x1 + x2, N, gamma)
    out = []
    for test in ("ss", "boschloo"):
        b = coefficients(x1, n1, x2, n2, test, alternative)
        if all(v == 1 for v in b):
            out += [mpf(1), mpf(1)]
            continue
        out.append(min(mpf(1), supremum(b, mpf(0), mpf(1))))
        out.append(min(mpf(1), supremum(b, *cp) + mpf(gamma)))
    return out


TABLES = [
    # published: Lydersen, Fagerland & Laake; Suissa & Shuster; Mehrotra et al.
    (10, 35, 24, 61), (24, 61, 10, 35), (4, 12, 9, 11), (9, 11, 4, 12), (3, 4, 1, 4), (1, 4, 3, 4),
    # every observation in one category, one observation, z = 0, empty cells
    (0, 1, 0, 1), (1, 1, 0, 1), (0, 5, 5, 5), (5, 5, 5, 5), (0, 10, 0, 10), (1, 2, 1, 2), (2, 4, 1, 2),
    (1, 20, 0, 1), (0, 1, 15, 40), (7, 12, 1, 12), (1, 50, 5, 50), (25, 50, 25, 50), (3, 6, 1, 6),
    (0, 30, 30, 30), (2, 3, 0, 40),
    # moderate
    (12, 80, 25, 90), (30, 100, 45, 100), (60, 150, 40, 120),
]


def random_tables(count, largest, seed):
    rng = random.Random(seed)
    for _ in range(count):
        n1, n2 = rng.randint(1, largest), rng.randint(1, largest)
        yield rng.randint(0, n1), n1, rng.randint(0, n2), n2


def main():
    tables = TABLES + list(random_tables(24, 40, 20261217))
    print("level\tx1\tn1\tx2\tn2\talternative\tgamma\tp_ss\tp_ss_bb\tp_boschloo\tp_boschloo_bb")
    rows = [(t, a, "0.0001") for t in tables for a in ALTERNATIVES]
    rows += [((4, 12, 9, 11), "two-sided", "0.001"), ((10, 35, 24, 61), "less", "0.01"),
             ((3, 4, 1, 4), "two-sided", "0.25")]
    for (x1, n1, x2, n2), alternative, gamma in rows:
        values = p_values(x1, n1, x2, n2, alternative, gamma)
        print("0.95\t%d\t%d\t%d\t%d\t%s\t%s\t%s" % (x1, n1, x2, n2, alternative, gamma,
                                                 "\t".join(mp.nstr(v, 40) for v in values)))
        sys.stdout.flush()


if __name__ == "__main__":
    main()
