"""Writes data/reference_statsmodels_score.tsv: statsmodels' score intervals
of the risk ratio and the odds ratio (confint_proportions_2indep with
method = "score", correction = True, which is Miettinen and Nurminen's) for
the tables of data/tables.tsv. Empty where a cell is 0: there statsmodels
divides by zero or its root search misses the bound (0/1 against 1/1 gives
a lower bound of 0.5, 7/7 against 9/9 one of 1); where n - x is below a
millionth of n (it forms 1 - x/n in double); and where it gives NaN. Its difference
interval is not used: its cubic differs from Farrington and Manning's.

    /usr/bin/python3 reference_statsmodels_score.py ../data/tables.tsv > ../data/reference_statsmodels_score.tsv

Needs python3-statsmodels.
"""
import math
import os
import sys
import warnings

from statsmodels.stats.proportion import confint_proportions_2indep

from tables import read_tables

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from reference_table import Table  # noqa: E402


def interval(x1, n1, x2, n2, level, compare):
    try:
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")
            lo, hi = confint_proportions_2indep(x1, n1, x2, n2, method="score", compare=compare,
                                                correction=True, alpha=1 - float(level))
    except (ZeroDivisionError, ValueError, FloatingPointError, RuntimeError):
        return ["", ""]
    # at large totals its root search can step off the real line or cross
    # the bounds (5/40 against 1073741823/2147483647)
    if complex(lo).imag != 0 or complex(hi).imag != 0 or math.isnan(lo) or math.isnan(hi) or lo > hi:
        return ["", ""]
    return [lo, hi]


table = Table(["level", "x1", "n1", "x2", "n2", "rr_mn_lo", "rr_mn_hi", "or_mn_lo", "or_mn_hi"])
for level, x1, n1, x2, n2 in read_tables(sys.argv[1]):
    if n1 == 0 or n2 == 0:
        values = ["NA"] * 4
    elif 0 in (x1, n1 - x1, x2, n2 - x2):
        values = [""] * 4
    elif n1 - x1 < 1e-6 * n1 or n2 - x2 < 1e-6 * n2:
        values = [""] * 4  # 1 - x/n in double keeps fewer than 10 digits
    else:
        values = interval(x1, n1, x2, n2, level, "ratio") + interval(x1, n1, x2, n2, level, "odds-ratio")
    table.row(level, x1, n1, x2, n2, *values)
