"""Writes data/reference_exact_bounds.tsv: the Clopper-Pearson bounds of both
groups for every table of data/tables.tsv and for the large groups below,
in 50-digit arithmetic. Each bound is the root of the regularised incomplete
beta function I_p(a, b) = alpha/2 or 1 - alpha/2, by Newton's method from
scipy's double quantile; for whole a and b, I_p(a, b) is the binomial tail
P(X >= a), X binomial(a + b - 1, p), summed from a away from the mean as the
hypergeometric series of its term ratios.

    python3 reference_exact_bounds.py ../data/tables.tsv > ../data/reference_exact_bounds.tsv

Needs mpmath and scipy (python3-mpmath, python3-scipy).
"""
import os
import sys

from mpmath import mp, mpf, exp, log, loggamma
from scipy.stats import beta as scipy_beta

from tables import read_tables

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from reference_table import Table  # noqa: E402

mp.dps = 50
BIG = 2**31 - 1
COLUMNS = ["exact1_lo", "exact1_hi", "exact2_lo", "exact2_hi"]


def log_beta(a, b):
    return loggamma(a) + loggamma(b) - loggamma(a + b)


def incomplete_beta(p, a, b):
    """I_p(a, b) for whole a, b: P(X >= a) for X binomial(a + b - 1, p),
    summed from a away from the mean, as the series of the term ratios."""
    n, q = a + b - 1, 1 - p
    term = lambda j: exp(loggamma(n + 1) - loggamma(j + 1) - loggamma(n - j + 1) + j * log(p) + (n - j) * log(q))
    if a > n * p:
        return term(a) * mp.hypsum(2, 1, ("Z", "Z", "Z"), [1, a - n, a + 1], -p / q, maxterms=10**9)
    below = term(a - 1) * mp.hypsum(2, 1, ("Z", "Z", "Z"), [1, 1 - a, n - a + 2], -q / p, maxterms=10**9)
    return 1 - below


def quantile(a, b, target):
    p = mpf(scipy_beta.ppf(float(target), a, b))
    for _ in range(6):
        density = exp((a - 1) * log(p) + (b - 1) * log(1 - p) - log_beta(a, b))
        step = (incomplete_beta(p, a, b) - target) / density
        p -= step
        if abs(step) < p * mpf("1e-30"):
            break
    return p


def bounds(x, n, alpha):
    lo = mpf(0) if x == 0 else quantile(x, n - x + 1, alpha / 2)
    hi = mpf(1) if x == n else quantile(x + 1, n - x, 1 - alpha / 2)
    return lo, hi


def large_tables():
    """Groups of 2^20 observations and more, where the quantile needs more
    than double's digits, with counts near 0, the middle and the total."""
    for n in (2**20 + 1, 10**7, 123456789, BIG):
        for x in (1, 17, n // 3, n // 2, n - 5):
            yield "0.95", x, n, n - x, n
            yield "0.99", 3, 1000, x, n


table = Table(["level", "x1", "n1", "x2", "n2"] + COLUMNS)
for level, x1, n1, x2, n2 in list(read_tables(sys.argv[1])) + list(large_tables()):
    alpha = 1 - mpf(level)
    row = []
    for x, n in ((x1, n1), (x2, n2)):
        row += [None, None] if n == 0 else [float(v) for v in bounds(x, n, alpha)]
    table.row(level, x1, n1, x2, n2, *row)
