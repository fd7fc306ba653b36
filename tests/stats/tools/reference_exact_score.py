"""Writes data/reference_exact_score.tsv: the exact unconditional score test
at a null value (p_score_exact) and its equivalence version (p_tost_exact).

For each table, measure, null value and alternative below:
- the score statistic of every outcome of the two groups' sizes, in 45-digit
  arithmetic from the constrained likelihood of reference_margin.py (0 where
  its variance is 0); "at least as extreme" is decided with ties within
  1e-25, i.e. equal statistics;
- the rejection probability along the null's boundary as an exact rational
  function of p2 = t (the null value read as an exact decimal): for rd and
  rr a polynomial, for or a polynomial over (1 + (V - 1) t)^n1, expanded in
  powers of t;
- every zero of its derivative's numerator in the boundary's range, isolated
  exactly by the sign changes of its Bernstein coefficients on halved
  intervals, then located by a bracketing root search in 90-digit
  arithmetic; the p is the largest value at these points and the ends. No
  grid: no peak can be missed. `local_maxima` counts the peaks found.

    python3 reference_exact_score.py ../data

Needs mpmath (python3-mpmath).
"""
import os
import sys
from fractions import Fraction as Q
from math import comb
from multiprocessing import Pool

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reference_margin as rm  # noqa: E402
from mpmath import mp, mpf, nstr  # noqa: E402

rm.BISECTIONS = 170
TIE = mpf(10) ** -25

TABLES = [
    (7, 10, 3, 10), (3, 12, 9, 15), (10, 15, 4, 15), (0, 8, 0, 8), (8, 8, 8, 8), (0, 6, 5, 6), (6, 6, 0, 9),
    (1, 1, 0, 1), (12, 20, 6, 18), (2, 5, 4, 7), (14, 20, 13, 20), (1, 9, 8, 14), (5, 16, 5, 16),
]
# (measure, null value or None for the default, equivalence margins or None)
HYPOTHESES = [
    ("rd", None, None), ("rd", "-0.1", None), ("rd", "0.2", None), ("rd", "-0.35", None),
    ("rr", None, None), ("rr", "0.8", None), ("rr", "1.25", None), ("rr", "3", None),
    ("or", None, None), ("or", "0.5", None), ("or", "2", None), ("or", "6", None),
    ("rd", None, ("-0.2", "0.2")), ("rr", None, ("0.8", "1.25")), ("or", None, ("0.5", "2")),
]
ALTERNATIVES = ["two-sided", "greater", "less"]


# Polynomials: lists of exact coefficients, index = power of t.
def mul(a, b):
    out = [Q(0)] * (len(a) + len(b) - 1)
    for i, x in enumerate(a):
        if x:
            for j, y in enumerate(b):
                out[i + j] += x * y
    return out


def add(a, b):
    out = [Q(0)] * max(len(a), len(b))
    for i, x in enumerate(a):
        out[i] += x
    for i, x in enumerate(b):
        out[i] += x
    return out


def scale(a, c):
    return [x * c for x in a]


def powers(linear, n):
    out = [[Q(1)]]
    for _ in range(n):
        out.append(mul(out[-1], linear))
    return out


def derivative(a):
    return [i * a[i] for i in range(1, len(a))] or [Q(0)]


def trim(a):
    while len(a) > 1 and a[-1] == 0:
        a = a[:-1]
    return a


def exact_value(a, t):
    out = Q(0)
    for c in reversed(a):
        out = out * t + c
    return out


def mp_value(a, t):
    out = mpf(0)
    for c in reversed(a):
        out = out * t + mpf(c.numerator) / c.denominator
    return out


def bernstein_on(a, lo, hi):
    """Bernstein coefficients of a on [lo, hi]: t = lo + (hi - lo) u."""
    n = len(a) - 1
    # Taylor shift to lo, then scale
    b = list(a)
    for i in range(n):
        for j in range(n - 1, i - 1, -1):
            b[j] += lo * b[j + 1]
    w = hi - lo
    b = [b[i] * w ** i for i in range(n + 1)]
    return [sum(Q(comb(k, i), comb(n, i)) * b[i] for i in range(k + 1)) for k in range(n + 1)]


