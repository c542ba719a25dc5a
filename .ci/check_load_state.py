#!/usr/bin/env python3
"""Checks that the screens show loading through the kit's load state (src/ui/kit/load_state.*).

Under src/ui (the kit and the window shell, which draw the spinner and the busy layer, left out):
  - a spinner of a page's own (`new Spinner(`, or a helper making one) is an offence wherever
    it stands, unless it shows a running action in place of the control that started it (a
    button's label while its save runs): then its line says so with `// action: <what runs>`;
  - a loading mask (`showLoading(`) is an offence in a file that does not use `LoadState`: such a
    page covers its load with the mask instead of showing it where the data goes. A page with
    the load state may still mask a running action (a save, a payment);
  - an action's counted mask (`holdBusy(`, the shell's BusyHold) and a marked action spinner are
    no offence, except in a function whose name says it loads (load, reload, fetch, refresh,
    populate): a load under the action's mask is still a load without its state.

The allow-list .ci/load_state_allowed.txt names a file and how many offending lines it may hold
("path: count"; # starts a comment). It may only shrink: a file with more offending lines than
listed fails, and so does a listed count higher than the file now holds (or a listed file that
is gone), so that the list stays exact.

Usage: python3 .ci/check_load_state.py [--root CHECKOUT]
Prints one line per problem and exits 1 when there is any.
"""

import argparse
import importlib.machinery
import os
import re
import sys
import types

HERE = os.path.dirname(os.path.abspath(__file__))

# The allow-list reads and counts as the other checks' lists do ("path: count", # comments).
_lists_loader = importlib.machinery.SourceFileLoader("allow_list", os.path.join(HERE, "allow_list.py"))
allow_list = types.ModuleType(_lists_loader.name)
allow_list.__file__ = _lists_loader.path
_lists_loader.exec_module(allow_list)
code_lines = allow_list.sibling("check_guarded").code_lines

# The kit draws the spinner and the load state; the shell and the facade over it own the busy layer.
EXEMPT = ("src/ui/kit/", "src/ui/shell/", "src/ui/shared_widgets/loading_widget.")
# `new Spinner(`, or a helper that makes one (`kiosklook::centredSpinner(this)`); not a method
# call on an object (`m_load->setSpinnerColor(...)`).
OWN_SPINNER = re.compile(r"\bnew\s+Spinner\s*[({]|(?<![\w>.:])(?:\w+::)*\w*[sS]pinner\s*\(")
MASK = re.compile(r"\bshowLoading\s*\(")
USES_LOAD_STATE = re.compile(r"\bLoadState\b")
ACTION_MASK = re.compile(r"\bholdBusy\s*\(")
# `// action: the save runs`: the spinner stands for a running action, named after the colon.
ACTION_MARK = re.compile(r"//\s*action:\s*\S")
NAME_BEFORE_PARENTHESIS = re.compile(r"(\w+)\s*$")
NOT_A_HEAD = ("if", "for", "while", "switch", "return", "else", "case", "do")
LOAD_WORDS = {"load", "reload", "fetch", "refresh", "populate"}
ALLOWED = os.path.join(".ci", "load_state_allowed.txt")


def words_of(name):
    """The words of a name: `_loadOrders` gives load, orders; `fetch_devices` fetch, devices."""
    spaced = re.sub(r"([a-z0-9])([A-Z])", r"\1 \2", name)
    return {w.lower() for w in re.split(r"[_\s]+", spaced) if w}


def definition_name(line):
    """The function a definition's head at the start of a line names
    (`QCoro::Task<> Page::_loadOrders(bool x)` gives _loadOrders), or none."""
    if not line or line[0].isspace() or line[0] in "#/{}":
        return None
    cut = line.find("(")
    if cut < 0 or any(c in line[:cut] for c in ";="):
        return None
    name = NAME_BEFORE_PARENTHESIS.search(line[:cut])
    if not name or line.split(None, 1)[0] in NOT_A_HEAD:
        return None
    return name.group(1)


def loading_lines(lines):
    """For each line, whether the function it stands in (the nearest definition head above it)
    is named as a load."""
    out, loading = [], False
    for line in lines:
        name = definition_name(line)
        if name:
            loading = bool(words_of(name) & LOAD_WORDS)
        out.append(loading)
    return out


def file_offences(rel, text):
    """(line number, why) of each offending line of one file."""
    lines = code_lines(text)
    raw = text.split("\n")
    with_state = any(USES_LOAD_STATE.search(line) for line in lines)
    in_load = loading_lines(lines)
    found = []
    for number, line in enumerate(lines, 1):
        marked = number <= len(raw) and ACTION_MARK.search(raw[number - 1])
        if OWN_SPINNER.search(line):
            if not marked:
                found.append((number, "a spinner of the page's own: show the load through LoadState (ui/kit/load_state.h)"))
            elif in_load[number - 1]:
                found.append((number, "an action spinner in a load: show the load through LoadState"))
        elif MASK.search(line) and not with_state:
            found.append((number, "a loading mask without the kit's load state: show the load through LoadState"))
        elif ACTION_MASK.search(line) and in_load[number - 1]:
            found.append((number, "a load under the action's mask: show the load through LoadState"))
    return found


def offences(root):
    found = {}
    for rel, text in allow_list.sources(root, "src/ui"):
        if rel.startswith(EXEMPT):
            continue
        hits = file_offences(rel, text)
        if hits:
            found[rel] = hits
    return found


def check(root):
    return allow_list.problems(offences(root), os.path.join(root, ALLOWED), root, None)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=os.path.dirname(HERE))
    parser.add_argument("--list", action="store_true", help="print today's offenders in the allow-list's form")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    if args.list:
        for rel, hits in sorted(offences(root).items()):
            print(f"{rel}: {len(hits)}")
        return 0
    problems = check(root)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
