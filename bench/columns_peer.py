"""The 28 columns of brokval-calc --columns all as a statistician would write
them with numpy and scipy, vectorised over the whole file: beta.ppf for the
exact bounds, and Fisher's two-sided p from hypergeom's tails, the other
tail's edge found by bisection on logpmf over all tables at once. Run only
by bench/columns_cost.sh:

    python3 columns_peer.py LEVEL tables.csv > out.tsv
"""
import sys

import numpy as np
from scipy.stats import beta, chi2, hypergeom, norm

level = float(sys.argv[1])
cols = np.genfromtxt(sys.argv[2], delimiter=",", usecols=(0, 1, 4, 5), dtype=np.float64)
x1, x2, n1, n2 = cols.T
alpha = 1 - level
z = norm.ppf(1 - alpha / 2)
z2 = z * z
with np.errstate(all="ignore"):
    p1, p2 = x1 / n1, x2 / n2
    diff = p1 - p2

    def wilson(x, n):
        c = (x + z2 / 2) / (n + z2)
        h = z * np.sqrt(x * (n - x) / n + z2 / 4) / (n + z2)
        return np.where(x == 0, 0, c - h), np.where(x == n, 1, c + h)

    def exact(x, n):
        return (np.where(x == 0, 0, beta.ppf(alpha / 2, x, n - x + 1)),
                np.where(x == n, 1, beta.ppf(1 - alpha / 2, x + 1, n - x)))

    l1, u1 = wilson(x1, n1)
    l2, u2 = wilson(x2, n2)
    e1l, e1u = exact(x1, n1)
    e2l, e2u = exact(x2, n2)
    wh = z * np.sqrt(p1 * (1 - p1) / n1 + p2 * (1 - p2) / n2)
    q1, q2 = (x1 + 1) / (n1 + 2), (x2 + 1) / (n2 + 2)
    ah = z * np.sqrt(q1 * (1 - q1) / (n1 + 2) + q2 * (1 - q2) / (n2 + 2))
    N, m1 = n1 + n2, x1 + x2
    m2 = N - m1
    dd = x1 * n2 - x2 * n1
    one_category = (m1 == 0) | (m2 == 0)
    zs = np.where(one_category, np.nan, dd * np.sqrt(N / (n1 * n2 * m1 * m2)))
    pz = chi2.sf(zs ** 2, 1)
    yc = np.maximum(0, 2 * np.abs(dd) - N)
    py = np.where(one_category, np.nan, np.where(yc == 0, 1, chi2.sf(N * yc ** 2 / (4 * n1 * n2 * m1 * m2), 1)))
    # Fisher: tables no more probable than the observed one (relative 1e-7)
    M, n, k = N, n1, m1  # scipy: population, successes in it, draws
    lo, hi = np.maximum(0, m1 - n2), np.minimum(n1, m1)
    mode = np.clip(np.floor((n1 + 1) * (m1 + 1) / (N + 2)), lo, hi)
    cut = hypergeom.logpmf(x1, M, n, k) + 1e-7
    up = x1 > mode
    near, far = mode.copy(), np.where(up, lo, hi)
    none = hypergeom.logpmf(far, M, n, k) > cut
    while True:
        open_ = (np.abs(far - near) > 1) & ~none
        if not open_.any():
            break
        mid = np.floor((near + far) / 2)
        rare = hypergeom.logpmf(mid, M, n, k) <= cut
        far = np.where(open_ & rare, mid, far)
        near = np.where(open_ & ~rare, mid, near)
    observed_tail = np.where(up, hypergeom.sf(x1 - 1, M, n, k), hypergeom.cdf(x1, M, n, k))
    other_tail = np.where(none, 0, np.where(up, hypergeom.cdf(far, M, n, k), hypergeom.sf(far - 1, M, n, k)))
    pf = np.where(one_category | (x1 == mode), 1, np.minimum(1, observed_tail + other_tail))
    h = 2 * np.arcsin(np.sqrt(p1)) - 2 * np.arcsin(np.sqrt(p2))
    y1, y2 = n1 - x1, n2 - x2
    rr = x1 * n2 / (x2 * n1)
    rrs = np.where((x1 > 0) & (x2 > 0), z * np.sqrt(1 / x1 - 1 / n1 + 1 / x2 - 1 / n2), np.nan)
    odds = x1 * y2 / (y1 * x2)
    ors = np.where((x1 > 0) & (y1 > 0) & (x2 > 0) & (y2 > 0), z * np.sqrt(1 / x1 + 1 / y1 + 1 / x2 + 1 / y2), np.nan)
    out = np.column_stack([x1, x2, y1, y2, n1, n2, p1, p2, diff, l1, u1, l2, u2, e1l, e1u, e2l, e2u,
                           np.maximum(-1, diff - wh), np.minimum(1, diff + wh),
                           np.maximum(-1, diff - np.hypot(p1 - l1, u2 - p2)),
                           np.minimum(1, diff + np.hypot(u1 - p1, p2 - l2)),
                           np.maximum(-1, q1 - q2 - ah), np.minimum(1, q1 - q2 + ah), zs, pz, py, pf, h,
                           rr, rr * np.exp(-rrs), rr * np.exp(rrs), odds, odds * np.exp(-ors), odds * np.exp(ors)])
np.savetxt(sys.stdout, out, fmt="%.17g", delimiter="\t")
