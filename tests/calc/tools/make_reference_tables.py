"""Writes data/reference_tables.tsv: random count tables with the doubles and
texts of an exact-rational model of the extended-precision arithmetic
(reference_model.py), independent of the C++ code it checks.

    python3 make_reference_tables.py > ../data/reference_tables.tsv
"""
import random
import sys

from reference_model import stats, hexd, texts

random.seed(20261216)


def group(kind):
    n = [lambda: random.randint(1, 50), lambda: random.randint(1, 2000),
         lambda: random.randint(1, 10**6), lambda: random.randint(1, 2**31 - 1)][kind]()
    k = random.choice([0, n, random.randint(0, n), random.randint(0, n)])
    return k, n


print("# X11 X12 X21 X22 Xp1 Xp2 | p1 p2 se1 se2 diff sd d pPooled seDiff halfWidth1 lower1 upper1 "
      "halfWidth2 lower2 upper2 halfWidthDiff lowerDiff upperDiff | p1 halfWidth1 lower1 upper1 "
      "p2 halfWidth2 lower2 upper2 diff halfWidthDiff lowerDiff upperDiff d")
for _ in range(3000):
    a, n1 = group(random.randint(0, 3))
    b, n2 = group(random.randint(0, 3))
    if random.random() < 0.05:
        b, n2 = a, n1
    table = (a, b, n1 - a, n2 - b, n1, n2)
    values = stats(*table)
    print('\t'.join([str(x) for x in table] + [hexd(v) for v in values] + texts(values)))
