"""Writes data/reference_recommended.tsv and
data/reference_recommended_one_sided.tsv: the recommended closed-form
intervals and tests of Fagerland, Lydersen and Laake (adjusted log, inverse
sinh and MOVER-R of the risk ratio, adjusted inverse sinh and MOVER-R of
the odds ratio, the N - 1 chi-square, G^2, the unpooled z), Koopman's score
interval and Jeffreys' intervals, for every table of data/tables.tsv, in
50-digit arithmetic from the counts. Each formula is written here from the
papers' definitions, as the text of its column says, not from Brokval's
rearrangements: G^2 as 2 sum O log(O / E) at 100 digits, the MOVER-R bounds
in their quotient form, Jeffreys' bounds by a root search on the regularised
incomplete beta function in log p, Koopman's by the score statistic's root
search of reference_score.py with the factor 1.

The one-sided table gives the p values at --alternative greater and less,
named <column>@<alternative>.

    python3 reference_recommended.py ../data/tables.tsv ../data/reference_recommended.tsv \
        ../data/reference_recommended_one_sided.tsv

Needs mpmath (python3-mpmath; python3-gmpy2 makes it faster).
"""
import sys

from mpmath import mp, mpf, sqrt, erfc, erfinv, asinh, exp, log, inf, betainc, workdps
from mpmath.libmp.libhyper import NoConvergence

from reference_score import bracketed, risk_ratio_interval
from tables import read_tables

mp.dps = 50
INTERVALS = ["rr_koopman", "rr_adjlog", "rr_asinh", "rr_mover", "or_asinh", "or_mover"]
COLUMNS = ([f"{name}_{end}" for name in INTERVALS for end in ("lo", "hi")]
           + ["p_chi2_n1", "g2", "p_g2", "z_unpooled", "p_z_unpooled",
              "jeffreys1_lo", "jeffreys1_hi", "jeffreys2_lo", "jeffreys2_hi"])
ONE_SIDED = ["p_chi2_n1", "p_g2", "p_z_unpooled"]


def wilson(x, n, z):
    p = mpf(x) / n
    centre = (p + z**2 / (2 * n)) / (1 + z**2 / n)
    half = z * sqrt(p * (1 - p) / n + z**2 / (4 * n**2)) / (1 + z**2 / n)
    return (mpf(0) if x == 0 else centre - half), (mpf(1) if x == n else centre + half)


def log_scale(estimate, half):
    return estimate * exp(-half), estimate * exp(half)


def adjusted_log(x1, n1, x2, n2, z):
    a1, m1, a2, m2 = mpf(x1) + 0.5, mpf(n1) + 0.5, mpf(x2) + 0.5, mpf(n2) + 0.5
    return log_scale((a1 / m1) / (a2 / m2), z * sqrt(1 / a1 - 1 / m1 + 1 / a2 - 1 / m2))


def inverse_sinh(x1, n1, x2, n2, z):
    if x1 == 0 or x2 == 0:
        lo = mpf(0) if x1 == 0 else (mpf(x1) / n1) / (z**2 / n2)
        hi = inf if x2 == 0 else (z**2 / n1) / (mpf(x2) / n2)
        return lo, hi
    estimate = (mpf(x1) / n1) / (mpf(x2) / n2)
    return log_scale(estimate, 2 * asinh(z / 2 * sqrt(mpf(1) / x1 - mpf(1) / n1 + mpf(1) / x2 - mpf(1) / n2)))


def adjusted_inverse_sinh_or(x1, n1, x2, n2, z):
    cells = [mpf(x1), mpf(n1 - x1), mpf(x2), mpf(n2 - x2)]
    e = [c + mpf("0.45") for c in cells]
    v = sum(1 / (c + mpf("0.25")) for c in cells)
    return log_scale(e[0] * e[3] / (e[1] * e[2]), 2 * asinh(z / 2 * sqrt(v)))


def mover(t1, l1, u1, t2, l2, u2):
    """Donner and Zou's MOVER-R bounds of t1 / t2, in their quotient form."""
    if t1 == 0:
        lo = mpf(0)
    else:
        e = u2 * (2 * t2 - u2)
        root = sqrt((t1 * t2)**2 - l1 * u2 * (2 * t1 - l1) * (2 * t2 - u2))
        lo = (t1 * t2 - root) / e
    if t2 == 0:
        hi = inf
    else:
        root = sqrt((t1 * t2)**2 - u1 * l2 * (2 * t1 - u1) * (2 * t2 - l2))
        hi = (t1 * t2 + root) / (l2 * (2 * t2 - l2))
    return lo, hi


def mover_rr(x1, n1, x2, n2, z):
    l1, u1 = wilson(x1, n1, z)
    l2, u2 = wilson(x2, n2, z)
    return mover(mpf(x1) / n1, l1, u1, mpf(x2) / n2, l2, u2)


def mover_or(x1, n1, x2, n2, z):
    if x1 == n1 or x2 == n2:  # an infinite odds: the table turned half round
        if x1 == 0 or x2 == 0:
            return mpf(0), inf
        x1, n1, x2, n2 = n2 - x2, n2, n1 - x1, n1
    odds = lambda p: p / (1 - p)
    l1, u1 = wilson(x1, n1, z)
    l2, u2 = wilson(x2, n2, z)
    return mover(mpf(x1) / (n1 - x1), odds(l1), odds(u1), mpf(x2) / (n2 - x2), odds(l2), odds(u2))


