"""Writes data/paired_power.tsv and data/paired_sample_size.tsv: the powers
and sample sizes of McNemar's tests for pairs at 40 digits.

    python3 paired_planning_references.py

Connor's normal power and sample size from his closed forms. The exact
powers from their definition: the rejected splits of m discordant pairs
decided in exact rationals (Bin(m, 1/2) probabilities against alpha as the
decimal it is written as), their probabilities summed term by term, and the
numbers of discordant pairs weighted by Bin(n, p12 + p21). The sample size
is the smallest n whose power reaches the target, every n tried.
"""
from fractions import Fraction
from math import comb
import os

import mpmath as mp

mp.mp.dps = 40
HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "data")


def z_upper(tail):
    return -mp.sqrt(2) * mp.erfinv(2 * tail - 1)


def phi(x):
    return mp.erfc(-x / mp.sqrt(2)) / 2


def critical_tail(alpha, alternative):
    return mp.mpf(alpha) / 2 if alternative == "two-sided" else mp.mpf(alpha)


def connor_power(alpha, alternative, p12, p21, n):
    p12, p21 = mp.mpf(p12), mp.mpf(p21)
    psi, d = p12 + p21, p12 - p21
    spread = psi - d * d
    if spread <= 0:
        return "NA"
    shift = {"two-sided": abs(d), "greater": d, "less": -d}[alternative]
    z = z_upper(critical_tail(alpha, alternative))
    return phi((shift * mp.sqrt(n) - z * mp.sqrt(psi)) / mp.sqrt(spread))


def connor_size(alpha, alternative, p12, p21, target):
    p12, p21 = mp.mpf(p12), mp.mpf(p21)
    psi, d = p12 + p21, p12 - p21
    shift = {"two-sided": abs(d), "greater": d, "less": -d}[alternative]
    z = z_upper(critical_tail(alpha, alternative))
    zb = -z_upper(mp.mpf(target))  # Phi^-1(target)
    n = int(mp.ceil(((z * mp.sqrt(psi) + zb * mp.sqrt(psi - d * d)) / shift) ** 2))
    return max(1, n)


def rejected(m, alpha, alternative, test):
    """The splits x (pairs on the first measurement only) of m the test rejects."""
    a = Fraction(alpha)
    total = 2 ** m
    cdf = []
    run = 0
    for x in range(m + 1):
        run += comb(m, x)
        cdf.append(Fraction(run, total))
    def at_most(x):
        return cdf[x] if x >= 0 else Fraction(0)
    def point(x):
        return Fraction(comb(m, x), total)
    out = []
    for x in range(m + 1):
        lower = at_most(x) if test == "exact" else at_most(x) - point(x) / 2  # P(Y <= x) (mid: less half)
        upper = 1 - at_most(x - 1) if test == "exact" else 1 - at_most(x - 1) - point(x) / 2
        if alternative == "less":
            p = lower
        elif alternative == "greater":
            p = upper
        elif test == "exact":
            p = min(Fraction(1), 2 * min(lower, upper))
        else:
            p = 1 - point(x) / 2 if 2 * x == m else 2 * min(lower, upper)
        if p <= a:
            out.append(x)
    return out


def conditional_powers(alpha, alternative, test, p12, p21, largest):
    p12, p21 = mp.mpf(p12), mp.mpf(p21)
    psi = p12 + p21
    u = p12 / psi
    q = p21 / psi
    powers = []
    for m in range(largest + 1):
        powers.append(mp.fsum(mp.binomial(m, x) * u ** x * q ** (m - x) for x in rejected(m, alpha, alternative, test)))
    return powers


def power_from(conditional, p12, p21, n):
    psi = mp.mpf(p12) + mp.mpf(p21)
    return mp.fsum(mp.binomial(n, m) * psi ** m * (1 - psi) ** (n - m) * conditional[m] for m in range(n + 1))


POWER_CASES = [
    # alpha, alternative, p12, p21, n
    ("0.05", "two-sided", "0.3", "0.1", n) for n in (1, 10, 50, 200)
] + [
    ("0.05", "two-sided", "0.1", "0.3", 50), ("0.05", "greater", "0.3", "0.1", 50), ("0.05", "less", "0.3", "0.1", 50),
    ("0.05", "greater", "0.1", "0.3", 50), ("0.01", "two-sided", "0.25", "0.05", 80), ("0.1", "two-sided", "0.4", "0.5", 120),
    ("0.05", "two-sided", "0.15", "0.15", 60), ("0.05", "two-sided", "0.6", "0", 12), ("0.05", "two-sided", "0", "0.05", 150),
    ("0.03125", "two-sided", "0.5", "0.5", 6), ("0.05", "two-sided", "0.02", "0.01", 300),
]

SIZE_CASES = [
    # alpha, alternative, p12, p21, target
    ("0.05", "two-sided", "0.3", "0.1", "0.8"), ("0.05", "two-sided", "0.1", "0.3", "0.9"),
    ("0.05", "greater", "0.3", "0.1", "0.8"), ("0.01", "two-sided", "0.25", "0.05", "0.9"),
    ("0.05", "two-sided", "0.2", "0.1", "0.8"), ("0.1", "less", "0.05", "0.2", "0.85"),
]


def main():
    with open(os.path.join(DATA, "paired_power.tsv"), "w") as out:
        out.write("method\talpha\talternative\tp12\tp21\tn\tpower\n")
        for alpha, alternative, p12, p21, n in POWER_CASES:
            out.write(f"mcnemar\t{alpha}\t{alternative}\t{p12}\t{p21}\t{n}\t"
                      f"{mp.nstr(connor_power(alpha, alternative, p12, p21, n), 25) if connor_power(alpha, alternative, p12, p21, n) != 'NA' else 'NA'}\n")
            for test in ("exact", "midp"):
                c = conditional_powers(alpha, alternative, test, p12, p21, n)
                out.write(f"mcnemar_{test}\t{alpha}\t{alternative}\t{p12}\t{p21}\t{n}\t"
                          f"{mp.nstr(power_from(c, p12, p21, n), 25)}\n")
    with open(os.path.join(DATA, "paired_sample_size.tsv"), "w") as out:
        out.write("method\talpha\talternative\tp12\tp21\ttarget\tn\tpower\n")
        for alpha, alternative, p12, p21, target in SIZE_CASES:
            n = connor_size(alpha, alternative, p12, p21, target)
            out.write(f"mcnemar\t{alpha}\t{alternative}\t{p12}\t{p21}\t{target}\t{n}\t"
                      f"{mp.nstr(connor_power(alpha, alternative, p12, p21, n), 25)}\n")
            for test in ("exact", "midp"):
                largest = 4 * n + 50
                c = conditional_powers(alpha, alternative, test, p12, p21, largest)
                for size in range(1, largest + 1):
                    power = power_from(c, p12, p21, size)
                    if power >= mp.mpf(target):
                        break
                else:
                    raise SystemExit(f"no size up to {largest} for {alpha} {alternative} {p12} {p21} {target}")
                out.write(f"mcnemar_{test}\t{alpha}\t{alternative}\t{p12}\t{p21}\t{target}\t{size}\t"
                          f"{mp.nstr(power, 25)}\n")


if __name__ == "__main__":
    main()
