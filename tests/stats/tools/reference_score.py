"""Writes data/reference_score.tsv: the score intervals mn, mee (p1 - p2),
rr_mn (risk ratio) and or_mn (odds ratio) for every table of
data/tables.tsv, in 50-digit arithmetic. Each restricted maximum likelihood
estimate is found by bisection on the derivative of the concave log
likelihood (no closed form), each bound by a bracketed root search on the
score statistic to 40 digits, so the values owe nothing to the closed-form
cubic and quadratics Brokval uses.

    /usr/bin/python3 reference_score.py ../data/tables.tsv > ../data/reference_score.tsv

Needs mpmath (python3-mpmath; python3-gmpy2 makes it faster).
"""
import os
import sys

from mpmath import mp, mpf, sqrt, erfinv, log, inf

from tables import read_tables

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from reference_table import Table  # noqa: E402

mp.dps = 50
COLUMNS = ["mn_lo", "mn_hi", "mee_lo", "mee_hi", "rr_mn_lo", "rr_mn_hi", "or_mn_lo", "or_mn_hi"]
BISECTIONS = 200


def decreasing_root(derivative, lo, hi):
    """The maximum over [lo, hi] of a concave function given its derivative."""
    if hi <= lo:
        return lo
    for _ in range(BISECTIONS):
        mid = (lo + hi) / 2
        if mid == lo or mid == hi:
            break
        if derivative(mid) > 0:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def score_term(count, value, sign):
    return 0 if count == 0 else sign * count / value


def mle_difference(x1, n1, x2, n2, d):
    """(p1, p2) maximising the likelihood under p1 - p2 = d."""
    y1, y2 = n1 - x1, n2 - x2

    def derivative(p1):
        p2 = p1 - d
        return (score_term(x1, p1, 1) + score_term(y1, 1 - p1, -1) + score_term(x2, p2, 1)
                + score_term(y2, 1 - p2, -1))

    p1 = decreasing_root(derivative, max(mpf(0), d), min(mpf(1), 1 + d))
    return p1, p1 - d


def mle_ratio(x1, n1, x2, n2, r):
    """(p1, p2) maximising the likelihood under p1 = r p2."""
    y1, y2 = n1 - x1, n2 - x2

    def derivative(p2):
        return (score_term(x1, p2, 1) + score_term(y1, 1 - r * p2, -r) + score_term(x2, p2, 1)
                + score_term(y2, 1 - p2, -1))

    p2 = decreasing_root(derivative, mpf(0), min(mpf(1), 1 / r))
    return r * p2, p2


def expected_cell(x1, n1, x2, n2, r):
    """The expected first cell under odds ratio r with the margins kept."""
    m1 = x1 + x2
    lo, hi = max(0, m1 - n2), min(n1, m1)

    def derivative(a):  # -d/da of a concave function whose maximum is the cell
        return log(r) - (log(a) + log(n2 - m1 + a) - log(n1 - a) - log(m1 - a))

    return decreasing_root(derivative, mpf(lo), mpf(hi))


def signed_ratio(distance, spread):
    return mpf(-1) if distance + spread == 0 else (distance - spread) / (distance + spread)


def bracketed(f, a, b, fa, fb):
    """Anderson-Bjorck regula falsi: the root of f in [a, b], fa fb < 0."""
    for _ in range(400):
        if abs(b - a) <= mpf("1e-42") * max(abs(a), abs(b)) or abs(b - a) < mpf("1e-300"):
            break
        c = b - fb * (b - a) / (fb - fa)
        if not (min(a, b) < c < max(a, b)):
            c = (a + b) / 2
        fc = f(c)
        if fc == 0:
            return c
        if (fc > 0) == (fb > 0):
            m = 1 - fc / fb
            fa = fa * (m if m > 0 else mpf("0.5"))
        else:
            a, fa = b, fb
        b, fb = c, fc
    return (a + b) / 2


