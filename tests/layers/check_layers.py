#!/usr/bin/env python3
"""Fails when a source file includes a header of a folder above its own:

    calc/ stats/ input/ log/  ->  planning/ pooling/ plot/ announcement/  ->  report/  ->  cli/
                                                      log/ -> Umain/ -> app/

A folder includes headers of its own layer and of the layers below. The
window's folders (Umain/, app/) and the batch front end's (report/, cli/)
stand side by side above the shared layers: neither side includes the
other's. A folder that is not there (yet) has no files to check.

    check_layers.py SOURCE_ROOT
"""
import os
import re
import sys

# folder: (layer, side); layer 0 is the lowest
LAYERS = {
    "calc": (0, None),
    "stats": (0, None),
    "input": (0, None),
    "log": (0, None),
    "planning": (1, None),
    "pooling": (1, None),
    "plot": (1, None),
    "announcement": (1, None),
    "report": (2, "batch"),
    "cli": (3, "batch"),
    "Umain": (2, "window"),
    "app": (3, "window"),
}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/')
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".c", ".xpm")


def may_include(includer, included):
    layer, side = LAYERS[includer]
    their_layer, their_side = LAYERS[included]
    return their_layer <= layer and (their_side is None or their_side == side)


def upward_includes(root):
    for folder in LAYERS:
        top = os.path.join(root, folder)
        for directory, _, files in sorted(os.walk(top)):
            for name in sorted(files):
                if not name.endswith(SOURCES):
                    continue
                path = os.path.join(directory, name)
                with open(path, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if match and match.group(1) in LAYERS and not may_include(folder, match.group(1)):
                            yield f"{os.path.relpath(path, root)}:{number}: {folder}/ includes {match.group(1)}/: {line.strip()}"


def main(root):
    found = list(upward_includes(root))
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) against the layers")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
