"""Writes data/reference_exact_bounds.tsv: the Clopper-Pearson bounds of both
groups for every table of data/tables.tsv and for the large groups below,
in 50-digit arithmetic. Each bound is the root of the regularised incomplete
beta function I_p(a, b) = alpha/2 or 1 - alpha/2, by Newton's method from
scipy's double quantile; I_p is summed as its positive series
p^a (1 - p)^b / (a B(a, b)) 2F1(a + b, 1; a + 1; p), on whichever side of the
mean its terms fall from the first, or, next to 0 or 1 with a large total,
as the alternating series p^a / (a B(a, b)) 2F1(a, 1 - b; a + 1; p).

    python3 reference_exact_bounds.py ../data/tables.tsv > ../data/reference_exact_bounds.tsv

Needs mpmath and scipy (python3-mpmath, python3-scipy).
"""
import sys

from mpmath import mp, mpf, exp, log, loggamma
from scipy.stats import beta as scipy_beta

from tables import read_tables

mp.dps = 50
BIG = 2**31 - 1
COLUMNS = ["exact1_lo", "exact1_hi", "exact2_lo", "exact2_hi"]


def log_beta(a, b):
    return loggamma(a) + loggamma(b) - loggamma(a + b)


def lower_series(p, a, b):
    # the series summed as it stands: mpmath's hyp2f1 would transform it
    # for p above 1/2, which is slow with parameters this large
    series = mp.hypsum(2, 1, ("Z", "Z", "Z"), [a + b, 1, a + 1], p, maxterms=10**9)
    return exp(a * log(p) + b * log(1 - p) - log(a) - log_beta(a, b)) * series


def short_series(p, a, b):
    """p^a / (a B(a, b)) 2F1(a, 1 - b; a + 1; p): alternating, its terms fall
    from about the (b p)-th on, so it is short where b p is; the digits its
    terms cancel (about b p / ln 10) are added to the working precision."""
    with mp.workdps(mp.dps + 10 + int(b * p / 2.3)):
        series = mp.hypsum(2, 1, ("Z", "Z", "Z"), [a, 1 - b, a + 1], p, maxterms=10**9)
        return +(exp(a * log(p) - log(a) - log_beta(a, b)) * series)


def incomplete_beta(p, a, b):
    if b * p < 300:
        return short_series(p, a, b)
    if a * (1 - p) < 300:
        return 1 - short_series(1 - p, b, a)
    if p * (a + b) <= a:
        return lower_series(p, a, b)
    return 1 - lower_series(1 - p, b, a)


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


print("level\t" + "\t".join(["x1", "n1", "x2", "n2"] + COLUMNS))
for level, x1, n1, x2, n2 in list(read_tables(sys.argv[1])) + list(large_tables()):
    alpha = 1 - mpf(level)
    row = []
    for x, n in ((x1, n1), (x2, n2)):
        row += ["NA", "NA"] if n == 0 else [repr(float(v)) for v in bounds(x, n, alpha)]
    print(level, x1, n1, x2, n2, *row, sep="\t")