def upward_bracket(f, start, sign):
    """[a, b] from `start` by factors of 4 until f changes from -sign to sign."""
    a, fa = None, None
    b, fb = start, f(start)
    while (fb > 0) != (sign > 0):
        a, fa = b, fb
        b, fb = b * 4, f(b * 4)
    return a, fa, b, fb


def difference_interval(x1, n1, x2, n2, z, factor):
    est = mpf(x1) / n1 - mpf(x2) / n2

    def distance(d):
        p1, p2 = mle_difference(x1, n1, x2, n2, d)
        spread = z * sqrt(factor * (p1 * (1 - p1) / n1 + p2 * (1 - p2) / n2))
        return signed_ratio(abs(est - d), spread)

    lo = mpf(-1) if est == -1 else bracketed(distance, mpf(-1), est, mpf(1), mpf(-1))
    hi = mpf(1) if est == 1 else bracketed(distance, est, mpf(1), mpf(-1), mpf(1))
    return lo, hi


def ratio_interval(estimate, distance):
    """The score interval of a ratio from its estimate (0 or inf at zero cells)."""
    if estimate == 0:
        lo = mpf(0)
    elif estimate == inf:
        a, fa, b, fb = upward_bracket(distance, mpf(1), -1)
        lo = bracketed(distance, a or mpf(0), b, fa if a else mpf(1), fb)
    else:
        lo = bracketed(distance, mpf(0), estimate, mpf(1), mpf(-1))
    if estimate == inf:
        hi = inf
    else:
        a, fa, b, fb = upward_bracket(distance, estimate if estimate > 0 else mpf(1), 1)
        if a is None:  # the estimate 0 is the lower end
            a, fa = estimate, mpf(-1)
        hi = bracketed(distance, a, b, fa, fb)
    return lo, hi


def risk_ratio_interval(x1, n1, x2, n2, z, factor):
    if x1 == 0 and x2 == 0:
        return mpf(0), inf
    p1h, p2h = mpf(x1) / n1, mpf(x2) / n2

    def distance(r):
        p1, p2 = mle_ratio(x1, n1, x2, n2, r)
        spread = z * sqrt(factor * (p1 * (1 - p1) / n1 + r**2 * p2 * (1 - p2) / n2))
        return signed_ratio(abs(p1h - r * p2h), spread)

    return ratio_interval(inf if x2 == 0 else p1h / p2h, distance)


def odds_ratio_interval(x1, n1, x2, n2, z, factor):
    m1 = x1 + x2
    if max(0, m1 - n2) == min(n1, m1):
        return mpf(0), inf
    y1, y2 = n1 - x1, n2 - x2

    def distance(r):
        a = expected_cell(x1, n1, x2, n2, r)
        v1 = a * (n1 - a) / n1
        v2 = (m1 - a) * (n2 - m1 + a) / n2
        harmonic = 0 if v1 + v2 == 0 else v1 * v2 / (v1 + v2)
        return signed_ratio(abs(x1 - a), z * sqrt(factor * harmonic))

    estimate = inf if y1 * x2 == 0 else mpf(x1 * y2) / (y1 * x2)
    return ratio_interval(estimate, distance)


def main():
    table = Table(["level", "x1", "n1", "x2", "n2"] + COLUMNS)
    for level, x1, n1, x2, n2 in read_tables(sys.argv[1]):
        if n1 == 0 or n2 == 0:
            values = ["NA"] * len(COLUMNS)
        else:
            z = sqrt(2) * erfinv(mpf(level))
            N = mpf(n1 + n2)
            mn = N / (N - 1)
            bounds = (difference_interval(x1, n1, x2, n2, z, mn) + difference_interval(x1, n1, x2, n2, z, 1)
                      + risk_ratio_interval(x1, n1, x2, n2, z, mn) + odds_ratio_interval(x1, n1, x2, n2, z, mn))
            values = bounds
        table.row(level, x1, n1, x2, n2, *values)


if __name__ == "__main__":
    main()
