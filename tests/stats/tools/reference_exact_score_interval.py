"""Writes data/reference_exact_score_interval.tsv: Chan and Zhang's exact
unconditional intervals of p1 - p2, p1/p2 and the odds ratio (cz, rr_cz,
or_cz) at three levels.

Each bound is the outermost null value that the one-sided exact score test
(reference_exact_score.py) does not reject at alpha/2: "greater" below the
estimate, "less" above it. The null values are scanned from the end of the
measure's range (-1, 1; for the ratios 1e-20 and 1e20, standing for 0 and
Inf) to the estimate in 60 steps, finer than Brokval's, so that a stretch
not rejected further out is not missed; then the step holding the first value
not rejected is halved to below 1e-13 (relative for the ratios). The scan and
the halving to 1e-8 take the supremum in double precision over 4,000 points,
every peak zoomed into; the two ends of the step are then decided again with
the exact rational supremum of reference_exact_score.py (the run stops if
they disagree), and the halving goes on with it.

    python3 reference_exact_score_interval.py ../data

Needs mpmath and numpy.
"""
import math
import os
import sys
from fractions import Fraction as Q
from multiprocessing import Pool

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reference_exact_score as es  # noqa: E402
import reference_margin as rm  # noqa: E402
from mpmath import acos, cos, mp, mpf, nstr, pi, sqrt  # noqa: E402
from scipy.special import xlog1py, xlogy  # noqa: E402

TABLES = [(3, 8, 1, 8), (7, 10, 3, 10), (0, 6, 4, 6), (5, 5, 0, 7), (2, 9, 4, 7), (6, 12, 6, 12), (1, 4, 3, 5),
          (0, 5, 5, 5), (9, 11, 2, 13)]
LEVELS = ["0.9", "0.95", "0.99"]
MEASURES = ["rd", "rr", "or"]
SCAN = 60
RATIO_END = Q(10) ** 20
GRID = np.linspace(0.0, 1.0, 4001)
BISECTED_MLE = rm.mle


def closed_mle(measure, v, x1, n1, x2, n2):
    """The restricted estimates from the closed forms (rd: Farrington and
    Manning's cubic; rr, or: their quadratics), checked against the
    likelihood's bisection of reference_margin.py to 1e-40."""
    p1h, p2h = mpf(x1) / n1, mpf(x2) / n2
    N, m1 = n1 + n2, x1 + x2
    if measure == "rd":
        d = v
        th = mpf(n2)/n1
        a = 1+th; b = -(1+th+p1h+th*p2h+d*(th+2)); c = d*d+d*(2*p1h+th+1)+p1h+th*p2h; e = -p1h*d*(1+d)
        vv = b**3/(27*a**3) - b*c/(6*a*a) + e/(2*a)
        uu2 = b*b/(9*a*a) - c/(3*a)
        if uu2 <= 0:
            return BISECTED_MLE(measure, v, x1, n1, x2, n2)
        u = sqrt(uu2) * (1 if vv >= 0 else -1)
        arg = vv/u**3
        arg = max(mpf(-1), min(mpf(1), arg))
        w = (pi + acos(arg))/3
        p1 = 2*u*cos(w) - b/(3*a)
        p2 = p1 - d
    elif measure == "rr":
        R = v
        A = N*R; B = -(n1*R + x1 + n2 + x2*R); C = m1
        disc = B*B - 4*A*C
        p2 = (-B - sqrt(disc))/(2*A)
        p1 = R*p2
    else:
        R = v
        if R == 1:
            p2 = mpf(m1)/N
        else:
            A = n2*(R-1); B = n1*R + n2 - m1*(R-1); C = -m1
            p2 = (-B + sqrt(B*B - 4*A*C))/(2*A)
        p1 = p2*R/(1+p2*(R-1))
    return p1, 1-p1, p2, 1-p2


def statistic_grid(measure, v, n1, n2):
    """reference_exact_score.statistics with the closed-form estimates, which
    a bisection of every outcome at every null value would make too slow."""
    mp.dps = 45
    vm = mpf(v.numerator) / v.denominator
    saved = rm.mle
    rm.mle = closed_mle
    try:
        return {(y1, y2): z if z is not None else mpf(0)
                for y1 in range(n1 + 1) for y2 in range(n2 + 1)
                for z in [rm.score_z(measure, vm, y1, n1, y2, n2)]}
    finally:
        rm.mle = saved


def boundary(measure, v, t):
    """p1, p2 along the null's boundary at p2 = t (float arrays)."""
    v = float(v)
    if measure == "rd":
        return t + v, t
    if measure == "rr":
        return v * t, t
    return v * t / (1 - t + v * t), t


def t_range(measure, v):
    v = float(v)
    if measure == "rd":
        return max(0.0, -v), min(1.0, 1 - v)
    if measure == "rr":
        return 0.0, min(1.0, 1 / v)
    return 0.0, 1.0