def variations(coefficients):
    signs = [c > 0 for c in coefficients if c != 0]
    return sum(1 for i in range(1, len(signs)) if signs[i] != signs[i - 1])


def split(b, lam):
    """de Casteljau at the share lam of the interval: both parts' coefficients."""
    n = len(b) - 1
    left, right, work = [b[0]], [b[n]], list(b)
    for _ in range(n):
        work = [(1 - lam) * work[k] + lam * work[k + 1] for k in range(len(work) - 1)]
        left.append(work[0])
        right.append(work[-1])
    return left, right[::-1]


def deflate(poly, root, sign):
    """poly / (sign (t - root)), exact; poly(root) = 0."""
    n = len(poly) - 1
    out = [Q(0)] * n
    carry = Q(0)
    for i in range(n, 0, -1):
        carry = poly[i] + carry * root if i < n else poly[n]
        out[i - 1] = carry
    return [c * sign for c in out]


def isolate(poly, lo, hi):
    """Points and intervals of (lo, hi) that hold the zeros of poly, each
    interval one zero (or, past 60 halvings, a tiny one that may hold an even
    number), from the Bernstein coefficients' signs; poly is not 0 at lo, hi."""
    points, intervals = [], []
    stack = [(lo, hi, bernstein_on(poly, lo, hi), 0)]
    while stack:
        a, b, coefficients, depth = stack.pop()
        v = variations(coefficients)
        if v == 0:
            continue
        if v == 1 or depth > 60:
            intervals.append((a, b))
            continue
        lam = Q(1, 2)
        while exact_value(poly, a + lam * (b - a)) == 0:
            points.append(a + lam * (b - a))
            lam = lam + Q(1, 2) ** (depth + 40)
        m = a + lam * (b - a)
        left, right = split(coefficients, lam)
        stack.append((a, m, left, depth + 1))
        stack.append((m, b, right, depth + 1))
    return points, intervals


def root_in(poly, a, b):
    fa, fb = exact_value(poly, a), exact_value(poly, b)
    lo, hi = mpf(a.numerator) / a.denominator, mpf(b.numerator) / b.denominator
    if (fa > 0) == (fb > 0):
        return (lo + hi) / 2  # an even number of zeros in a tiny interval: its middle
    slo = fa > 0
    for _ in range(320):
        mid = (lo + hi) / 2
        if (mp_value(poly, mid) > 0) == slo:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def statistics(measure, v, n1, n2):
    mp.dps = 45
    vm = mpf(v.numerator) / v.denominator
    grid = {}
    for y1 in range(n1 + 1):
        for y2 in range(n2 + 1):
            z = rm.score_z(measure, vm, y1, n1, y2, n2)
            grid[y1, y2] = mpf(0) if z is None else z
    return grid


def region(grid, x1, x2, alternative):
    observed = grid[x1, x2]
    if alternative == "greater":
        return {y for y, z in grid.items() if z >= observed - TIE}
    if alternative == "less":
        return {y for y, z in grid.items() if z <= observed + TIE}
    return {y for y, z in grid.items() if abs(z) >= abs(observed) - TIE}


