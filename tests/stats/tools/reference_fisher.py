"""Writes data/reference_fisher.tsv: the two-sided p of Fisher's exact test for
every table of data/tables.tsv and for the large tables below (totals up to
2^31 - 1 a group, ties of equal probability, p near and below the smallest
double), also where R's fisher.test refuses the table (N above 2^31 - 1).
Computed in 50-digit arithmetic a way other than Brokval does it: each
probability normalised by log-gamma rather than from binomial deviances, the
edges of the "no more probable than observed" set (R's relative tolerance
1e-7) found by bisection, and only the two tails summed, each as its
hypergeometric series 3F2(1, ...; 1).

    python3 reference_fisher.py ../data/tables.tsv > ../data/reference_fisher.tsv

Needs mpmath (python3-mpmath).
"""
import os
import sys

from mpmath import mp, mpf, exp, loggamma, hyper, sqrt

from tables import read_tables

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from reference_table import Table  # noqa: E402

mp.dps = 50
TOLERANCE = 1 + mpf("1e-7")
BIG = 2**31 - 1


def log_choose(n, k):
    return loggamma(n + 1) - loggamma(k + 1) - loggamma(n - k + 1)


def log_probability(k, n1, n2, m1):
    return log_choose(n1, k) + log_choose(n2, m1 - k) - log_choose(n1 + n2, m1)


def upper_tail(start, n1, n2, m1):
    """P(x1 >= start): the term at start times the series of the term ratios."""
    if start > min(n1, m1):
        return mpf(0)
    series = hyper([1, start - n1, start - m1], [start + 1, n2 - m1 + start + 1], 1, maxterms=10**9)
    return exp(log_probability(start, n1, n2, m1)) * series


def fisher(x1, n1, x2, n2):
    m1 = x1 + x2
    N = n1 + n2
    if m1 == 0 or m1 == N:
        return mpf(1)
    lo, hi = max(0, m1 - n2), min(n1, m1)
    log_p = lambda k: log_probability(k, n1, n2, m1)
    mode = min(hi, max(lo, (n1 + 1) * (m1 + 1) // (N + 2)))
    limit = log_p(x1) + mp.log(TOLERANCE)
    if log_p(mode) <= limit:
        return mpf(1)

    def edge(end):
        # the first k from the mode towards `end` whose probability is within the limit
        if log_p(end) > limit:
            return None
        near, far = mode, end  # log_p(near) > limit; log_p(far) <= limit
        while abs(far - near) > 1:
            mid = (near + far) // 2
            if log_p(mid) <= limit:
                far = mid
            else:
                near = mid
        return far

    p = mpf(0)
    up, down = edge(hi), edge(lo)
    if up is not None:
        p += upper_tail(up, n1, n2, m1)
    if down is not None:
        # x1 <= down is x2 >= m1 - down with the groups swapped
        p += upper_tail(m1 - down, n2, n1, m1)
    return min(p, mpf(1))


def large_tables():
    """Tables z standard deviations from the expected x1, for margins from
    10^5 to 2^31 - 1 a group: p from near 1 to below every double."""
    margins = [(10**5, 10**5, 10**5), (10**7, 3 * 10**7, 2 * 10**7), (BIG, 10**9, 1500000000),
               (BIG, BIG, BIG), (BIG, BIG, 123456789), (1000, BIG, 400000000), (400, 700, 500)]
    for n1, n2, m1 in margins:
        N = n1 + n2
        sd = sqrt(mpf(n1) * n2 * m1 * (N - m1) / (mpf(N)**2 * (N - 1)))
        for z in (0.37, -1.5, 3.1, -6, 12.5, 25, -36.9, 37.6, -38.2, 38.6, 39.5):
            x1 = int(mp.nint(mpf(n1) * m1 / N + z * sd))
            x1 = min(min(n1, m1), max(max(0, m1 - n2), x1))
            yield "0.95", x1, n1, m1 - x1, n2
    # equal probabilities that rounding parts: the margins are symmetric
    for n, x1 in ((1000, 460), (10**6, 497000), (BIG, BIG // 2 - 40000), (BIG, BIG // 2 - 600000)):
        yield "0.95", x1, n, n - x1, n


table = Table(["level", "x1", "n1", "x2", "n2", "p_fisher"])
large = list(dict.fromkeys(large_tables()))  # clamping to the support repeats a few
for level, x1, n1, x2, n2 in list(read_tables(sys.argv[1])) + large:
    value = None if n1 == 0 or n2 == 0 else float(fisher(x1, n1, x2, n2))
    table.row(level, x1, n1, x2, n2, value)
