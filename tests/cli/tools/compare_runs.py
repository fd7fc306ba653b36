#!/usr/bin/env python3
"""Checks that two runs of tests/cli/tools/all_modes.sh differ only as meant.

    compare_runs.py OLD_BINARY OLD_DIR NEW_DIR

OLD_DIR holds the runs of OLD_BINARY (the build before the change), NEW_DIR
those of the build after it, on the same inputs. Two changes are meant, and
this script makes them itself from the old runs, by rules of its own:

- a message quotes a field between single quotes, with control characters,
  bytes that are not UTF-8 and the backslash escaped (before: the columns
  mode used double quotes, and both modes put the bytes raw, so that a NUL
  cut the message short);
- a label is UTF-8: a label that is not, or that holds a C1 control or a
  bidirectional control, no longer gives a row. The old binary is run again
  on the input with such lines made unreadable, and their message replaced.

Everything else must be byte for byte the same: rows, messages, statuses.
Prints each file that still differs and exits 1 if any does.
"""
import os
import re
import subprocess
import sys
import tempfile

old_binary, old_dir, new_dir = sys.argv[1:4]
inputs = os.path.join(new_dir, "input")

CONTROL_ESCAPES = {0: "\\0", 9: "\\t", 10: "\\n", 13: "\\r"}


def is_control(c):
    return c < 0x20 or 0x7F <= c <= 0x9F or 0x202A <= c <= 0x202E or 0x2066 <= c <= 0x2069


def quoted(raw):
    out = []
    for ch in raw.decode("utf-8", "surrogateescape"):
        c = ord(ch)
        if 0xDC80 <= c <= 0xDCFF:
            out.append("\\x%02x" % (c - 0xDC00))
        elif ch == "\\":
            out.append("\\\\")
        elif is_control(c):
            out.append(CONTROL_ESCAPES.get(c, "\\x%02x" % c if c <= 0x7F else "\\u%04x" % c))
        else:
            out.append(ch)
    return ("'" + "".join(out) + "'").encode("utf-8")


def trim(raw):
    return raw.strip(b" \t")


def lines_of(path):
    with open(path, "rb") as f:
        data = f.read()
    return data.split(b"\n")[:-1] if data.endswith(b"\n") else data.split(b"\n")


COUNT_NAMES = [b"X11", b"X12", b"X21", b"X22", b"Xp1", b"Xp2"]
PLANNING_NAMES = {b"p1": 0, b"p2": 1, b"power": 2, b"ratio": 3, b"n1": 2, b"n2": 3}
COUNT_MESSAGE = re.compile(rb"^(line (\d+): )(X11|X12|X21|X22|Xp1|Xp2) is not a count: \"")
PLANNING_MESSAGE = re.compile(rb"^(line (\d+): )(p1|p2|power|ratio|n1|n2) ([^:']*): '")


def requote(message, input_lines, labelled):
    """The message as the new build words it, the field taken from the input."""
    m = COUNT_MESSAGE.match(message)
    if m:
        line = input_lines[int(m.group(2)) - 1].removesuffix(b"\r")
        fields = line.split(b",")[1:] if labelled else line.split(b",")
        field = fields[COUNT_NAMES.index(m.group(3))]
        return m.group(1) + m.group(3) + b" is not a count: " + quoted(trim(field)) + b"; statistics NA"
    m = PLANNING_MESSAGE.match(message)
    if m:
        line = input_lines[int(m.group(2)) - 1].removesuffix(b"\r")
        field = line.split(b",")[PLANNING_NAMES[m.group(3)]]
        return m.group(1) + m.group(3) + b" " + m.group(4) + b": " + quoted(trim(field)) + b"; line skipped"
    return message


def label_kind(label):
    """Old and new rule for a label: None (kept) or the message."""
    old_characters = sum(1 for b in label if b & 0xC0 != 0x80)
    old = None
    if old_characters > 64:
        old = b"label longer than 64 characters"
    elif any(b < 0x20 or b == 0x7F for b in label):
        old = b"label holds a tab or another control character"
    text = label.decode("utf-8", "surrogateescape")
    new = None
    if len(text) > 64:
        new = b"label longer than 64 characters"
    elif any(is_control(ord(ch)) for ch in text):
        new = b"label holds a tab or another control character"
    elif any(0xDC80 <= ord(ch) <= 0xDCFF for ch in text):
        new = b"label is not valid UTF-8"
    return old, new


def relabelled(input_lines):
    """Line numbers whose label the new rule words differently, with the new message."""
    changed = {}
    for number, line in enumerate(input_lines, 1):
        line = line.removesuffix(b"\r")
        if not trim(line) or line.startswith(b"#") or b"," not in line:
            continue
        label, rest = line.split(b",", 1)
        if rest.count(b",") != 5:
            continue
        old, new = label_kind(trim(label))
        if old != new:
            changed[number] = new
    return changed


RUNS = {  # run name: (input, options); the runs whose labels change
    "labelled.columns": ("labelled", ["--label", "--columns", "all"]),
    "labelled.columns_99": ("labelled", ["--label", "--columns", "p1,p2,diff,p_fisher", "--level", "0.99"]),
    "labelled.default": ("labelled", ["--label"]),
    "labelled.pool": ("labelled", ["--label", "--pool"]),
}

differing = []
for name in sorted(os.listdir(new_dir)):
    if name == "input":
        continue
    run, kind = name.rsplit(".", 1)
    with open(os.path.join(new_dir, name), "rb") as f:
        new = f.read()
    source = run.split(".")[0]
    input_path = os.path.join(inputs, source + ".csv")
    input_lines = lines_of(input_path) if os.path.exists(input_path) else []
    labelled = run in RUNS or run.startswith("strata.label")
    if run in RUNS:
        changed = relabelled(input_lines)
        with tempfile.TemporaryDirectory() as work:
            adjusted = os.path.join(work, "in.csv")
            with open(adjusted, "wb") as f:
                for number, line in enumerate(input_lines, 1):
                    f.write((b"x" if number in changed else line) + b"\n")
            with open(adjusted, "rb") as stdin:
                result = subprocess.run([old_binary] + RUNS[run][1], stdin=stdin, capture_output=True)
        old = {"out": result.stdout, "err": result.stderr, "status": b"%d\n" % result.returncode}[kind]
        if kind == "err":
            fixed = []
            for message in old.split(b"\n")[:-1]:
                m = re.match(rb"^line (\d+): ", message)
                if m and int(m.group(1)) in changed:
                    message = m.group(0) + changed[int(m.group(1))] + b"; line skipped"
                fixed.append(message)
            old = b"".join(m + b"\n" for m in fixed)
    else:
        with open(os.path.join(old_dir, name), "rb") as f:
            old = f.read()
    if kind == "err":
        old = b"".join(requote(m, input_lines, labelled) + b"\n" for m in old.split(b"\n")[:-1])
    if old != new:
        differing.append(name)
        print("differs:", name)
print("%d runs compared, %d differ beyond the meant changes" % (
    len([n for n in os.listdir(new_dir) if n != "input"]), len(differing)))
sys.exit(1 if differing else 0)
