"""Writes data/reference_margin.tsv and data/restricted_mle.tsv: the tests at
a null value and their one-sided versions, in 50-digit arithmetic.

reference_margin.tsv: for each table, measure, null value, alternative and
equivalence margins below, the pooled z with its p, Yates' p, Fisher's and
the mid-p (one-sided as asked; NA where the null is not of no difference),
the score statistic z_score and its p, and p_tost.

restricted_mle.tsv: the maximum likelihood estimates p1~, q1~, p2~, q2~
under each null value. Each maximises the constrained likelihood by
bisection on its derivative (the odds ratio's on the margin it keeps), so
they owe nothing to the closed-form cubic and quadratics Brokval uses.

    python3 reference_margin.py ../data

Needs mpmath (python3-mpmath).
"""
import os
import sys

from mpmath import mp, mpf, sqrt, erfc, nstr

mp.dps = 50
BISECTIONS = 400
ALTERNATIVES = ["two-sided", "greater", "less"]

TABLES = [
    (0, 10, 0, 10), (10, 10, 10, 10), (0, 10, 5, 10), (7, 10, 0, 10), (3, 12, 9, 15), (40, 100, 30, 100),
    (85, 100, 65, 100), (17, 20, 13, 20), (1, 1, 0, 1), (2, 1000, 0, 1000), (999, 1000, 1000, 1000),
    (5, 7, 1, 30), (123456, 200000, 110000, 190000), (0, 2, 2, 2), (1, 40, 0, 3),
]
# (measure, null value or None for the default, equivalence margins or None)
HYPOTHESES = [
    ("rd", None, None), ("rd", "0", None), ("rd", "-0.1", None), ("rd", "0.2", None), ("rd", "-0.35", None),
    ("rd", "0.9", None), ("rd", None, ("-0.2", "0.2")), ("rd", "0.05", ("-0.1", "0.15")),
    ("rr", None, None), ("rr", "0.8", None), ("rr", "1.25", None), ("rr", "3", None), ("rr", "0.02", None),
    ("rr", None, ("0.8", "1.25")),
    ("or", None, None), ("or", "1", None), ("or", "0.5", None), ("or", "2", None), ("or", "40", None),
    ("or", None, ("0.5", "2")),
]
DEFAULT_NULL = {"rd": "0", "rr": "1", "or": "1"}


def maximise(derivative, lo, hi):
    """The point of [lo, hi] where a decreasing derivative changes sign."""
    lo, hi = mpf(lo), mpf(hi)
    if hi <= lo:
        return lo
    if derivative(lo) <= 0:
        return lo
    if derivative(hi) >= 0:
        return hi
    for _ in range(BISECTIONS):
        mid = (lo + hi) / 2
        if mid == lo or mid == hi:
            break
        if derivative(mid) > 0:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def term(count, value):
    if count == 0:
        return 0
    return mp.inf if value <= 0 else count / value


def loglik_slope(x1, n1, x2, n2, p1, dp1, p2, dp2):
    """d/dt of the binomial log likelihood, p1 and p2 moving by dp1, dp2."""
    return ((term(x1, p1) - term(n1 - x1, 1 - p1)) * dp1 + (term(x2, p2) - term(n2 - x2, 1 - p2)) * dp2)


def mle(measure, v, x1, n1, x2, n2):
    """(p1~, q1~, p2~, q2~) maximising the likelihood under the measure = v."""
    if measure == "rd":
        p1 = maximise(lambda t: loglik_slope(x1, n1, x2, n2, t, 1, t - v, 1), max(mpf(0), v), min(mpf(1), 1 + v))
        p2 = p1 - v
    elif measure == "rr":
        p2 = maximise(lambda t: loglik_slope(x1, n1, x2, n2, v * t, v, t, 1), 0, min(mpf(1), 1 / v))
        p1 = v * p2
    else:
        # Under a fixed odds ratio the likelihood's maximum keeps the margin:
        # n1 p1 + n2 p2 = x1 + x2, the derivative in the common log odds.
        m1 = x1 + x2
        odds1 = lambda p2: v * p2 / (1 - p2 + v * p2)
        p2 = maximise(lambda t: m1 - n1 * odds1(t) - n2 * t, 0, 1)
        p1 = odds1(p2)
    return p1, 1 - p1, p2, 1 - p2


def tail(z, alternative):
    if z is None:
        return None
    if alternative == "greater":
        return erfc(z / sqrt(2)) / 2
    if alternative == "less":
        return erfc(-z / sqrt(2)) / 2
    return erfc(abs(z) / sqrt(2))


def score_z(measure, v, x1, n1, x2, n2):
    p1, q1, p2, q2 = mle(measure, v, x1, n1, x2, n2)
    if measure == "rd":
        deviation, variance = mpf(x1) / n1 - mpf(x2) / n2 - v, p1 * q1 / n1 + p2 * q2 / n2
    elif measure == "rr":
        deviation, variance = mpf(x1) / n1 - v * mpf(x2) / n2, p1 * q1 / n1 + v * v * p2 * q2 / n2
    else:
        v1, v2 = n1 * p1 * q1, n2 * p2 * q2
        deviation, variance = x1 - n1 * p1, (v1 * v2 / (v1 + v2) if v1 + v2 > 0 else 0)
    if variance <= mpf(10) ** -40:
        return None
    return deviation / sqrt(variance)


