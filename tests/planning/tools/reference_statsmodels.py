"""Writes data/power_statsmodels.tsv: statsmodels' power_proportions_2indep
(the pooled z test's normal power, both tails when two-sided) for the cases
of cases.py, with ratio = n2/n1 for unequal groups. Left out where the
alternative's variance is 0 (p1 and p2 each 0 or 1): statsmodels divides by
it, Brokval's power is NA there (reference_closed_forms.py checks that).

    python3 reference_statsmodels.py ../data/power_statsmodels.tsv

Needs python3-statsmodels.
"""
import math
import os
import sys
import warnings

from statsmodels.stats.proportion import power_proportions_2indep

from cases import ALPHAS, ALTERNATIVES, PROPORTIONS, SIZES

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from reference_table import Table  # noqa: E402

SIDE = {"two-sided": "two-sided", "greater": "larger", "less": "smaller"}


def main(path):
    warnings.simplefilter("ignore")
    with open(path, "w") as out:
        table = Table(["method", "alpha", "alternative", "p1", "p2", "n1", "n2", "power"], out)
        for alpha in ALPHAS:
            for alternative in ALTERNATIVES:
                for p1, p2 in PROPORTIONS:
                    if float(p1) in (0, 1) and float(p2) in (0, 1):
                        continue
                    for n1, n2 in SIZES:
                        power = power_proportions_2indep(float(p1) - float(p2), float(p2), n1, ratio=n2 / n1,
                                                         alpha=float(alpha), alternative=SIDE[alternative],
                                                         return_results=False)
                        table.row("normal", alpha, alternative, p1, p2, n1, n2,
                                  float(power) if math.isfinite(power) else None)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "../data/power_statsmodels.tsv")
