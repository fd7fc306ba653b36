"""Writes data/reference_margin_statsmodels.tsv: z_score and p_score of the
risk ratio and the odds ratio at several null values and on every side, as
statsmodels' test_proportions_2indep(method = "score", correction = False)
gives them (held to its own digits). The difference is left out: statsmodels'
score statistic of p1 - p2 keeps the factor N/(N - 1) without correction, and
its restricted estimate is wrong away from 0. Tables with a zero cell are
left out: statsmodels divides by them.

    /usr/bin/python3 reference_margin_statsmodels.py ../data/reference_margin_statsmodels.tsv

Needs statsmodels (python3-statsmodels).
"""
import sys
import warnings

from statsmodels.stats.proportion import test_proportions_2indep

from reference_margin import TABLES

COMPARE = {"rr": "ratio", "or": "odds-ratio"}
NULLS = {"rr": ["0.8", "1.25", "3"], "or": ["0.5", "2", "40"]}
SIDES = {"two-sided": "two-sided", "greater": "larger", "less": "smaller"}


def main(path):
    warnings.simplefilter("ignore")
    with open(path, "w") as out:
        out.write("alternative\tmeasure\tnull\tequivalence\tx1\tn1\tx2\tn2\tz_score\tp_score\n")
        for measure, nulls in NULLS.items():
            for null in nulls:
                for side, peer_side in SIDES.items():
                    for x1, n1, x2, n2 in TABLES:
                        # statsmodels divides by x2 and by the second group's failures
                        if 0 in (x2, n2 - x2, x1, n1 - x1):
                            continue
                        r = test_proportions_2indep(x1, n1, x2, n2, value=float(null), method="score",
                                                    compare=COMPARE[measure], alternative=peer_side,
                                                    correction=False)
                        out.write(f"{side}\t{measure}\t{null}\t-\t{x1}\t{n1}\t{x2}\t{n2}\t{r.statistic!r}\t{r.pvalue!r}\n")


if __name__ == "__main__":
    main(sys.argv[1])