def pooled_z(x1, n1, x2, n2, correction):
    N, m1 = n1 + n2, x1 + x2
    if m1 == 0 or m1 == N:
        return None
    d = x1 * n2 - x2 * n1
    if correction:
        d = (1 if d > 0 else -1) * max(mpf(0), abs(d) - mpf(N) / 2)
    return mpf(d) * sqrt(mpf(N) / (mpf(n1) * n2 * m1 * (N - m1)))


def conditional_tails(x1, n1, x2, n2):
    """P(X1 < x1), P(X1 = x1), P(X1 > x1) given the margins, from exact
    ratios of neighbouring hypergeometric terms summed out from x1."""
    m1 = x1 + x2
    lo, hi = max(0, m1 - n2), min(n1, m1)
    rest = n2 - m1
    sides = []
    for step in (-1, 1):
        total, t, k = mpf(0), mpf(1), x1
        while k != (lo if step < 0 else hi):
            if step > 0:
                t *= mpf((n1 - k) * (m1 - k)) / ((k + 1) * (rest + k + 1))
            else:
                t *= mpf(k * (rest + k)) / ((n1 - k + 1) * (m1 - k + 1))
            total += t
            k += step
            if t < total * mpf(10) ** -60 and abs(k - x1) > 10:
                break
        sides.append(total)
    whole = sides[0] + 1 + sides[1]
    return sides[0] / whole, 1 / whole, sides[1] / whole


def one_sided_conditional(x1, n1, x2, n2, alternative, share):
    below, at, above = conditional_tails(x1, n1, x2, n2)
    return (above if alternative == "greater" else below) + share * at


def text(value):
    return "NA" if value is None else nstr(value, 40)


def margin_rows():
    for measure, null, equivalence in HYPOTHESES:
        v = mpf(null if null is not None else DEFAULT_NULL[measure])
        no_difference = v == mpf(DEFAULT_NULL[measure])
        for alternative in ALTERNATIVES:
            if equivalence is not None and alternative != "two-sided" and null is None:
                continue
            for x1, n1, x2, n2 in TABLES:
                values = {}
                z = pooled_z(x1, n1, x2, n2, False)
                zc = pooled_z(x1, n1, x2, n2, True)
                if not no_difference:
                    values.update(z=None, p_z=None, p_yates=None, p_fisher=None, p_midp=None)
                elif alternative == "two-sided":
                    # the two-sided tests are checked against their own tables
                    values.update(z=z, p_z=tail(z, alternative))
                else:
                    values.update(z=z, p_z=tail(z, alternative), p_yates=tail(zc, alternative),
                                  p_fisher=one_sided_conditional(x1, n1, x2, n2, alternative, 1),
                                  p_midp=one_sided_conditional(x1, n1, x2, n2, alternative, mpf(1) / 2))
                s = score_z(measure, v, x1, n1, x2, n2)
                values.update(z_score=s, p_score=tail(s, alternative))
                if equivalence is None:
                    values["p_tost"] = None
                else:
                    lo, hi = (mpf(b) for b in equivalence)
                    above = tail(score_z(measure, lo, x1, n1, x2, n2), "greater")
                    below = tail(score_z(measure, hi, x1, n1, x2, n2), "less")
                    values["p_tost"] = None if above is None or below is None else max(above, below)
                yield (alternative, measure, null or "-", ",".join(equivalence) if equivalence else "-",
                       x1, n1, x2, n2, values)


COLUMNS = ["z", "p_z", "p_yates", "p_fisher", "p_midp", "z_score", "p_score", "p_tost"]


def main(folder):
    with open(os.path.join(folder, "reference_margin.tsv"), "w") as out:
        out.write("\t".join(["alternative", "measure", "null", "equivalence", "x1", "n1", "x2", "n2"] + COLUMNS) + "\n")
        for *settings, values in margin_rows():
            fields = [str(f) for f in settings] + [text(values[c]) if c in values else "" for c in COLUMNS]
            out.write("\t".join(fields) + "\n")
    with open(os.path.join(folder, "restricted_mle.tsv"), "w") as out:
        out.write("measure\tnull\tx1\tn1\tx2\tn2\tp1\tq1\tp2\tq2\n")
        seen = set()
        for measure, null, equivalence in HYPOTHESES:
            for value in [null] + list(equivalence or []):
                if value is None or (measure, value) in seen:
                    continue
                seen.add((measure, value))
                for x1, n1, x2, n2 in TABLES:
                    estimates = mle(measure, mpf(value), x1, n1, x2, n2)
                    out.write("\t".join([measure, value, str(x1), str(n1), str(x2), str(n2)]
                                        + [nstr(e, 40) for e in estimates]) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
