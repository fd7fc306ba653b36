"""Writes data/power_unconditional.tsv: the exact power of the exact
unconditional tests (suissa_shuster, boschloo and their Berger-Boos
variants, gamma 0.0001) at small sizes, three levels and both sides.

Worked another way than Brokval does it: every outcome's p value is
computed on its own, to 50 digits, by the columns' reference
(../../stats/tools/reference_unconditional.py: exact rational rejection
coefficients, a subdivided Bernstein form, Newton-polished peaks), with no
use of how the p values follow the ordering; the region is the outcomes
whose p is at most alpha, and the power the exact rational sum of
Bin(y1; n1, p1) Bin(y2; n2, p2) over it. An outcome whose p lies within
1e-20 of alpha is reported: none does in this table.

    python3 reference_unconditional_power.py > ../data/power_unconditional.tsv

Needs mpmath and numpy (python3-mpmath, python3-numpy).
"""
import os
import sys
from fractions import Fraction
from math import comb

from mpmath import mp, mpf

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "stats", "tools"))
import reference_unconditional as columns  # noqa: E402

mp.dps = 50
GAMMA = "0.0001"
METHODS = ("suissa_shuster", "suissa_shuster_bb", "boschloo", "boschloo_bb")  # the order of p_values
LEVELS = ("0.05", "0.01", "0.1")
SIZES = [(1, 1), (2, 3), (4, 4), (6, 3), (7, 9), (10, 10), (12, 8), (40, 6)]
TRUTHS = [("0.3", "0.7"), ("0.55", "0.1"), ("0.5", "0.5")]


def binomial(n, p):
    return [comb(n, k) * p**k * (1 - p) ** (n - k) for k in range(n + 1)]


def main():
    print("method\talpha\talternative\tp1\tp2\tn1\tn2\tpower")
    for n1, n2 in SIZES:
        for alternative in columns.ALTERNATIVES:
            p = {(y1, y2): columns.p_values(y1, n1, y2, n2, alternative, GAMMA)
                 for y1 in range(n1 + 1) for y2 in range(n2 + 1)}
            for level in LEVELS:
                alpha = mpf(level)
                for k, method in enumerate(METHODS):
                    near = [y for y, v in p.items() if abs(v[k] - alpha) < mpf(10) ** -20]
                    if near:
                        print("p at alpha:", method, n1, n2, alternative, level, near, file=sys.stderr)
                    region = [y for y, v in p.items() if v[k] <= alpha]
                    for t1, t2 in TRUTHS:
                        b1, b2 = binomial(n1, Fraction(t1)), binomial(n2, Fraction(t2))
                        power = sum((b1[y1] * b2[y2] for y1, y2 in region), Fraction(0))
                        value = mpf(power.numerator) / power.denominator
                        print("%s\t%s\t%s\t%s\t%s\t%d\t%d\t%s" % (method, level, alternative, t1, t2, n1, n2,
                                                                mp.nstr(value, 40)))
                        sys.stdout.flush()


if __name__ == "__main__":
    main()
