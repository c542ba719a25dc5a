#!/usr/bin/env python3
"""Checks that every C++ source and header of the checkout is in the tree's format (.clang-format).

The tree was formatted whole once; from then on a file that a change leaves out of format fails
here, with the first line clang-format would change. Format what you changed with
`git clang-format <base>` (only your lines) or `clang-format -i <file>`.

The format is clang-format 14's reading of .clang-format (Debian 12; scripts/setup.sh installs
it). Another major version formats some lines its own way, so with another version, or with none,
the check says so and is left out rather than failing on lines nobody changed.

Usage: python3 .ci/check_format.py [--root CHECKOUT]
Prints one line per file out of format and exits 1 when there is any.
"""

import concurrent.futures
import os
import re
import shutil
import subprocess
import sys

import importlib.machinery
import types

_lists_loader = importlib.machinery.SourceFileLoader(
    "allow_list", os.path.join(os.path.dirname(os.path.abspath(__file__)), "allow_list.py"))
allow_list = types.ModuleType(_lists_loader.name)
allow_list.__file__ = _lists_loader.path
_lists_loader.exec_module(allow_list)

FORMATTED_WITH = 14
TOPS = ("src", "tests", "bench", "scripts", "windows")
WHY = "out of the tree's format: run clang-format -i on it, or git clang-format on your change (.ci/check_format.py)"
REPLACEMENT = re.compile(r"<replacement offset='(\d+)' length='(\d+)'")


def clang_format():
    """The formatter's path and major version; (None, None) when there is none."""
    path = shutil.which("clang-format")
    if not path:
        return None, None
    out = subprocess.run([path, "--version"], capture_output=True, text=True).stdout
    found = re.search(r"version\s+(\d+)", out)
    return path, int(found.group(1)) if found else None


def files(root):
    for top in TOPS:
        for rel, _ in allow_list.sources(root, top):
            yield rel


def first_change(tool, root, rel):
    """The line of the first change clang-format would make to the file; None when none."""
    path = os.path.join(root, rel)
    out = subprocess.run([tool, "--style=file", "--output-replacements-xml", path],
                         capture_output=True, text=True, cwd=root)
    first = REPLACEMENT.search(out.stdout)
    if not first:
        return None
    offset, length = int(first.group(1)), int(first.group(2))
    with open(path, "rb") as f:
        text = f.read()
    # A change of indent replaces the line break before it too: name the line it indents.
    while length and text[offset:offset + 1] in (b"\n", b"\r"):
        offset, length = offset + 1, length - 1
    return text.count(b"\n", 0, offset) + 1


def check(root, tool=None):
    if tool is None:
        tool, _ = clang_format()
    rels = list(files(root))
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 1) as pool:
        lines = list(pool.map(lambda rel: first_change(tool, root, rel), rels))
    return [f"{rel}:{line}: {WHY}" for rel, line in zip(rels, lines) if line is not None]


def main():
    tool, version = clang_format()
    if tool is None:
        print(f"check_format: left out: no clang-format here (scripts/setup.sh installs it)")
        return 0
    if version != FORMATTED_WITH:
        print(f"check_format: left out: clang-format {version} here; the tree is kept in {FORMATTED_WITH}'s format")
        return 0
    return allow_list.run(check, __doc__)


if __name__ == "__main__":
    sys.exit(main())
