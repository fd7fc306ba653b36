"""Writes data/reference_conditional.tsv: the two-sided mid-p (p_midp), the
conditional maximum likelihood estimate of the odds ratio (or_cmle) and the
exact conditional interval (or_exact_lo, or_exact_hi) for the tables of
data/tables.tsv, in 50-digit arithmetic.

The mid-p takes each probability normalised by log-gamma and sums the tail
away from the mode, the other by complement. For the odds ratio the
noncentral distribution is summed outwards from its mode until the terms
fall below 1e-50 of the sum, and each root (E[X1] = x1 for the estimate,
P(X1 >= x1) = alpha/2 and P(X1 <= x1) = alpha/2 for the bounds) is found by
regula falsi on the log odds ratio to 40 digits.

A table whose distribution is wider than --widest (a standard deviation of
X1, default 3000) gets empty odds-ratio fields: summing it for every step of
a root search would take minutes in this arithmetic.

    /usr/bin/python3 reference_conditional.py ../data/tables.tsv > ../data/reference_conditional.tsv

Needs mpmath (python3-mpmath; python3-gmpy2 makes it faster).
"""
import argparse
import os
import sys

from mpmath import mp, mpf, exp, log, loggamma, sqrt, inf

from reference_score import bracketed
from tables import read_tables

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from reference_table import Table, text  # noqa: E402

mp.dps = 50
COLUMNS = ["p_midp", "or_cmle", "or_exact_lo", "or_exact_hi"]
NEGLIGIBLE = mpf("1e-50")


def log_choose(n, k):
    return loggamma(n + 1) - loggamma(k + 1) - loggamma(n - k + 1)


def support(x1, n1, x2, n2):
    m1 = x1 + x2
    return max(0, m1 - n2), min(n1, m1)


def ratio_up(k, n1, n2, m1, r):
    """P(k + 1) / P(k) under odds ratio r."""
    return r * mpf((n1 - k) * (m1 - k)) / ((k + 1) * (n2 - m1 + k + 1))


def mid_p(x1, n1, x2, n2):
    lo, hi = support(x1, n1, x2, n2)
    m1, N = x1 + x2, n1 + n2
    log_p = lambda k: log_choose(n1, k) + log_choose(n2, m1 - k) - log_choose(N, m1)
    observed = exp(log_p(x1))
    mode = min(hi, max(lo, (n1 + 1) * (m1 + 1) // (N + 2)))
    # the tail away from the mode, by the terms' ratios
    step = 1 if x1 >= mode else -1
    term, away, k = observed, mpf(0), x1
    while k != (hi if step > 0 else lo):
        term *= ratio_up(k, n1, n2, m1, 1) if step > 0 else 1 / ratio_up(k - 1, n1, n2, m1, 1)
        k += step
        away += term
        if term < NEGLIGIBLE * away:
            break
    toward = 1 - away - observed
    return min(mpf(1), 2 * (min(away, toward) + observed / 2))


def sums(x1, n1, x2, n2, r):
    """Below, at and above x1: sums of the terms of the distribution under
    odds ratio r, and their first moments, relative to its mode."""
    lo, hi = support(x1, n1, x2, n2)
    m1 = x1 + x2
    # the mode: the last k whose ratio to its predecessor is at least 1
    a, b = lo, hi
    while a < b:
        mid = (a + b + 1) // 2
        if ratio_up(mid - 1, n1, n2, m1, r) >= 1:
            a = mid
        else:
            b = mid - 1
    mode = a
    parts = {"below": [mpf(0), mpf(0)], "at": [mpf(0), mpf(0)], "above": [mpf(0), mpf(0)]}

    def add(k, t):
        part = parts["below" if k < x1 else "at" if k == x1 else "above"]
        part[0] += t
        part[1] += k * t

    add(mode, mpf(1))
    total = mpf(1)
    for step in (1, -1):
        term, k = mpf(1), mode
        while k != (hi if step > 0 else lo):
            term *= ratio_up(k, n1, n2, m1, r) if step > 0 else 1 / ratio_up(k - 1, n1, n2, m1, r)
            k += step
            add(k, term)
            total += term
            if term < NEGLIGIBLE * total:
                break
    return parts, total


def root_in_log(f, start):
    """The root of an increasing f of log r, bracketed from `start` by doubling steps."""
    fs = f(start)
    if fs == 0:
        return exp(start)
    step = mpf(1) if fs < 0 else mpf(-1)
    a, fa = start, fs
    while True:
        b = a + step
        fb = f(b)
        if (fb > 0) != (fa > 0):
            break
        a, fa, step = b, fb, step * 2
    return exp(bracketed(f, a, b, fa, fb))


def conditional(level, x1, n1, x2, n2):
    lo, hi = support(x1, n1, x2, n2)
    if lo == hi:
        return None, mpf(0), inf
    alpha = 1 - mpf(level)
    cells = [mpf(x1) + 0.5, mpf(n1 - x1) + 0.5, mpf(x2) + 0.5, mpf(n2 - x2) + 0.5]
    start = log(cells[0] * cells[3] / (cells[1] * cells[2]))

    def mean_less_observed(t):
        parts, total = sums(x1, n1, x2, n2, exp(t))
        return sum(p[1] for p in parts.values()) / total - x1

    def upper_tail_less(t):  # P(X1 >= x1) - alpha/2
        parts, total = sums(x1, n1, x2, n2, exp(t))
        return (parts["at"][0] + parts["above"][0]) / total - alpha / 2

    def lower_tail_less(t):  # alpha/2 - P(X1 <= x1), increasing
        parts, total = sums(x1, n1, x2, n2, exp(t))
        return alpha / 2 - (parts["at"][0] + parts["below"][0]) / total

    cmle = mpf(0) if x1 == lo else inf if x1 == hi else root_in_log(mean_less_observed, start)
    exact_lo = mpf(0) if x1 == lo else root_in_log(upper_tail_less, start)
    exact_hi = inf if x1 == hi else root_in_log(lower_tail_less, start)
    return cmle, exact_lo, exact_hi


def spread(x1, n1, x2, n2):
    """About the standard deviation of X1 given the margins."""
    cells = [x1 + 0.5, n1 - x1 + 0.5, x2 + 0.5, n2 - x2 + 0.5]
    return (1 / sum(1 / c for c in cells)) ** 0.5


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tables")
    parser.add_argument("--widest", type=float, default=3000)
    args = parser.parse_args()
    table = Table(["level", "x1", "n1", "x2", "n2"] + COLUMNS)
    for level, x1, n1, x2, n2 in read_tables(args.tables):
        if n1 == 0 or n2 == 0:
            values = ["NA"] * 4
        else:
            values = [text(mid_p(x1, n1, x2, n2))]
            if spread(x1, n1, x2, n2) > args.widest:
                values += [""] * 3
            else:
                values += [text(v) for v in conditional(level, x1, n1, x2, n2)]
        table.row(level, x1, n1, x2, n2, *values)


if __name__ == "__main__":
    main()
