"""Reads data/tables.tsv for the reference scripts: (level text, x1, n1, x2, n2)."""


def read_tables(path):
    with open(path) as tables:
        next(tables)
        for line in tables:
            level, x1, n1, x2, n2 = line.split()
            yield level, int(x1), int(n1), int(x2), int(n2)