def float_sup(measure, v, n1, n2, rejected):
    lo, hi = t_range(measure, v)
    y1 = np.array([y[0] for y in rejected], dtype=float)[:, None]
    y2 = np.array([y[1] for y in rejected], dtype=float)[:, None]
    log_c = np.array([math.lgamma(n1 + 1) - math.lgamma(a + 1) - math.lgamma(n1 - a + 1)
                      + math.lgamma(n2 + 1) - math.lgamma(b + 1) - math.lgamma(n2 - b + 1)
                      for a, b in rejected])[:, None]

    def p(t):
        p1, p2 = boundary(measure, v, t)
        p1 = np.clip(p1, 0, 1)[None, :]
        p2 = p2[None, :]
        with np.errstate(divide="ignore", invalid="ignore"):
            log_p = (log_c + xlogy(y1, p1) + xlog1py(n1 - y1, -p1) + xlogy(y2, p2) + xlog1py(n2 - y2, -p2))
        return np.exp(log_p).sum(axis=0)

    ts = lo + (hi - lo) * GRID
    values = p(ts)
    best = values.max()
    # every peak of the grid zoomed into twice, 400 points each time
    for i in np.nonzero((values[1:-1] >= values[:-2]) & (values[1:-1] >= values[2:]))[0] + 1:
        a, b = ts[i - 1], ts[i + 1]
        for _ in range(3):
            fine = np.linspace(a, b, 401)
            fine_values = p(fine)
            j = int(np.argmax(fine_values))
            best = max(best, fine_values[j])
            a, b = fine[max(j - 1, 0)], fine[min(j + 1, 400)]
    return best


class Side:
    def __init__(self, measure, table, alternative, half_alpha):
        self.measure, self.table, self.alternative, self.half_alpha = measure, table, alternative, half_alpha

    @staticmethod
    def width(at, ratio=False):
        return Q(1, 10 ** 13) * abs(at) if ratio else Q(1, 10 ** 13)

    def not_rejected(self, v, exact=False):
        x1, n1, x2, n2 = self.table
        rejected = es.region(statistic_grid(self.measure, v, n1, n2), x1, x2, self.alternative)
        if exact:
            mp.dps = 90
            return es.exact_p(self.measure, v, n1, n2, rejected)[0] > mpf(self.half_alpha.numerator) / self.half_alpha.denominator
        return float_sup(self.measure, v, n1, n2, rejected) > float(self.half_alpha)

    def outermost(self, far, estimate, ratio):
        """(bound, rejected neighbour) from far towards estimate."""
        # The end itself is not tested: at -1 and 1 every statistic is undefined.
        rejected, accepted = far, estimate
        if abs(estimate - far) <= self.width(far):
            return far, None
        to = (lambda x: Q(math.exp(x)).limit_denominator(10 ** 30)) if ratio else (lambda x: x)
        a, b = (math.log(far), math.log(estimate)) if ratio else (far, estimate)
        for k in range(1, SCAN):
            v = to(a + (b - a) * k / SCAN) if ratio else far + (estimate - far) * Q(k, SCAN)
            if self.not_rejected(v):
                accepted = v
                break
            rejected = v
        # halved in double precision to 1e-8, then with the exact supremum,
        # which also decides the two ends of the step again
        exact = False
        while True:
            if not exact and abs(accepted - rejected) <= self.width(accepted, ratio) * 10 ** 5:
                exact = True
                if rejected != far and self.not_rejected(rejected, exact=True):
                    raise RuntimeError(f"double and exact decisions differ at {float(rejected)} for {self.table}")
                if not self.not_rejected(accepted, exact=True):
                    raise RuntimeError(f"double and exact decisions differ at {float(accepted)} for {self.table}")
            if abs(accepted - rejected) <= self.width(accepted, ratio):
                break
            middle = (accepted + rejected) / 2
            if self.not_rejected(middle, exact=exact):
                accepted = middle
            else:
                rejected = middle
        if rejected == far:
            return far, None
        return accepted, rejected


def interval(task):
    measure, table, level = task
    x1, n1, x2, n2 = table
    half_alpha = (1 - Q(level)) / 2
    below = Side(measure, table, "greater", half_alpha)
    above = Side(measure, table, "less", half_alpha)
    if measure == "rd":
        estimate = Q(x1, n1) - Q(x2, n2)
        return task, below.outermost(Q(-1), estimate, False)[0], above.outermost(Q(1), estimate, False)[0]
    if measure == "rr":
        if x1 == 0 and x2 == 0:
            return task, Q(0), math.inf
        num, den = x1 * n2, x2 * n1
    else:
        if x1 + x2 == 0 or x1 + x2 == n1 + n2:
            return task, Q(0), math.inf
        num, den = x1 * (n2 - x2), x2 * (n1 - x1)
    estimate = None if num == 0 or den == 0 else Q(num, den)
    lo_end, hi_end = 1 / RATIO_END, RATIO_END
    if num == 0:
        lo = Q(0)
    else:
        lo = below.outermost(lo_end, estimate if den else hi_end, True)[0]
        lo = Q(0) if lo == lo_end else lo
    if den == 0:
        hi = math.inf
    else:
        hi = above.outermost(hi_end, estimate if num else lo_end, True)[0]
        hi = math.inf if hi == hi_end else hi
    return task, lo, hi


def text(value):
    if value == math.inf:
        return "Inf"
    mp.dps = 45
    return nstr(mpf(value.numerator) / value.denominator, 40) if value != 0 else "0"


NAMES = {"rd": ("cz_lo", "cz_hi"), "rr": ("rr_cz_lo", "rr_cz_hi"), "or": ("or_cz_lo", "or_cz_hi")}


def main(folder):
    tasks = [(m, t, level) for t in TABLES for level in LEVELS for m in MEASURES]
    with Pool(2) as pool:
        results = {(m, t, level): (lo, hi) for (m, t, level), lo, hi in pool.imap_unordered(interval, tasks)}
    columns = [name for m in MEASURES for name in NAMES[m]]
    with open(os.path.join(folder, "reference_exact_score_interval.tsv"), "w") as out:
        out.write("\t".join(["level", "x1", "n1", "x2", "n2"] + columns) + "\n")
        for t in TABLES:
            for level in LEVELS:
                values = [text(v) for m in MEASURES for v in results[m, t, level]]
                out.write("\t".join([level] + [str(c) for c in t] + values) + "\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data"))
