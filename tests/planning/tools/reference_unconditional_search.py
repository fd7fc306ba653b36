"""Writes data/sample_size_unconditional.tsv: the smallest n1 whose exact
power at n1 and n2 = ceil(ratio n1) reaches the target, for the exact
unconditional tests, every n1 from 1 upward tried (their power is
saw-toothed in n). Each power is found as in reference_unconditional_power.py:
every outcome's p on its own, to 50 digits, and the region summed in
rationals.

    python3 reference_unconditional_search.py > ../data/sample_size_unconditional.tsv

Needs mpmath and numpy (python3-mpmath, python3-numpy).
"""
import sys
from fractions import Fraction
from math import ceil

from mpmath import mp, mpf

import reference_unconditional_power as power

# method, alpha, alternative, p1, p2, target, ratio
CASES = [
    ("suissa_shuster", "0.05", "two-sided", "0.1", "0.8", "0.8", "1"),
    ("suissa_shuster_bb", "0.05", "two-sided", "0.1", "0.8", "0.8", "1"),
    ("boschloo", "0.05", "two-sided", "0.1", "0.8", "0.8", "1"),
    ("boschloo_bb", "0.05", "two-sided", "0.1", "0.8", "0.8", "1"),
    ("suissa_shuster", "0.05", "greater", "0.85", "0.2", "0.9", "1.5"),
    ("boschloo", "0.01", "less", "0.1", "0.9", "0.85", "0.8"),
    ("boschloo_bb", "0.1", "greater", "0.7", "0.1", "0.7", "1"),
    ("suissa_shuster_bb", "0.01", "two-sided", "0.9", "0.2", "0.75", "2"),
]


def exact_power(method, alpha, alternative, p1, p2, n1, n2):
    k = power.METHODS.index(method)
    b1, b2 = power.binomial(n1, Fraction(p1)), power.binomial(n2, Fraction(p2))
    total = Fraction(0)
    for y1 in range(n1 + 1):
        for y2 in range(n2 + 1):
            if power.columns.p_values(y1, n1, y2, n2, alternative, power.GAMMA)[k] <= mpf(alpha):
                total += b1[y1] * b2[y2]
    return total


def main():
    print("method\talpha\talternative\tp1\tp2\ttarget\tratio\tn1\tn2\tpower")
    for method, alpha, alternative, p1, p2, target, ratio in CASES:
        for n1 in range(1, 40):
            n2 = ceil(Fraction(ratio) * n1)
            value = exact_power(method, alpha, alternative, p1, p2, n1, n2)
            if value >= Fraction(target):
                print("%s\t%s\t%s\t%s\t%s\t%s\t%s\t%d\t%d\t%s" % (method, alpha, alternative, p1, p2, target, ratio,
                                                                n1, n2, mp.nstr(mpf(value.numerator) / value.denominator, 40)))
                sys.stdout.flush()
                break


if __name__ == "__main__":
    mp.dps = 50
    main()
