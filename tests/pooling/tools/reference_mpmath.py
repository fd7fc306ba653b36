"""Writes data/reference_mpmath.tsv: the pooled values of every strata set of
data/strata.tsv in 50-digit arithmetic, by the same definitions and rules as
reference.R (metafor's rma.mh, rma.uni(method = "DL") with escalc's 1/2 added
to every cell of a table with a zero cell, R's mantelhaen.test). R works in
double and its chi-square tails stop near 1e-308; these are the values the
output is held to.

    python3 reference_mpmath.py ../data/strata.tsv > ../data/reference_mpmath.tsv

Needs mpmath (python3-mpmath).
"""
import csv
import os
import sys

from mpmath import mp, mpf, sqrt, log, exp, erfinv, gammainc, inf

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from reference_table import Table  # noqa: E402

mp.dps = 50
MEASURES = ["rd", "rr", "or"]
COLUMNS = ["k", "cmh", "p_cmh", "p_cmh_cc"]
for m in MEASURES:
    COLUMNS += [f"mh_{m}", f"mh_{m}_lo", f"mh_{m}_hi", f"q_{m}", f"p_q_{m}", f"i2_{m}", f"tau2_{m}",
                f"dl_{m}", f"dl_{m}_lo", f"dl_{m}_hi"]
COLUMNS += ["bd", "p_bd"]


def upper_chi_square(x, df):
    return gammainc(mpf(df) / 2, x / 2, inf, regularized=True)


def cmh(tables, correct):
    delta = sum(a - mpf(a + b) * (a + c) / (a + b + c + d) for a, b, c, d in tables)
    var = sum(mpf(a + b) * (c + d) * (a + c) * (b + d) / ((a + b + c + d) ** 2 * (a + b + c + d - 1))
              for a, b, c, d in tables)
    if var == 0:
        return None, None
    yates = mpf(1) / 2 if correct and abs(delta) >= mpf(1) / 2 else 0
    statistic = (abs(delta) - yates) ** 2 / var
    return statistic, upper_chi_square(statistic, 1)


def degenerate(r, s):
    """A ratio of sums one of which is 0: 0 or Inf without an interval, NA for 0/0."""
    if r == 0 and s == 0:
        return None, None, None
    return (inf if s == 0 else mpf(0)), None, None


def mantel_haenszel(m, tables, z):
    """Estimate and interval on the measure's own scale; None where metafor gives NA."""
    if m == "rd":
        w = sum(mpf(a + b) * (c + d) / (a + b + c + d) for a, b, c, d in tables)
        rd = sum((mpf(a) * (c + d) - mpf(c) * (a + b)) / (a + b + c + d) for a, b, c, d in tables) / w
        # Sato, Greenland and Robins (1989)
        p = sum((mpf(c) * (a + b) ** 2 - mpf(a) * (c + d) ** 2 + mpf(a + b) * (c + d) * ((c + d) - (a + b)) / 2)
                / mpf(a + b + c + d) ** 2 for a, b, c, d in tables)
        q = sum((mpf(a) * d + mpf(c) * b) / (a + b + c + d) for a, b, c, d in tables) / 2
        se = sqrt((rd * p + q) / w ** 2)
        return rd, rd - z * se, rd + z * se
    if m == "rr":
        r = sum(mpf(a) * (c + d) / (a + b + c + d) for a, b, c, d in tables)
        s = sum(mpf(c) * (a + b) / (a + b + c + d) for a, b, c, d in tables)
        # Greenland and Robins (1985)
        v = sum((mpf(a + b) * (c + d) * (a + c) - mpf(a) * c * (a + b + c + d)) / mpf(a + b + c + d) ** 2
                for a, b, c, d in tables)
        if r == 0 or s == 0:
            return degenerate(r, s)
        v /= r * s
    else:
        r = sum(mpf(a) * d / (a + b + c + d) for a, b, c, d in tables)
        s = sum(mpf(b) * c / (a + b + c + d) for a, b, c, d in tables)
        if r == 0 or s == 0:
            return degenerate(r, s)
        # Robins, Breslow and Greenland (1986)
        pr = ps = qr = qs = mpf(0)
        for a, b, c, d in tables:
            n = mpf(a + b + c + d)
            pi, qi, ri, si = (a + d) / n, (b + c) / n, a * d / n, b * c / n
            pr += pi * ri
            ps += pi * si + qi * ri
            qs += qi * si
        v = pr / (2 * r ** 2) + ps / (2 * r * s) + qs / (2 * s ** 2)
    estimate = log(r / s)
    return exp(estimate), exp(estimate - z * sqrt(v)), exp(estimate + z * sqrt(v))


