"""Writes data/tables.tsv: the tables and levels the reference values are
computed for, edge cases first, then random tables of every size.

    python3 make_tables.py > ../data/tables.tsv
"""
import random

random.seed(20261216)
BIG = 2**31 - 1

# (x1, n1, x2, n2): a group without observations, n = 1, x = 0 and x = n,
# one category only, complete separation, equal probabilities (Fisher's
# ties), the Yates cap, tiny p, and totals near 2^31 - 1.
EDGE = [
    (0, 0, 3, 10), (4, 9, 0, 0), (0, 0, 0, 0),
    (0, 1, 1, 1), (1, 1, 0, 1), (1, 1, 1, 1), (0, 1, 0, 1),
    (0, 10, 3, 10), (10, 10, 3, 10), (0, 50, 0, 40), (7, 7, 9, 9),
    (10, 10, 0, 10), (0, 25, 30, 30), (1, 2, 0, 3),
    (40, 100, 30, 100), (15, 20, 5, 20), (3, 12, 9, 11), (1, 3, 2, 3),
    (3, 10, 7, 10), (5, 10, 5, 10), (2, 8, 6, 8), (2, 7, 5, 7),
    (5, 10, 5, 11), (6, 10, 5, 11), (50, 100, 49, 100),
    (1000, 1000, 0, 1000), (500, 1000, 400, 1000), (200, 1000, 100, 1000), (1, 100000, 30, 100000),
    (1, BIG, 0, BIG), (0, BIG, 1, BIG), (BIG, BIG, BIG - 1, BIG), (BIG, BIG, 0, BIG),
    (1073741823, BIG, 1073741824, BIG), (123456789, BIG, 123456000, 2147483000),
    (2147483646, BIG, 2147483600, BIG), (1000, BIG, 990, BIG), (37, BIG, 12, 1000000),
    (1073741823, BIG, 1073700000, BIG), (5, 40, 1073741823, BIG),
]


def random_table():
    size = random.choice([10, 50, 2000, 10**6, BIG])
    n1, n2 = random.randint(1, size), random.randint(1, size)
    pick = lambda n: random.choice([0, n, random.randint(0, n), random.randint(0, n), random.randint(0, n)])
    x1 = pick(n1)
    # often a second group close to the first, where differences cancel
    x2 = min(n2, max(0, round(x1 * n2 / n1) + random.randint(-3, 3))) if random.random() < 0.3 else pick(n2)
    return x1, n1, x2, n2


print("level\tx1\tn1\tx2\tn2")
for level in ("0.9", "0.95", "0.99"):
    for table in EDGE:
        print(level, *table, sep="\t")
for i in range(150):
    print(("0.9", "0.95", "0.99")[i % 3], *random_table(), sep="\t")
