"""Writes data/power_margin.tsv and data/sample_size_margin.tsv: the power of
the tests of a measure at a null value and of equivalence, by the methods
wald, score and score_exact, and the normal-theory sample sizes, in 50-digit
arithmetic.

wald and score: the normal approximations of the planning methods, the
restricted estimates at the truth found by bisection on the derivative of
the expected constrained log likelihood; for the odds ratio the drift of
the restricted estimate with the margin by a numerical derivative rather
than its closed form. score_exact: every outcome of small groups, its
binomial probabilities in exact rationals, rejected by the score statistic
of ../../stats/tools/reference_margin.py. The sample size tries every n1
from 1 up.

    python3 reference_margin_power.py ../data

Needs mpmath (python3-mpmath).
"""
import os
import sys
from fractions import Fraction
from math import comb

from mpmath import mp, mpf, log, ncdf, sqrt, nstr

from reference_closed_forms import upper_quantile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "stats", "tools"))
import reference_margin as stats_reference  # noqa: E402

mp.dps = 50

# (measure, alternative, null, equivalence, alpha, p1, p2)
DESIGNS = [
    ("rd", "greater", "-0.1", None, "0.05", "0.85", "0.65"),
    ("rd", "less", "0.1", None, "0.025", "0.3", "0.35"),
    ("rd", "two-sided", "0.05", None, "0.05", "0.6", "0.4"),
    ("rd", "two-sided", None, ("-0.2", "0.2"), "0.1", "0.5", "0.5"),
    ("rd", "two-sided", None, ("-0.1", "0.15"), "0.05", "0.72", "0.7"),
    ("rr", "greater", "0.9", None, "0.05", "0.85", "0.8"),
    ("rr", "less", "1.2", None, "0.05", "0.2", "0.3"),
    ("rr", "two-sided", None, ("0.8", "1.25"), "0.05", "0.3", "0.3"),
    ("or", "greater", "0.5", None, "0.05", "0.7", "0.65"),
    ("or", "less", "1.5", None, "0.1", "0.2", "0.4"),
    ("or", "two-sided", None, ("0.5", "2"), "0.05", "0.4", "0.4"),
]
NORMAL_SIZES = [(20, 20), (25, 25), (83, 83), (50, 70), (400, 300)]
EXACT_SIZES = [(12, 12), (20, 15)]
# Larger groups for a few designs, where most outcomes are far from the critical value.
EXACT_LARGE = {0: [(60, 45)], 7: [(60, 45)], 9: [(50, 50)]}
TARGET = "0.8"


def decreasing_root(f, lo, hi):
    lo, hi = mpf(lo), mpf(hi)
    if hi <= lo or f(lo) <= 0:
        return lo
    if f(hi) >= 0:
        return hi
    for _ in range(400):
        mid = (lo + hi) / 2
        if mid == lo or mid == hi:
            break
        if f(mid) > 0:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def term(weight, value):
    if weight == 0:
        return 0
    return mp.inf if value <= 0 else weight / value


def restricted(measure, v, p1, p2, n1, n2):
    """The maximum of n1 (p1 log t1 + q1 log(1 - t1)) + n2 (...) under the measure = v."""
    w = (n1 * p1, n1 * (1 - p1), n2 * p2, n2 * (1 - p2))
    if measure == "rd":
        t1 = decreasing_root(lambda t: term(w[0], t) - term(w[1], 1 - t) + term(w[2], t - v) - term(w[3], 1 - t + v),
                             max(mpf(0), v), min(mpf(1), 1 + v))
        return t1, t1 - v
    if measure == "rr":
        t2 = decreasing_root(lambda t: term(w[0], t) - v * term(w[1], 1 - v * t) + term(w[2], t) - term(w[3], 1 - t),
                             0, min(mpf(1), 1 / v))
        return v * t2, t2
    return odds_restricted(v, n1 * p1 + n2 * p2, n1, n2)


def odds_restricted(v, margin, n1, n2):
    odds1 = lambda t: v * t / (1 - t + v * t)
    t2 = decreasing_root(lambda t: margin - n1 * odds1(t) - n2 * t, 0, 1)
    return odds1(t2), t2


