"""Writes data/reference_closed_forms.tsv: the columns with a closed form,
in 50-digit arithmetic from the counts, for every table of data/tables.tsv.
Double-precision peers (R, statsmodels) lose digits to cancellation at
totals near 2^31 - 1; this is the exact value the output is held to. The
rules for zero counts and empty groups are the same as in reference.R.

    python3 reference_closed_forms.py ../data/tables.tsv > ../data/reference_closed_forms.tsv

Needs mpmath (python3-mpmath).
"""
import os
import sys

from mpmath import mp, mpf, sqrt, erfc, erfinv, asin, exp, inf

from tables import read_tables

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from reference_table import Table  # noqa: E402

mp.dps = 50
COLUMNS = ["p1", "p2", "diff", "wilson1_lo", "wilson1_hi", "wilson2_lo", "wilson2_hi", "wald_lo", "wald_hi",
           "newcombe_lo", "newcombe_hi", "ac_lo", "ac_hi", "z", "p_z", "p_yates", "h",
           "rr", "rr_lo", "rr_hi", "or", "or_lo", "or_hi"]


def wilson(x, n, z):
    p = mpf(x) / n
    centre = (p + z**2 / (2 * n)) / (1 + z**2 / n)
    half = z * sqrt(p * (1 - p) / n + z**2 / (4 * n**2)) / (1 + z**2 / n)
    return (mpf(0) if x == 0 else centre - half), (mpf(1) if x == n else centre + half)


def clamp(lo, hi):
    return max(mpf(-1), lo), min(mpf(1), hi)


def values(level, x1, n1, x2, n2):
    v = dict.fromkeys(COLUMNS)
    z = sqrt(2) * erfinv(mpf(level))
    if n1 > 0:
        v["p1"] = mpf(x1) / n1
        v["wilson1_lo"], v["wilson1_hi"] = wilson(x1, n1, z)
    if n2 > 0:
        v["p2"] = mpf(x2) / n2
        v["wilson2_lo"], v["wilson2_hi"] = wilson(x2, n2, z)
    if n1 == 0 or n2 == 0:
        return v
    p1, p2 = v["p1"], v["p2"]
    diff = p1 - p2
    v["diff"] = diff
    half = z * sqrt(p1 * (1 - p1) / n1 + p2 * (1 - p2) / n2)
    v["wald_lo"], v["wald_hi"] = clamp(diff - half, diff + half)
    l1, u1, l2, u2 = v["wilson1_lo"], v["wilson1_hi"], v["wilson2_lo"], v["wilson2_hi"]
    v["newcombe_lo"], v["newcombe_hi"] = clamp(diff - sqrt((p1 - l1)**2 + (u2 - p2)**2),
                                               diff + sqrt((u1 - p1)**2 + (p2 - l2)**2))
    q1, q2 = mpf(x1 + 1) / (n1 + 2), mpf(x2 + 1) / (n2 + 2)
    half = z * sqrt(q1 * (1 - q1) / (n1 + 2) + q2 * (1 - q2) / (n2 + 2))
    v["ac_lo"], v["ac_hi"] = clamp(q1 - q2 - half, q1 - q2 + half)
    N, m1 = n1 + n2, x1 + x2
    m2 = N - m1
    if m1 > 0 and m2 > 0:
        pbar = mpf(m1) / N
        zs = diff / sqrt(pbar * (1 - pbar) * (mpf(1) / n1 + mpf(1) / n2))
        v["z"], v["p_z"] = zs, erfc(abs(zs) / sqrt(2))
        d = abs(x1 * n2 - x2 * n1)
        corrected = max(mpf(0), d - mpf(N) / 2)
        chi2 = N * corrected**2 / (mpf(n1) * n2 * m1 * m2)
        v["p_yates"] = erfc(sqrt(chi2 / 2))
    v["h"] = 2 * asin(sqrt(p1)) - 2 * asin(sqrt(p2))
    y1, y2 = n1 - x1, n2 - x2

    def ratio(a, b):
        return None if a == 0 and b == 0 else (inf if b == 0 else mpf(a) / b)

    v["rr"] = ratio(x1 * n2, x2 * n1)
    if x1 > 0 and x2 > 0:
        spread = exp(z * sqrt(mpf(1) / x1 - mpf(1) / n1 + mpf(1) / x2 - mpf(1) / n2))
        v["rr_lo"], v["rr_hi"] = v["rr"] / spread, v["rr"] * spread
    v["or"] = ratio(x1 * y2, y1 * x2)
    if min(x1, y1, x2, y2) > 0:
        spread = exp(z * sqrt(mpf(1) / x1 + mpf(1) / y1 + mpf(1) / x2 + mpf(1) / y2))
        v["or_lo"], v["or_hi"] = v["or"] / spread, v["or"] * spread
    return v


table = Table(["level", "x1", "n1", "x2", "n2"] + COLUMNS)
for level, x1, n1, x2, n2 in read_tables(sys.argv[1]):
    v = values(level, x1, n1, x2, n2)
    table.row(level, x1, n1, x2, n2, *[v[c] for c in COLUMNS])
