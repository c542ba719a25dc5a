#!/usr/bin/env python3
"""Checks that the tests wait for a signal or a condition, with a bound, never for a fixed time.

Under tests/ (sources and headers, comments and strings left out) each of these is an offence:
QThread::sleep / msleep / usleep, std::this_thread::sleep_for / sleep_until, QTest::qWait(,
QTest::qSleep(, and a bare usleep(, sleep( or nanosleep(. A bounded wait on a condition
(QTest::qWaitFor, testutil::waitUntil) or a signal (QSignalSpy::wait, tests/support/signal_wait.h)
is none: it ends when the thing happens, not when a guess of how long it takes runs out; but a
bounded wait on a condition that can never come true (`waitUntil([] { return false; }, 200)`) is a
fixed wait under another name, and is one.

The allow-list .ci/sleeps_allowed.txt names a file and how many fixed waits it may still hold
("path: count  # why it cannot wait on a condition yet"). Every line says its why after the #. It
may only shrink: a file with more waits than listed fails, and so does a listed count higher than
the file now holds (or a listed file that is gone).

Usage: python3 .ci/check_sleeps.py [--root CHECKOUT]
Prints one line per problem and exits 1 when there is any.
"""

import importlib.machinery
import os
import re
import sys
import types

_lists_loader = importlib.machinery.SourceFileLoader(
    "allow_list", os.path.join(os.path.dirname(os.path.abspath(__file__)), "allow_list.py"))
allow_list = types.ModuleType(_lists_loader.name)
allow_list.__file__ = _lists_loader.path
_lists_loader.exec_module(allow_list)
code_lines = allow_list.sibling("check_guarded").code_lines

ALLOWED = os.path.join(".ci", "sleeps_allowed.txt")
WAIT = re.compile(r"\bQTest::q(?:Wait|Sleep)\s*\(|(?<![\w:.>])q(?:Wait|Sleep)\s*\("
                  r"|\bsleep_(?:for|until)\s*\("
                  r"|\bQThread::(?:sleep|msleep|usleep)\s*\("
                  r"|(?<![\w.>])(?<!\w::)(?:::)?(?:u|nano)?sleep\s*\(")
SINGLE_SHOT = re.compile(r"(?<![\w.>])(?:QTimer::)?singleShot\s*\(")
# A delay written as a number: 150, 1'500, 150ms, std::chrono::milliseconds(150).
FIXED_DELAY = re.compile(r"^\s*(?:(?:std::)?(?:chrono::)?(?:milli|micro|nano)?seconds\s*\(\s*)?([0-9][0-9']*)"
                         r"\s*(?:ms|s|us|ns)?\s*\)?\s*$")
# What only marks the time as gone: a flag set or counted, or a loop ended.
ONLY_MARKS = re.compile(r"^\s*(?:(?:&?[\w.>-]+\s*,\s*)?\[[^\]]*\]\s*(?:\(\s*\)\s*)?(?:mutable\s*)?\{\s*"
                        r"(?:(?:\+\+|--)?[\w.>-]+(?:\s*(?:=|\+=|-=)\s*[\w.:]+|\+\+|--)?|[\w.>-]+(?:\.|->)(?:quit|exit)\s*\(\s*\))"
                        r"\s*;?\s*\}|&?\s*\w+\s*,\s*&(?:QEventLoop|QCoreApplication)::(?:quit|exit))\s*$")
# A bounded wait whose condition is a constant: it can only run out.
NEVER_TRUE = re.compile(r"\b(?:waitUntil|qWaitFor|waitFor\w*)\s*\(\s*\[[^\]]*\]\s*(?:\(\s*\)\s*)?(?:mutable\s*)?"
                        r"(?:->\s*bool\s*)?\{\s*return\s+(?:false|0|nullptr|!\s*true)\s*;\s*\}")
WHY = "a fixed wait in a test: wait on a signal or a condition with a bound (tests/support/signal_wait.h, testutil::waitUntil)"


def call_arguments(code, start):
    """The top-level arguments of the call whose "(" is at `start`, or None when it is not closed."""
    depth, args, begin = 0, [], start + 1
    for i in range(start, len(code)):
        c = code[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                args.append(code[begin:i])
                return args
        elif c == "," and depth == 1:
            args.append(code[begin:i])
            begin = i + 1
    return None


def timer_waits(lines):
    """The numbers of the lines that start a fixed-delay timer that only marks its time as gone."""
    code = "\n".join(lines)
    found = []
    for match in SINGLE_SHOT.finditer(code):
        args = call_arguments(code, match.end() - 1)
        if not args or len(args) < 2:
            continue
        delay = FIXED_DELAY.match(args[0])
        if not delay or int(delay.group(1).replace("'", "")) == 0:
            continue
        if ONLY_MARKS.match(",".join(args[1:])):
            found.append(code.count("\n", 0, match.start()) + 1)
    return found


def file_offences(text):
    """The numbers of the lines of one file that wait a fixed time."""
    lines = code_lines(text)
    hits = {number for number, line in enumerate(lines, 1) if WAIT.search(line) or NEVER_TRUE.search(line)}
    return sorted(hits.union(timer_waits(lines)))


def offences(root):
    found = {}
    for rel, text in allow_list.sources(root, "tests"):
        hits = file_offences(text)
        if hits:
            found[rel] = hits
    return found


def unexplained(list_path, root):
    """The allow-list's entries that give no why after their #."""
    if not os.path.exists(list_path):
        return []
    list_rel = os.path.relpath(list_path, root).replace(os.sep, "/")
    out = []
    with open(list_path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            entry, _, why = raw.partition("#")
            if entry.strip() and not why.strip():
                out.append(f"{list_rel}:{number}: {entry.strip()} gives no reason: say after a # why it cannot wait on a condition")
    return out


def check(root):
    list_path = os.path.join(root, ALLOWED)
    return allow_list.problems(offences(root), list_path, root, WHY, " fixed waits") + unexplained(list_path, root)


if __name__ == "__main__":
    sys.exit(allow_list.run(check, __doc__))