def shift(method, measure, v, p1, p2, n1, n2):
    """(mean, s0, s1) of the statistic's numerator, or None."""
    q1, q2 = 1 - p1, 1 - p2
    if method == "wald":
        if measure == "rd":
            s = sqrt(p1 * q1 / n1 + p2 * q2 / n2)
            return p1 - p2 - v, s, s
        if measure == "rr":
            s = sqrt(q1 / (n1 * p1) + q2 / (n2 * p2))
            return log(p1 / p2) - log(v), s, s
        s = sqrt(1 / (n1 * p1 * q1) + 1 / (n2 * p2 * q2))
        return log(p1 * q2 / (p2 * q1)) - log(v), s, s
    t1, t2 = restricted(measure, v, p1, p2, n1, n2)
    if measure == "rd":
        return p1 - p2 - v, sqrt(t1 * (1 - t1) / n1 + t2 * (1 - t2) / n2), sqrt(p1 * q1 / n1 + p2 * q2 / n2)
    if measure == "rr":
        return (p1 - v * p2, sqrt(t1 * (1 - t1) / n1 + v * v * t2 * (1 - t2) / n2),
                sqrt(p1 * q1 / n1 + v * v * p2 * q2 / n2))
    v1, v2 = n1 * t1 * (1 - t1), n2 * t2 * (1 - t2)
    margin, h = n1 * p1 + n2 * p2, mpf(10) ** -15
    slope = (odds_restricted(v, margin + h, n1, n2)[0] - odds_restricted(v, margin - h, n1, n2)[0]) * n1 / (2 * h)
    return (n1 * (p1 - t1), sqrt(v1 * v2 / (v1 + v2)),
            sqrt((1 - slope) ** 2 * n1 * p1 * q1 + slope ** 2 * n2 * p2 * q2))


def normal_power(method, design, n1, n2):
    measure, alternative, null, equivalence, alpha, p1, p2 = design
    p1, p2, alpha = mpf(p1), mpf(p2), mpf(alpha)
    if equivalence:
        z = upper_quantile(alpha)
        m, s0, s1 = shift(method, measure, mpf(equivalence[0]), p1, p2, n1, n2)
        upper = ncdf((m - z * s0) / s1)
        m, s0, s1 = shift(method, measure, mpf(equivalence[1]), p1, p2, n1, n2)
        lower = ncdf((-m - z * s0) / s1)
        return max(mpf(0), upper + lower - 1)
    z = upper_quantile(alpha / 2 if alternative == "two-sided" else alpha)
    m, s0, s1 = shift(method, measure, mpf(null), p1, p2, n1, n2)
    upper, lower = ncdf((m - z * s0) / s1), ncdf((-m - z * s0) / s1)
    return {"greater": upper, "less": lower}.get(alternative, upper + lower)


def statistic(measure, v, x1, n1, x2, n2):
    z = stats_reference.score_z(measure, mpf(v), x1, n1, x2, n2)
    return mpf(0) if z is None else z


def exact_power(design, n1, n2):
    measure, alternative, null, equivalence, alpha, p1, p2 = design
    p1, p2, alpha = Fraction(p1), Fraction(p2), mpf(alpha)
    z = upper_quantile(alpha / 2 if alternative == "two-sided" and not equivalence else alpha)
    power = Fraction(0)
    for x1 in range(n1 + 1):
        for x2 in range(n2 + 1):
            if equivalence:
                rejected = (statistic(measure, equivalence[0], x1, n1, x2, n2) >= z
                            and statistic(measure, equivalence[1], x1, n1, x2, n2) <= -z)
            else:
                t = statistic(measure, null, x1, n1, x2, n2)
                rejected = {"greater": t >= z, "less": t <= -z}.get(alternative, abs(t) >= z)
            if rejected:
                power += (comb(n1, x1) * p1 ** x1 * (1 - p1) ** (n1 - x1)
                          * comb(n2, x2) * p2 ** x2 * (1 - p2) ** (n2 - x2))
    return mpf(power.numerator) / power.denominator


def sample_size(method, design, target, ratio):
    target = mpf(target)
    for n1 in range(1, 100000):
        n2 = -(-n1 * Fraction(ratio) // 1)
        power = normal_power(method, design, n1, int(n2))
        if power >= target:
            return n1, int(n2), power
    return None


def fields(design):
    measure, alternative, null, equivalence, alpha, p1, p2 = design
    return [alpha, alternative, measure, null or "-", ",".join(equivalence) if equivalence else "-", p1, p2]


HEADER = ["method", "alpha", "alternative", "measure", "null", "equivalence", "p1", "p2"]


def main(folder):
    with open(os.path.join(folder, "power_margin.tsv"), "w") as out:
        out.write("\t".join(HEADER + ["n1", "n2", "power"]) + "\n")
        for index, design in enumerate(DESIGNS):
            for method in ("wald", "score"):
                for n1, n2 in NORMAL_SIZES:
                    power = normal_power(method, design, n1, n2)
                    out.write("\t".join([method] + fields(design) + [str(n1), str(n2), nstr(power, 25)]) + "\n")
            for n1, n2 in EXACT_SIZES + EXACT_LARGE.get(index, []):
                power = exact_power(design, n1, n2)
                out.write("\t".join(["score_exact"] + fields(design) + [str(n1), str(n2), nstr(power, 25)]) + "\n")
    with open(os.path.join(folder, "sample_size_margin.tsv"), "w") as out:
        out.write("\t".join(HEADER + ["target", "ratio", "n1", "n2", "power"]) + "\n")
        for design in DESIGNS:
            for method in ("wald", "score"):
                for ratio in ("1", "1.5"):
                    n1, n2, power = sample_size(method, design, TARGET, ratio)
                    out.write("\t".join([method] + fields(design) + [TARGET, ratio, str(n1), str(n2),
                                                                     nstr(power, 25)]) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
