"""Writes data/power_closed_forms.tsv and data/sample_size_closed_forms.tsv:
the normal, normal_cc and arcsine power of every case in cases.py, and the
smallest n1 whose power at n1 and n2 = ceil(ratio n1) reaches the target,
in 50-digit arithmetic. The sample size is found by trying every n1 up to
1000, then by doubling and halving over exact rational sizes, and checked
against n1 - 1; rows marked
normal_cc_ftu hold Fleiss, Tytun & Ury's (1980) closed form n' for the
one-sided corrected test with an integer ratio, whose ceiling is the
sample size.

    python3 reference_closed_forms.py ../data

Needs mpmath (python3-mpmath).
"""
import math
import os
import sys
from fractions import Fraction

from statistics import NormalDist

from mpmath import mp, mpf, asin, erfc, findroot, log, ncdf, sqrt

from cases import ALPHAS, ALTERNATIVES, PROPORTIONS, SIZES, TARGETS

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from reference_table import Table  # noqa: E402

mp.dps = 50
LARGEST = 2**31 - 1


def upper_quantile(q):
    """z with P(Z > z) = q, by a root search on the log of the tail."""
    start = NormalDist().inv_cdf(1 - float(q))
    return findroot(lambda z: log(erfc(z / sqrt(2)) / 2) - log(q), mpf(start))


def critical(alpha, alternative):
    return upper_quantile(alpha / 2 if alternative == "two-sided" else alpha)


def tails(upper, lower, alternative):
    if alternative == "greater":
        return ncdf(upper)
    if alternative == "less":
        return ncdf(lower)
    return ncdf(upper) + ncdf(lower)


def pooled_z(p1, p2, n1, n2, alpha, alternative, corrected):
    n1, n2 = mpf(n1), mpf(n2)
    v1 = p1 * (1 - p1) / n1 + p2 * (1 - p2) / n2
    if v1 == 0:
        return None
    pbar = (n1 * p1 + n2 * p2) / (n1 + n2)
    s0 = sqrt(pbar * (1 - pbar) * (1 / n1 + 1 / n2))
    s1 = sqrt(v1)
    c = (1 / n1 + 1 / n2) / 2 if corrected else 0
    z = critical(alpha, alternative)
    d = p1 - p2
    return tails((d - c - z * s0) / s1, (-d - c - z * s0) / s1, alternative)


def arcsine(p1, p2, n1, n2, alpha, alternative):
    h = 2 * asin(sqrt(p1)) - 2 * asin(sqrt(p2))
    k = sqrt(mpf(n1) * n2 / (mpf(n1) + n2))
    z = critical(alpha, alternative)
    return tails(h * k - z, -h * k - z, alternative)


METHODS = {
    "normal": lambda *a: pooled_z(*a, corrected=False),
    "normal_cc": lambda *a: pooled_z(*a, corrected=True),
    "arcsine": arcsine,
}


def second_group(ratio, n1):
    n2 = math.ceil(ratio * n1)
    return n2 if n2 <= LARGEST else None


def sample_size(power, p1, p2, target, ratio, alpha, alternative):
    if p1 == p2:
        return None
    reaches = lambda n1: (second_group(ratio, n1) is not None and
                          (lambda v: v is not None and v >= target)(
                              power(p1, p2, n1, second_group(ratio, n1), alpha, alternative)))
    largest = 1
    while largest < LARGEST and second_group(ratio, largest + 1) is not None:
        largest = min(LARGEST, 2 * largest + 1)
    # the largest n1 with an admissible n2
    lo, hi = 1, largest + 1
    while hi - lo > 1:
        mid = (lo + hi) // 2
        lo, hi = (mid, hi) if second_group(ratio, mid) is not None else (lo, mid)
    largest = lo if second_group(ratio, lo) is not None else 0
    if largest == 0:
        return None
    # every size up to 1000 in turn (the rounding of n2 can make the power dip
    # there), then doubling and halving
    for n1 in range(1, min(largest, 1000) + 1):
        if reaches(n1):
            return n1
    below, above = min(largest, 1000), None
    while above is None:
        if below == largest:
            return None
        n1 = min(2 * below, largest)
        if reaches(n1):
            above = n1
        else:
            below = n1
    while above - below > 1:
        mid = (above + below) // 2
        above, below = (mid, below) if reaches(mid) else (above, mid)
    return above


def fleiss_tytun_ury(p1, p2, target, r, alpha):
    z = critical(alpha, "greater")
    zb = upper_quantile(1 - target)
    pbar = (p1 + r * p2) / (1 + r)
    d = abs(p1 - p2)
    n = (z * sqrt(pbar * (1 - pbar) * (1 + mpf(1) / r)) + zb * sqrt(p1 * (1 - p1) + p2 * (1 - p2) / r)) ** 2 / d**2
    return n / 4 * (1 + sqrt(1 + 2 * (r + 1) / (r * n * d))) ** 2


def main(folder):
    with open(f"{folder}/power_closed_forms.tsv", "w") as out:
        table = Table(["method", "alpha", "alternative", "p1", "p2", "n1", "n2", "power"], out, digits=20)
        for name, power in METHODS.items():
            for alpha in ALPHAS:
                for alternative in ALTERNATIVES:
                    for p1, p2 in PROPORTIONS:
                        for n1, n2 in SIZES:
                            value = power(mpf(p1), mpf(p2), n1, n2, mpf(alpha), alternative)
                            table.row(name, alpha, alternative, p1, p2, n1, n2, value)
    with open(f"{folder}/sample_size_closed_forms.tsv", "w") as out:
        table = Table(["method", "alpha", "alternative", "p1", "p2", "target", "ratio", "n1", "n2", "power"], out,
                      digits=20)
        for name, power in METHODS.items():
            for alpha in ["0.05", "0.01", "0.1"]:
                for alternative in ALTERNATIVES:
                    for p1, p2, target, ratio in TARGETS:
                        r = Fraction(ratio)
                        n1 = sample_size(power, mpf(p1), mpf(p2), mpf(target), r, mpf(alpha), alternative)
                        if n1 is None:
                            row = [None, None, None]
                        else:
                            n2 = second_group(r, n1)
                            value = power(mpf(p1), mpf(p2), n1, n2, mpf(alpha), alternative)
                            # the definition: n1 - 1 falls short
                            if n1 > 1:
                                before = power(mpf(p1), mpf(p2), n1 - 1, second_group(r, n1 - 1), mpf(alpha),
                                               alternative)
                                assert before is None or before < mpf(target), (name, p1, p2, n1)
                            row = [n1, n2, value]
                        table.row(name, alpha, alternative, p1, p2, target, ratio, *row)
        # the closed form of the corrected one-sided test
        for alpha in ["0.05", "0.01"]:
            for p1, p2, target, ratio in [("0.3", "0.2", "0.8", "1"), ("0.5", "0.75", "0.9", "2"),
                                          ("0.01", "0.05", "0.95", "3"), ("0.6", "0.4", "0.9", "1")]:
                alternative = "greater" if mpf(p1) > mpf(p2) else "less"
                n = fleiss_tytun_ury(mpf(p1), mpf(p2), mpf(target), int(ratio), mpf(alpha))
                n1 = int(mp.ceil(n))
                table.row("normal_cc_ftu", alpha, alternative, p1, p2, target, ratio, n1, n1 * int(ratio), n)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "../data")
