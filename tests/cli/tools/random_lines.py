#!/usr/bin/env python3
"""Random input lines for brokval-calc, to compare two builds byte for byte.

    random_lines.py KIND COUNT SEED > lines

KIND is `tables` (six count fields), `labelled` (a label, then six fields),
`paired` (n11,n12,n21,n22), `sample-size` (p1,p2,power[,ratio]) or `power`
(p1,p2,n1,n2). The lines mix
valid input with what a reader must refuse or skip: bad fields, blanks and
tabs, signs, big numbers, long lines, comments, control characters, quotes,
backslashes, invalid UTF-8, and labels of every length.
"""
import random
import sys

kind, count, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
rng = random.Random(seed)
out = sys.stdout.buffer


def pad(text):
    r = rng.random()
    if r < 0.8:
        return text
    blanks = rng.choice([" ", "\t", "  ", " \t", "\t "])
    return rng.choice([blanks + text, text + blanks, blanks + text + blanks])


ODD = [b"", b" ", b"\t", b"x", b"yes", b"-1", b"+", b"+5", b"-0", b"1.5", b"1e3", b"0x10", b"NA",
       b"2147483647", b"2147483648", b"99999999999999999999", b"007", b"\xe2\x80\xae", b"\x1b[31m",
       b"\x00", b"\x7f", b"\xc2\x85", b"\xff", b"\xc3", b"'q'", b"\"dq\"", b"a\\b", b"\\x1b", b"1 2",
       b"\r", b"#", b"inf", b"nan", b"1e", b".5", b"5.", b"e5", b"1e400", b"1e-400", b"\xc3\xa6"]


def count_text():
    r = rng.random()
    if r < 0.35:
        return str(rng.randint(0, 30)).encode()
    if r < 0.6:
        return str(rng.randint(0, 1000)).encode()
    if r < 0.7:
        return str(rng.randint(0, 2**31 - 1)).encode()
    if r < 0.82:
        return b""
    return rng.choice(ODD)


def table_fields():
    r = rng.random()
    if r < 0.45:  # a table that completes in one of the window's forms
        x1, x2 = rng.randint(0, 60), rng.randint(0, 60)
        n1, n2 = x1 + rng.randint(0, 60), x2 + rng.randint(0, 60)
        form = rng.randrange(4)
        f = [[x1, x2, n1 - x1, n2 - x2, n1, n2],
             [x1, x2, "", "", n1, n2],
             [x1, x2, n1 - x1, n2 - x2, "", ""],
             ["", "", n1 - x1, n2 - x2, n1, n2]][form]
        return [str(v).encode() for v in f]
    if r < 0.75:
        return [count_text() for _ in range(6)]
    n = rng.choice([0, 1, 5, 7, 9])
    return [count_text() for _ in range(n)]


def paired_fields():
    r = rng.random()
    if r < 0.6:
        return [str(rng.randint(0, rng.choice([5, 60, 1000]))).encode() for _ in range(4)]
    if r < 0.85:
        return [count_text() for _ in range(4)]
    return [count_text() for _ in range(rng.choice([0, 1, 3, 5, 6]))]


LABEL_PIECES = [b"a", b"centre", b" ", b"\t", b"\xc3\xa6", b"\xe2\x82\xac", b"\xf0\x9f\x98\x80", b"\x80",
                b"\xc2\x85", b"\xe2\x80\xae", b"\xe2\x81\xa6", b"\x1b", b"\x7f", b"\x00", b"'", b"\"", b"\\",
                b"\xff", b"\xc0\xaf", b"\xed\xa0\x80", b"#", b"x" * 30, b"\xc3\xa6" * 20, b"\x80" * 70]


def label():
    r = rng.random()
    if r < 0.5:
        return rng.choice([b"", b"A", b"centre 1", b"  padded  ", b"\xc3\xa6bler", b"x" * 64, b"x" * 65,
                           b"\xc3\xa6" * 64, b"\xc3\xa6" * 65])
    return b"".join(rng.choice(LABEL_PIECES) for _ in range(rng.randint(0, 5)))


def odd_line():
    r = rng.random()
    if r < 0.25:
        return b""
    if r < 0.4:
        return rng.choice([b" ", b"\t", b" \t ", b"\r", b"\r\r"])
    if r < 0.55:
        return rng.choice([b"# comment", b" # indented", b"#,,,,,", b"\t#x"])
    if r < 0.75:
        return b"1,2,3,4,5,6" + b" " * rng.choice([4085, 4086, 4090, 5000])
    return bytes(rng.randrange(256) for _ in range(rng.randint(1, 40))).replace(b"\n", b"")


def number(lo, hi):
    r = rng.random()
    if r < 0.7:
        return ("%.*f" % (rng.randint(0, 4), rng.uniform(lo, hi))).encode()
    if r < 0.8:
        return ("%.3g" % rng.uniform(lo, hi)).encode()
    return rng.choice([b"0", b"1", b"-0.1", b"1.5", b"x", b"", b"1e-5", b"5e-1", b".5", b"5.", b"1e",
                       b"+0.5", b"inf", b"nan", b"0x1p-1", b"1e400", b"1e-400", b"0.5 0", b"'", b"\x1b",
                       b"\x00", b"\xff", b"\\", b"1" * 30, b"0." + b"0" * 30 + b"1"])


def planning_line():
    p1, p2 = number(0, 1), number(0, 1)
    if kind == "sample-size":
        fields = [p1, p2, number(0.5, 0.99)]
        r = rng.random()
        if r < 0.3:
            fields.append(rng.choice([b"1", b"2", b"0.5", b"1.1", b"1.5e0", b"3", b"0", b"-1", b"x", b"",
                                      b"1e-400", b"1e400", b"1e100000", b"1e100001", b"0.33", b"1.", b".7"]))
        elif r < 0.35:
            fields += [b"1", b"2"]
    else:
        def size():
            r = rng.random()
            if r < 0.8:
                return str(rng.randint(1, 120)).encode()
            return rng.choice([b"0", b"-1", b"+5", b"1.0", b"x", b"", b"2147483647", b"2147483648",
                               b"6000", b"1e2", b"99999999999999999999"])
        fields = [p1, p2, size(), size()]
        if rng.random() < 0.05:
            fields = fields[: rng.randint(0, 3)]
    return b",".join(pad(f.decode("latin-1")).encode("latin-1") for f in fields)


for _ in range(count):
    if rng.random() < 0.08:
        line = odd_line()
    elif kind == "paired":
        line = b",".join(pad(f.decode("latin-1")).encode("latin-1") for f in paired_fields())
    elif kind in ("tables", "labelled"):
        line = b",".join(pad(f.decode("latin-1")).encode("latin-1") for f in table_fields())
        if kind == "labelled":
            line = label() + b"," + line
    else:
        line = planning_line()
    if rng.random() < 0.05:
        line += b"\r"
    out.write(line + b"\n")