def exact_p(measure, v, n1, n2, rejected):
    """(sup, local maxima) of the rejection probability along the boundary."""
    t = [Q(0), Q(1)]
    one_minus_t = [Q(1), Q(-1)]
    if measure == "rd":
        lo, hi = max(Q(0), -v), min(Q(1), 1 - v)
        p1 = [v, Q(1)]
    elif measure == "rr":
        lo, hi = Q(0), min(Q(1), 1 / v)
        p1 = [Q(0), v]
    else:
        lo, hi = Q(0), Q(1)
        p1 = None
    total = n1 + n2
    if p1 is not None:
        p1_powers, q1_powers = powers(p1, n1), powers([1 - p1[0], -p1[1]], n1)
        t_powers, u_powers = powers(t, n2), powers(one_minus_t, n2)
        numerator = [Q(0)]
        for y1 in range(n1 + 1):
            row = [Q(0)]
            for y2 in range(n2 + 1):
                if (y1, y2) in rejected:
                    row = add(row, scale(mul(t_powers[y2], u_powers[n2 - y2]), comb(n2, y2)))
            if any(row):
                numerator = add(numerator, mul(scale(mul(p1_powers[y1], q1_powers[n1 - y1]), comb(n1, y1)), row))
        numerator = trim(numerator)
        slope = trim(derivative(numerator))
        value = lambda x: mp_value(numerator, x)  # noqa: E731
    else:
        # odds(p1) = v odds(t): p1 = v t / D, q1 = (1 - t) / D, D = 1 + (v - 1) t
        t_powers, u_powers = powers(t, total), powers(one_minus_t, total)
        numerator = [Q(0)]
        for (y1, y2) in rejected:
            s = y1 + y2
            numerator = add(numerator, scale(mul(t_powers[s], u_powers[total - s]), comb(n1, y1) * comb(n2, y2) * v ** y1))
        numerator = trim(numerator)
        d = [Q(1), v - 1]
        slope = trim(add(mul(derivative(numerator), d), scale(numerator, -n1 * (v - 1))))
        value = lambda x: mp_value(numerator, x) / (1 + (mpf(v.numerator) / v.denominator - 1) * x) ** n1  # noqa: E731
    mp.dps = 90
    lo_m, hi_m = mpf(lo.numerator) / lo.denominator, mpf(hi.numerator) / hi.denominator
    candidates = [lo_m, hi_m]
    peaks = 0
    if any(slope):
        # zeros at the ends are candidates already; the rest lie inside
        while exact_value(slope, lo) == 0:
            slope = deflate(slope, lo, 1)
        while exact_value(slope, hi) == 0:
            slope = deflate(slope, hi, -1)
        peaks += (exact_value(slope, lo) < 0) + (exact_value(slope, hi) > 0)
        if len(slope) > 1:
            points, intervals = isolate(slope, lo, hi)
            candidates += [mpf(x.numerator) / x.denominator for x in points]
            for a, b in intervals:
                candidates.append(root_in(slope, a, b))
                peaks += exact_value(slope, a) > 0 and exact_value(slope, b) < 0
    best = max(value(x) for x in candidates)
    return best, peaks


def rows_of(task):
    measure, null, equivalence, n1, n2, tables = task
    out = []
    default = rm.DEFAULT_NULL[measure]
    if equivalence is None:
        v = Q(null or default)
        grid = statistics(measure, v, n1, n2)
        for x1, x2 in tables:
            for alternative in ALTERNATIVES:
                p, peaks = exact_p(measure, v, n1, n2, region(grid, x1, x2, alternative))
                out.append((alternative, measure, null or "-", "-", x1, n1, x2, n2, min(p, mpf(1)), "", peaks))
    else:
        lo, hi = (Q(b) for b in equivalence)
        grid_lo, grid_hi = statistics(measure, lo, n1, n2), statistics(measure, hi, n1, n2)
        for x1, x2 in tables:
            above, peaks_lo = exact_p(measure, lo, n1, n2, region(grid_lo, x1, x2, "greater"))
            below, peaks_hi = exact_p(measure, hi, n1, n2, region(grid_hi, x1, x2, "less"))
            out.append(("two-sided", measure, "-", ",".join(equivalence), x1, n1, x2, n2, "",
                        min(max(above, below), mpf(1)), max(peaks_lo, peaks_hi)))
    return out


def text(value):
    if value == "" or isinstance(value, (int, str)):
        return str(value)
    return nstr(value, 40, min_fixed=-400, max_fixed=400)


def main(folder):
    sizes = sorted({(n1, n2) for _, n1, _, n2 in TABLES})
    tasks = []
    for measure, null, equivalence in HYPOTHESES:
        for n1, n2 in sizes:
            tables = [(x1, x2) for x1, m1, x2, m2 in TABLES if (m1, m2) == (n1, n2)]
            tasks.append((measure, null, equivalence, n1, n2, tables))
    with Pool(2) as pool:
        results = pool.map(rows_of, tasks)
    with open(os.path.join(folder, "reference_exact_score.tsv"), "w") as out:
        out.write("\t".join(["alternative", "measure", "null", "equivalence", "x1", "n1", "x2", "n2",
                             "p_score_exact", "p_tost_exact", "local_maxima"]) + "\n")
        for rows in results:
            for row in rows:
                out.write("\t".join(text(f) for f in row) + "\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data"))
