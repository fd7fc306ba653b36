"""Writes data/sample_size_exact.tsv: the smallest n1 whose exact power at n1
and n2 = ceil(ratio n1) reaches the target, trying every n1 from 1 upward,
for Fisher's exact test and the pooled z test, near 300 per group.

An enumeration in double precision independent of Brokval's: every table's
conditional probability from log-gamma (scipy.special.gammaln); the
two-sided Fisher p of each table as the sum over its margin of the sorted
probabilities up to (1 + 1e-7) times its own; the z test's |z| >= z_q from
scipy's normal quantile.

    python3 reference_exact_search.py ../data/sample_size_exact.tsv

Needs python3-scipy (and numpy); takes a few minutes.
"""
import math
import os
import sys
from fractions import Fraction

import numpy as np
from scipy.special import gammaln
from scipy.stats import binom, norm

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from reference_table import Table  # noqa: E402

TIE = 1 + 1e-7
LEVEL = 1 + 1e-12

CASES = [  # method, alpha, alternative, p1, p2, target, ratio
    ("fisher", "0.05", "two-sided", "0.3", "0.2", "0.8", "1"),
    ("z_exact", "0.05", "two-sided", "0.3", "0.2", "0.8", "1"),
    ("fisher", "0.05", "greater", "0.3", "0.2", "0.8", "1"),
    ("z_exact", "0.05", "greater", "0.3", "0.2", "0.8", "1"),
    ("fisher", "0.1", "less", "0.2", "0.3", "0.9", "1"),
    ("z_exact", "0.1", "less", "0.2", "0.3", "0.9", "1"),
    ("fisher", "0.05", "two-sided", "0.5", "0.75", "0.9", "1.5"),
    ("z_exact", "0.05", "two-sided", "0.5", "0.75", "0.9", "1.5"),
    ("fisher", "0.01", "two-sided", "0.6", "0.4", "0.8", "0.7"),
    ("z_exact", "0.01", "two-sided", "0.6", "0.4", "0.8", "0.7"),
]


def log_choose(n, k):
    return gammaln(n + 1) - gammaln(k + 1) - gammaln(n - k + 1)


def rejected(method, n1, n2, alpha, alternative):
    """A boolean array over (x1, x2)."""
    x1, x2 = np.meshgrid(np.arange(n1 + 1), np.arange(n2 + 1), indexing="ij")
    m = x1 + x2
    N = n1 + n2
    inner = (m > 0) & (m < N)
    if method == "z_exact":
        q = alpha / 2 if alternative == "two-sided" else alpha
        z_q = norm.isf(q)
        with np.errstate(divide="ignore", invalid="ignore"):
            z = (x1 * n2 - x2 * n1) / np.sqrt(n1 * n2 * m * (N - m) / N)
        side = {"two-sided": np.abs(z) >= z_q, "greater": z >= z_q, "less": z <= -z_q}[alternative]
        return inner & side
    log_p = log_choose(n1, x1) + log_choose(n2, x2) - log_choose(N, m)
    result = np.zeros_like(inner)
    for margin in range(1, N):
        k = np.arange(max(0, margin - n2), min(n1, margin) + 1)
        p = np.exp(log_p[k, margin - k])
        if alternative == "greater":
            tail = np.cumsum(p[::-1])[::-1]
        elif alternative == "less":
            tail = np.cumsum(p)
        else:
            ordered = np.sort(p)
            total = np.cumsum(ordered)
            tail = total[np.searchsorted(ordered, p * TIE, side="right") - 1]
        result[k, margin - k] = tail <= alpha * LEVEL
    return result


def power(method, n1, n2, p1, p2, alpha, alternative):
    probability = np.outer(binom.pmf(np.arange(n1 + 1), n1, p1), binom.pmf(np.arange(n2 + 1), n2, p2))
    return float(probability[rejected(method, n1, n2, alpha, alternative)].sum())


def main(path):
    with open(path, "w") as out:
        table = Table(["method", "alpha", "alternative", "p1", "p2", "target", "ratio", "n1", "n2", "power"], out)
        for method, alpha, alternative, p1, p2, target, ratio in CASES:
            for n1 in range(1, 2001):
                n2 = math.ceil(Fraction(ratio) * n1)
                value = power(method, n1, n2, float(p1), float(p2), float(alpha), alternative)
                if value >= float(target):
                    break
            table.row(method, alpha, alternative, p1, p2, target, ratio, n1, n2, value)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "../data/sample_size_exact.tsv")