def sided(statistic, alternative):
    if alternative == "greater":
        return erfc(statistic / sqrt(2)) / 2
    if alternative == "less":
        return erfc(-statistic / sqrt(2)) / 2
    return erfc(abs(statistic) / sqrt(2))


def sign(v):
    return (v > 0) - (v < 0)


def tests(x1, n1, x2, n2, alternative):
    """p_chi2_n1, g2, p_g2, z_unpooled, p_z_unpooled."""
    N, m1 = n1 + n2, x1 + x2
    m2 = N - m1
    if m1 == 0 or m2 == 0:
        return [None] * 5
    D = x1 * n2 - x2 * n1
    chi2 = mpf(N - 1) * D**2 / (mpf(n1) * n2 * m1 * m2)
    with workdps(100):
        observed = [(x1, n1, m1), (n1 - x1, n1, m2), (x2, n2, m1), (n2 - x2, n2, m2)]
        g2 = 2 * sum(o * log(mpf(o) * N / (mpf(row) * column)) for o, row, column in observed if o > 0)
    p1, p2 = mpf(x1) / n1, mpf(x2) / n2
    variance = p1 * (1 - p1) / n1 + p2 * (1 - p2) / n2
    z = (p1 - p2) / sqrt(variance) if variance > 0 else sign(D) * inf
    return [sided(sign(D) * sqrt(chi2), alternative), g2, sided(sign(D) * sqrt(g2), alternative), z,
            sided(z, alternative)]


def increasing_root_in_log(f):
    """The x in (0, 1) with f(log x) = 0, f increasing, f(0) > 0."""
    hi, lo = mpf(0), mpf(-1)
    while f(lo) > 0:
        hi, lo = lo, lo * 2
    return exp(bracketed(f, lo, hi, f(lo), f(hi)))


def beta_lower_quantile(a, b, tail):
    """The p with I_p(a, b) = tail. The incomplete beta function's series
    converges where the smaller parameter is the first and x is small, so
    for a > b the root is found in q = 1 - p with I_q(b, a) = 1 - tail."""
    if a <= b:
        return increasing_root_in_log(lambda t: betainc(a, b, 0, exp(t), regularized=True) - tail)
    return 1 - increasing_root_in_log(lambda t: betainc(b, a, 0, exp(t), regularized=True) - (1 - tail))


def jeffreys(x, n, level):
    """Empty where both parameters are so large that the series does not converge."""
    tail = (1 - mpf(level)) / 2
    a, b = mpf(x) + 0.5, mpf(n - x) + 0.5
    try:
        lo = mpf(0) if x == 0 else beta_lower_quantile(a, b, tail)
        hi = mpf(1) if x == n else 1 - beta_lower_quantile(b, a, tail)
    except (NoConvergence, ValueError):  # mpmath gives up on the series
        return "", ""
    return lo, hi


def text(v):
    if isinstance(v, str):
        return v
    if v is None:
        return "NA"
    if v == inf:
        return "Inf"
    if v == -inf:
        return "-Inf"
    return repr(float(v))


def row(level, x1, n1, x2, n2):
    v = dict.fromkeys(COLUMNS)
    if n1 > 0:
        v["jeffreys1_lo"], v["jeffreys1_hi"] = jeffreys(x1, n1, level)
    if n2 > 0:
        v["jeffreys2_lo"], v["jeffreys2_hi"] = jeffreys(x2, n2, level)
    if n1 == 0 or n2 == 0:
        return v, dict.fromkeys([f"{c}@{a}" for c in ONE_SIDED for a in ("greater", "less")])
    z = sqrt(2) * erfinv(mpf(level))
    for name, interval in [("rr_koopman", lambda *t: risk_ratio_interval(*t, 1)),
                           ("rr_adjlog", adjusted_log), ("rr_asinh", inverse_sinh), ("rr_mover", mover_rr),
                           ("or_asinh", adjusted_inverse_sinh_or), ("or_mover", mover_or)]:
        v[f"{name}_lo"], v[f"{name}_hi"] = interval(x1, n1, x2, n2, z)
    (v["p_chi2_n1"], v["g2"], v["p_g2"], v["z_unpooled"], v["p_z_unpooled"]) = tests(x1, n1, x2, n2, "two-sided")
    one_sided = {}
    for alternative in ("greater", "less"):
        p_chi2, _, p_g2, _, p_z = tests(x1, n1, x2, n2, alternative)
        one_sided.update({f"p_chi2_n1@{alternative}": p_chi2, f"p_g2@{alternative}": p_g2,
                          f"p_z_unpooled@{alternative}": p_z})
    return v, one_sided


def main():
    tables, two_sided_path, one_sided_path = sys.argv[1:4]
    one_sided_columns = [f"{c}@{a}" for a in ("greater", "less") for c in ONE_SIDED]
    with open(two_sided_path, "w") as two, open(one_sided_path, "w") as one:
        print("level\tx1\tn1\tx2\tn2\t" + "\t".join(COLUMNS), file=two)
        print("level\tx1\tn1\tx2\tn2\t" + "\t".join(one_sided_columns), file=one)
        for level, x1, n1, x2, n2 in read_tables(tables):
            v, sides = row(level, x1, n1, x2, n2)
            print(level, x1, n1, x2, n2, *[text(v[c]) for c in COLUMNS], sep="\t", file=two, flush=True)
            print(level, x1, n1, x2, n2, *[text(sides[c]) for c in one_sided_columns], sep="\t", file=one,
                  flush=True)


if __name__ == "__main__":
    main()
