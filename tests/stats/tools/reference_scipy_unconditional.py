"""Writes data/reference_scipy_unconditional.tsv: scipy's one-sided
barnard_exact (pooled z, Suissa-Shuster's ordering) and boschloo_exact for
the small tables of reference_unconditional.py, as a peer. scipy samples the
nuisance parameter (32 points and a local search), so its p is at most the
supremum; it also drops outcomes whose statistic ties the observed one but
rounds an ulp below it (scipy issue 18798), which lowers its p further.

    python3 reference_scipy_unconditional.py > ../data/reference_scipy_unconditional.tsv

Needs scipy (python3-scipy).
"""
import warnings

from scipy.stats import barnard_exact, boschloo_exact

from reference_unconditional import TABLES, random_tables

warnings.simplefilter("ignore")


def main():
    tables = [t for t in TABLES + list(random_tables(24, 40, 20261217)) if t[1] + t[3] <= 100]
    print("level\tx1\tn1\tx2\tn2\talternative\tp_ss\tp_boschloo")
    for x1, n1, x2, n2 in tables:
        table = [[x1, x2], [n1 - x1, n2 - x2]]  # scipy's columns are the groups
        for alternative in ("greater", "less"):
            ss = barnard_exact(table, alternative=alternative, pooled=True).pvalue
            boschloo = boschloo_exact(table, alternative=alternative).pvalue
            print("0.95\t%d\t%d\t%d\t%d\t%s\t%.17g\t%.17g" % (x1, n1, x2, n2, alternative, ss, boschloo))


if __name__ == "__main__":
    main()