def observed_outcome(m, a, b, c, d):
    if m != "rd" and ((a == 0 and c == 0) or (b == 0 and d == 0)):
        return None
    if 0 in (a, b, c, d):
        a, b, c, d = (mpf(x) + mpf(1) / 2 for x in (a, b, c, d))
    else:
        a, b, c, d = (mpf(x) for x in (a, b, c, d))
    n1, n2 = a + b, c + d
    if m == "rd":
        p1, p2 = a / n1, c / n2
        return p1 - p2, p1 * (1 - p1) / n1 + p2 * (1 - p2) / n2
    if m == "rr":
        return log((a / n1) / (c / n2)), 1 / a - 1 / n1 + 1 / c - 1 / n2
    return log(a * d / (b * c)), 1 / a + 1 / b + 1 / c + 1 / d


def dersimonian_laird(outcomes, z):
    k = len(outcomes)
    w = [1 / v for _, v in outcomes]
    fixed = sum(wi * y for wi, (y, _) in zip(w, outcomes)) / sum(w)
    q = sum(wi * (y - fixed) ** 2 for wi, (y, _) in zip(w, outcomes))
    c = sum(w) - sum(wi ** 2 for wi in w) / sum(w)
    tau2 = max(mpf(0), (q - (k - 1)) / c)
    typical = (k - 1) / c
    i2 = 100 * tau2 / (typical + tau2)
    ws = [1 / (v + tau2) for _, v in outcomes]
    estimate = sum(wi * y for wi, (y, _) in zip(ws, outcomes)) / sum(ws)
    se = 1 / sqrt(sum(ws))
    return q, upper_chi_square(q, k - 1), i2, tau2, estimate, estimate - z * se, estimate + z * se


def tarone(tables, odds_ratio):
    """Breslow-Day with Tarone's correction at the Mantel-Haenszel odds ratio,
    over the strata with both outcomes."""
    deviations, variances = [], []
    for a, b, c, d in tables:
        n1, m1, n = a + b, a + c, a + b + c + d
        if m1 == 0 or b + d == 0:
            continue
        if odds_ratio == 1:
            expected = mpf(n1) * m1 / n
        else:
            s = odds_ratio * (n1 + m1) + (n - n1 - m1)
            expected = (s - sqrt(s ** 2 - 4 * n1 * m1 * odds_ratio * (odds_ratio - 1))) / (2 * (odds_ratio - 1))
        cells = (expected, n1 - expected, m1 - expected, n - n1 - m1 + expected)
        deviations.append(a - expected)
        variances.append(1 / sum(1 / x for x in cells))
    if len(deviations) < 2:
        return None, None
    bd = sum(dv ** 2 / var for dv, var in zip(deviations, variances))
    ta = max(mpf(0), bd - sum(deviations) ** 2 / sum(variances))
    return ta, upper_chi_square(ta, len(deviations) - 1)


def pooled(level, strata):
    v = dict.fromkeys(COLUMNS)
    tables = [(x1, n1 - x1, x2, n2 - x2) for x1, n1, x2, n2 in strata if n1 > 0 and n2 > 0]
    v["k"] = len(tables)
    if len(tables) < 2:
        return v
    z = sqrt(2) * erfinv(mpf(level))
    v["cmh"], v["p_cmh"] = cmh(tables, False)
    v["p_cmh_cc"] = cmh(tables, True)[1]
    for m in MEASURES:
        mh = mantel_haenszel(m, tables, z)
        v[f"mh_{m}"], v[f"mh_{m}_lo"], v[f"mh_{m}_hi"] = mh
        if m == "or" and mh[0] is not None and 0 < mh[0] < inf:
            v["bd"], v["p_bd"] = tarone(tables, mh[0])
        outcomes = [o for o in (observed_outcome(m, *t) for t in tables) if o is not None]
        if len(outcomes) < 2:
            continue
        q, p, i2, tau2, estimate, lo, hi = dersimonian_laird(outcomes, z)
        back = (lambda x: x) if m == "rd" else exp
        v[f"q_{m}"], v[f"p_q_{m}"], v[f"i2_{m}"], v[f"tau2_{m}"] = q, p, i2, tau2
        v[f"dl_{m}"], v[f"dl_{m}_lo"], v[f"dl_{m}_hi"] = back(estimate), back(lo), back(hi)
    return v


def main():
    sets = {}
    with open(sys.argv[1]) as f:
        for row in csv.DictReader(f, delimiter="\t"):
            level, strata = sets.setdefault(row["set"], (row["level"], []))
            strata.append(tuple(int(row[c]) for c in ("x1", "n1", "x2", "n2")))
    table = Table(["set", "level"] + COLUMNS, digits=20)
    for name, (level, strata) in sets.items():
        v = pooled(level, strata)
        table.row(name, level, *[v[c] for c in COLUMNS])


main()
