"""Writes data/strata.tsv: the strata sets the pooled reference values are
computed for. Each set is a level and its strata (x1, n1, x2, n2); a stratum
with a group of 0 stands for a table that adds nothing to any measure.

    python3 make_strata.py > ../data/strata.tsv
"""
import random

random.seed(20261217)
BIG = 2**31 - 1

SETS = [
    # R's mantelhaen.test example (Rabbits): cured by delay, per penicillin
    # level; one level with no cure in either group, one with cures only.
    ("rabbits", "0.95", [(0, 6, 0, 5), (3, 6, 0, 6), (6, 6, 2, 6), (5, 6, 6, 6), (2, 2, 5, 5)]),
    # single zero cells, a stratum at 0 in both groups, one at 1 in both
    ("zero_cells", "0.95", [(0, 15, 4, 16), (3, 20, 0, 18), (5, 12, 7, 12), (10, 10, 6, 9), (0, 8, 0, 10),
                            (7, 7, 9, 9)]),
    ("group_without_observations", "0.95", [(12, 40, 7, 38), (0, 0, 5, 10), (8, 30, 9, 31), (15, 50, 10, 45)]),
    ("single_stratum", "0.95", [(12, 40, 7, 38)]),
    ("single_stratum_left", "0.95", [(12, 40, 7, 38), (3, 9, 0, 0)]),
    # Q below its degrees of freedom: tau^2 = 0, I^2 = 0
    ("homogeneous", "0.9", [(20, 100, 10, 100), (21, 100, 10, 99), (19, 98, 10, 101)]),
    ("heterogeneous", "0.99", [(5, 50, 20, 50), (30, 60, 10, 60), (12, 80, 12, 80), (40, 100, 8, 90),
                               (3, 25, 9, 26)]),
    # a Mantel-Haenszel odds ratio of exactly 1 and no difference at all
    ("balanced", "0.95", [(2, 5, 3, 5), (3, 5, 2, 5)]),
    ("no_events_in_group_1", "0.95", [(0, 10, 2, 10), (0, 12, 3, 11), (0, 9, 1, 9)]),
    ("one_category_only", "0.95", [(0, 10, 0, 10), (0, 12, 0, 11)]),
    ("large_counts", "0.95", [(123456, 1000000, 120000, 1000000), (2000000000, BIG, 1999990000, BIG),
                              (37, 1000000, 12, 1000000), (1073741823, BIG, 1073700000, BIG - 5)]),
]


def random_set(size):
    strata = []
    for _ in range(random.randint(3, 9)):
        n1, n2 = random.randint(1, size), random.randint(1, size)
        pick = lambda n: random.choice([0, n, random.randint(0, n), random.randint(0, n), random.randint(0, n)])
        strata.append((pick(n1), n1, pick(n2), n2))
    return strata


for i, size in enumerate([6, 15, 40, 200, 5000, 30, 12, 100]):
    SETS.append((f"random_{i + 1}", ("0.9", "0.95", "0.99")[i % 3], random_set(size)))

print("set\tlevel\tx1\tn1\tx2\tn2")
for name, level, strata in SETS:
    for stratum in strata:
        print(name, level, *stratum, sep="\t")
