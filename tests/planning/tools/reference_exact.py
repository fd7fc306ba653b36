"""Writes data/power_exact.tsv: the exact power of Fisher's exact test and of
the pooled z test for small groups, by enumerating every outcome in exact
rational arithmetic: the binomial probabilities of the proportions as
written, each table's conditional p value as a fraction (two-sided: the
tables of its margins whose probability is at most (1 + 1e-7) times its
own), rejected when p <= alpha with alpha as written. The z test rejects
when D^2 N >= z^2 n1 n2 m (N - m) on the side asked (D = x1 n2 - x2 n1,
m = x1 + x2), z from a 50-digit root search.

    python3 reference_exact.py ../data/power_exact.tsv

Needs mpmath (python3-mpmath).
"""
import os
import sys
from fractions import Fraction
from math import comb

from mpmath import mp, mpf

from reference_closed_forms import critical

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from reference_table import Table  # noqa: E402

mp.dps = 50
TIE = 1 + Fraction(1, 10**7)

ALPHAS = ["0.05", "0.01", "0.1", "0.2"]
ALTERNATIVES = ["two-sided", "greater", "less"]
PROPORTIONS = [("0.5", "0.75"), ("0.3", "0.2"), ("0.2", "0.3"), ("0", "0.1"), ("1", "0.9"), ("0", "1"),
               ("0.4", "0.4"), ("0", "0"), ("0.999", "0.5")]
# (1, 19) and (19, 1): a p of exactly 1/20, rejected at 0.05; (2, 23) and
# (23, 2): ties with alpha where rounding puts the sum of the tables just
# above alpha (at 0.01).
SIZES = [(1, 1), (3, 5), (8, 8), (10, 15), (20, 20), (25, 12), (1, 19), (19, 1), (2, 23), (23, 2)]
# The z test at a level whose critical value rounds to exactly 2, just above
# the true 2 - 5e-17: at 2 per group the tables 2/2 vs 0/2 and 0/2 vs 2/2
# have z = 2 and -2 exactly, and are rejected.
Z_AT_CRITICAL = [("0.045500263896358419801", "two-sided", (2, 2))]


def binomial(n, p):
    return [comb(n, k) * p**k * (1 - p) ** (n - k) for k in range(n + 1)]


def fisher_rejects(n1, n2, alpha, alternative):
    """The set of rejected (x1, x2)."""
    rejected = set()
    for m in range(1, n1 + n2):
        lo, hi = max(0, m - n2), min(n1, m)
        weight = {k: comb(n1, k) * comb(n2, m - k) for k in range(lo, hi + 1)}
        total = sum(weight.values())
        for k in range(lo, hi + 1):
            if alternative == "greater":
                p = Fraction(sum(w for j, w in weight.items() if j >= k), total)
            elif alternative == "less":
                p = Fraction(sum(w for j, w in weight.items() if j <= k), total)
            else:
                p = Fraction(sum(w for w in weight.values() if w <= weight[k] * TIE), total)
            if p <= alpha:
                rejected.add((k, m - k))
    return rejected


def z_rejects(n1, n2, alpha, alternative):
    z = critical(mpf(alpha.numerator) / alpha.denominator, alternative)
    N = n1 + n2
    rejected = set()
    for x1 in range(n1 + 1):
        for x2 in range(n2 + 1):
            m = x1 + x2
            if m == 0 or m == N:
                continue
            d = x1 * n2 - x2 * n1
            beyond = d * d * N >= z * z * n1 * n2 * m * (N - m)
            if beyond and ((alternative != "less" and d > 0) or (alternative != "greater" and d < 0)):
                rejected.add((x1, x2))
    return rejected


def power(rejected, n1, n2, p1, p2):
    b1, b2 = binomial(n1, p1), binomial(n2, p2)
    return sum(b1[x1] * b2[x2] for x1, x2 in rejected)


def main(path):
    with open(path, "w") as out:
        table = Table(["method", "alpha", "alternative", "p1", "p2", "n1", "n2", "power"], out, digits=25)
        for name, rejects in [("fisher", fisher_rejects), ("z_exact", z_rejects)]:
            for alpha in ALPHAS:
                for alternative in ALTERNATIVES:
                    for n1, n2 in SIZES:
                        rejected = rejects(n1, n2, Fraction(alpha), alternative)
                        for p1, p2 in PROPORTIONS:
                            value = power(rejected, n1, n2, Fraction(p1), Fraction(p2))
                            table.row(name, alpha, alternative, p1, p2, n1, n2,
                                      mpf(value.numerator) / value.denominator)
        for alpha, alternative, (n1, n2) in Z_AT_CRITICAL:
            rejected = z_rejects(n1, n2, Fraction(alpha), alternative)
            for p1, p2 in PROPORTIONS:
                value = power(rejected, n1, n2, Fraction(p1), Fraction(p2))
                table.row("z_exact", alpha, alternative, p1, p2, n1, n2, mpf(value.numerator) / value.denominator)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "../data/power_exact.tsv")
