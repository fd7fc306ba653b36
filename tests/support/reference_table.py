"""Writes the reference tables of tests/*/data as reference_table.h reads them:
a header line of field names, then one row a line, tab-separated, every value
as text. The scripts in tests/*/tools import it with

    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
    from reference_table import Table, text
"""
import sys

INF = float("inf")


def text(value, digits=None):
    """NA for None or NaN, Inf and -Inf, a text as it is, a whole number in
    full; another number to `digits` significant digits (mpmath), in fixed
    notation from 1e-400 to 1e400 and 0 as "0", or without `digits` as the
    shortest text that reads back as the same double."""
    if value is None or value != value:
        return "NA"
    if isinstance(value, str):
        return value
    if value == INF:
        return "Inf"
    if value == -INF:
        return "-Inf"
    if isinstance(value, int) and not isinstance(value, bool):
        return str(value)
    if digits is None:
        return repr(float(value))
    if value == 0:
        return "0"
    from mpmath import mp, mpf
    return mp.nstr(mpf(value), digits, min_fixed=-400, max_fixed=400)


class Table:
    """A table being written to `out`: the header at once, then row() a row,
    each value by text(); every row has a value per field."""

    def __init__(self, fields, out=None, digits=None):
        self.out = out if out is not None else sys.stdout
        self.fields = list(fields)
        self.digits = digits
        self._line(self.fields)

    def row(self, *values):
        if len(values) != len(self.fields):
            raise ValueError(f"{len(values)} values for the {len(self.fields)} fields {self.fields}")
        self._line(text(v, self.digits) for v in values)

    def _line(self, texts):
        # flushed a row at a time: the long searches are watched as they go
        self.out.write("\t".join(texts) + "\n")
        self.out.flush()
