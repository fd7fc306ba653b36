"""The four score intervals of brokval-calc (mn, mee, rr_mn, or_mn) as a
statistician would write them with numpy, vectorised over the whole file:
the restricted maximum likelihood estimates in closed form (the cubic of
Miettinen and Nurminen, Farrington and Manning for p1 - p2; the quadratics
for p1 / p2 and the odds ratio) and each bound by bisection over all tables
at once, to about 1e-12 in the difference and in the log of a ratio. Run
only by bench/columns_cost.sh:

    python3 score_peer.py LEVEL tables.csv [mn,mee,rr_mn,or_mn] > out.tsv

Writes the table's six counts, then each family's lower and upper bound.
"""
import sys

import numpy as np
from scipy.special import ndtri

level = float(sys.argv[1])
cols = np.genfromtxt(sys.argv[2], delimiter=",", usecols=(0, 1, 4, 5), dtype=np.float64, ndmin=2)
families = sys.argv[3].split(",") if len(sys.argv) > 3 else ["mn", "mee", "rr_mn", "or_mn"]
x1, x2, n1, n2 = cols.T
z = ndtri(1 - (1 - level) / 2)
N, m1 = n1 + n2, x1 + x2
mn_factor = N / (N - 1)  # Miettinen and Nurminen's variance factor
STEPS_DIFF = 42          # 2 / 2^42: 5e-13 in the difference
STEPS_LOG = 48           # 120 / 2^48: 4e-13 in the log of a ratio


def bisect(inside, outside_at, inside_at, steps):
    """The edge between outside_at and inside_at (arrays) where inside(t)
    turns true, for every table at once."""
    a, b = outside_at.copy(), inside_at.copy()
    for _ in range(steps):
        m = (a + b) / 2
        ins = inside(m)
        b = np.where(ins, m, b)
        a = np.where(ins, a, m)
    return (a + b) / 2


# --- p1 - p2: the restricted MLE from Farrington and Manning's cubic.
def restricted_difference(d):
    theta = n2 / n1
    p1h, p2h = x1 / n1, x2 / n2
    a = 1 + theta
    b = -(1 + theta + p1h + theta * p2h + d * (theta + 2))
    c = d * d + d * (2 * p1h + theta + 1) + p1h + theta * p2h
    e = -p1h * d * (1 + d)
    v = b ** 3 / (27 * a ** 3) - b * c / (6 * a * a) + e / (2 * a)
    u = np.sign(v) * np.sqrt(np.maximum(b * b / (9 * a * a) - c / (3 * a), 0))
    u3 = u ** 3
    ratio = np.clip(np.divide(v, u3, out=np.zeros_like(v), where=u3 != 0), -1, 1)
    w = (np.pi + np.arccos(ratio)) / 3
    p1t = 2 * u * np.cos(w) - b / (3 * a)
    p1t = np.clip(p1t, np.maximum(0, d), np.minimum(1, 1 + d))
    return p1t, p1t - d


def difference_interval(factor):
    est = x1 / n1 - x2 / n2
    zf = z * z * factor

    def inside(d):
        p1t, p2t = restricted_difference(d)
        var = p1t * (1 - p1t) / n1 + p2t * (1 - p2t) / n2
        return (est - d) ** 2 <= zf * var

    lo = bisect(inside, np.full_like(est, -1.0), est, STEPS_DIFF)
    hi = bisect(inside, np.full_like(est, 1.0), est, STEPS_DIFF)
    return np.where(est == -1, -1, lo), np.where(est == 1, 1, hi)


# --- Ratios: the lower bound by bisection in log r below the estimate; the
# upper is 1 over the lower bound of the table with its groups exchanged.
def ratio_lower(inside, est, guess):
    with np.errstate(divide="ignore"):
        top = np.where(np.isfinite(est), np.log(np.where(est > 0, est, 1)), np.log(guess) + 60)
    low = np.where(np.isfinite(est), top - 120, np.log(guess) - 60)
    r = np.exp(bisect(lambda t: inside(np.exp(t)), low, top, STEPS_LOG))
    return np.where(est == 0, 0, r)


def risk_ratio_lower(a1, na, a2, nb, zf):
    """Lower bound of p_a / p_b: p_b~ the smaller root of
    N r p^2 - (r (na + a2) + a1 + nb) p + (a1 + a2)."""
    def inside(r):
        A, B = r * (na + a2), a1 + nb
        root = np.sqrt((A - B) ** 2 + 4 * r * (na - a1) * (nb - a2))
        pb = 2 * (a1 + a2) / (A + B + root)
        pa = np.minimum(1, r * pb)
        var = pa * (1 - pa) / na + r * r * pb * (1 - pb) / nb
        return (a1 / na - r * a2 / nb) ** 2 <= zf * var

    with np.errstate(divide="ignore", invalid="ignore"):
        est = np.where(a2 == 0, np.inf, (a1 * nb) / (a2 * na))
    guess = np.maximum(2 * a1 * nb / na, 1e-300)
    return ratio_lower(inside, est, guess)


def odds_ratio_lower(a1, na, a2, nb, zf):
    """Lower bound of the odds ratio: p_b~ the root in [0, 1] of
    nb (r - 1) p^2 + (na r + nb - m1 (r - 1)) p - m1 = 0, margins kept."""
    m = a1 + a2

    def inside(r):
        A = nb * (r - 1)
        B = na * r + nb - m * (r - 1)
        # B^2 + 4 A m, written as a sum of two terms that are never negative
        root = np.sqrt((r * (na - m) + nb - m) ** 2 + 4 * m * r * (na + nb - m))
        with np.errstate(divide="ignore", invalid="ignore"):
            pb = np.where(B > 0, 2 * m / (B + root), (root - B) / (2 * A))
        eb = nb * pb                 # expected successes in group b
        ea = m - eb                  # and in group a, the margin kept
        v1 = np.maximum(ea, 0) * np.maximum(na - ea, 0) / na
        v2 = np.maximum(eb, 0) * np.maximum(nb - eb, 0) / nb
        with np.errstate(divide="ignore", invalid="ignore"):
            harmonic = np.where(v1 + v2 == 0, 0, v1 * v2 / (v1 + v2))
        return (a1 - ea) ** 2 <= zf * harmonic

    ya, yb = na - a1, nb - a2
    with np.errstate(divide="ignore", invalid="ignore"):
        est = np.where(ya * a2 == 0, np.inf, (a1 * yb) / (ya * a2))
    guess = (a1 + 0.5) * (yb + 0.5) / ((ya + 0.5) * (a2 + 0.5))
    return ratio_lower(inside, est, guess)


def ratio_interval(lower, undefined):
    zf = z * z * mn_factor
    lo = lower(x1, n1, x2, n2, zf)
    with np.errstate(divide="ignore"):
        hi = 1 / lower(x2, n2, x1, n1, zf)
    return np.where(undefined, 0, lo), np.where(undefined, np.inf, hi)


columns = [x1, x2, n1 - x1, n2 - x2, n1, n2]
with np.errstate(invalid="ignore"):
    for family in families:
        if family == "mn":
            columns += difference_interval(mn_factor)
        elif family == "mee":
            columns += difference_interval(np.ones_like(N))
        elif family == "rr_mn":
            columns += ratio_interval(risk_ratio_lower, m1 == 0)
        elif family == "or_mn":
            columns += ratio_interval(odds_ratio_lower, (m1 == 0) | (m1 == N))
        else:
            sys.exit(f"score_peer.py: unknown family {family}")
np.savetxt(sys.stdout, np.column_stack(columns), fmt="%.17g", delimiter="\t")
