#!/usr/bin/env python3
"""Checks that no test asserts that something took less than a wall-clock time.

Under tests/ (sources and headers, comments and strings left out), an assertion (EXPECT_* and
ASSERT_* of GoogleTest, QVERIFY, QCOMPARE) whose arguments read the real clock is an offence when a
busy or small machine can break it: the time on the lesser side of LT/LE/GT/GE, or compared in any
other way (EQ, NE, NEAR, TRUE, FALSE, QVERIFY, QCOMPARE). The clock is read by .elapsed(),
.nsecsElapsed(), a QElapsedTimer's .restart(), msecsTo(), secsTo(), msecsSinceReference(),
currentMSecsSinceEpoch(), a clock's ::now(), and by any name the file assigns from one of those.

Assert the property the time stood for (which thread did the work, how much of it the UI thread
took, which time-out fired, the order things came in, a manual clock's time), or measure the time
in bench/, where it is reported, not judged. What stays:
- a bound on a wait (testutil::waitUntil(..., 5000), a task's time-out): it only catches a hang;
- an elapsed time asserted as at least a wait the program was told to make (EXPECT_GE(t.elapsed(),
  timeoutMs)): a busy machine only lengthens it.

Usage: python3 .ci/check_clock.py [--root CHECKOUT]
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
call_arguments = allow_list.sibling("check_sleeps").call_arguments

WHY = ("a wall-clock time asserted in a test: a busy machine breaks it; assert what the time stood for "
       "(the thread, the work, the time-out that fired) or measure it in bench/ (.ci/check_clock.py)")
ELAPSED_TIMER = re.compile(r"\bQElapsedTimer\s+(\w+)")
# Reads of the real clock that need no declared timer.
CLOCK_READ = re.compile(r"\.\s*(?:elapsed|nsecsElapsed|msecsSinceReference)\s*\(\s*\)"
                        r"|\b(?:msecsTo|secsTo)\s*\("
                        r"|\bcurrent(?:M)?SecsSinceEpoch\s*\("
                        r"|\b(?:steady_clock|system_clock|high_resolution_clock)\s*::\s*now\s*\(")
ASSIGNED = re.compile(r"\b(\w+)\s*(?:[-+]?=)(?!=)\s*([^;{}]*)")
ASSERTION = re.compile(r"\b(?:(?:EXPECT|ASSERT)_(\w+)|(QVERIFY2?|QCOMPARE))\s*\(")
# The argument that must not hold the time: the lesser side of an order.
LESSER = {"LT": 0, "LE": 0, "GT": 1, "GE": 1}
# Checks of another kind of thing: a predicate's result, a thrown exception, a death.
NOT_COMPARED = {"THROW", "ANY_THROW", "NO_THROW", "DEATH", "DEBUG_DEATH", "EXIT", "NO_FATAL_FAILURE"}


def reads_clock(code, timers, derived):
    if CLOCK_READ.search(code):
        return True
    for name in timers:
        if re.search(rf"\b{re.escape(name)}\s*(?:\.|->)\s*restart\s*\(", code):
            return True
    # A kept time is read as a name of its own, not as a member or a call of another thing.
    return any(re.search(rf"(?<![\w.>:]){re.escape(name)}\b(?!\s*\()", code) for name in derived)


def derived_names(code, timers):
    """The names the file assigns from a read of the clock, or from such a name."""
    derived = set()
    while True:
        grown = {m.group(1) for m in ASSIGNED.finditer(code)
                 if m.group(1) not in derived and reads_clock(m.group(2), timers, derived)}
        if not grown:
            return derived
        derived |= grown


def file_offences(text):
    """The numbers of the lines of one file that assert a wall-clock time under a bound."""
    code = "\n".join(code_lines(text))
    timers = set(ELAPSED_TIMER.findall(code))
    derived = derived_names(code, timers)
    found = []
    for match in ASSERTION.finditer(code):
        kind = match.group(1) or match.group(2)
        if kind in NOT_COMPARED:
            continue
        args = call_arguments(code, match.end() - 1)
        if not args:
            continue
        if kind in LESSER:
            if len(args) < 2:
                continue
            held = args[LESSER[kind]]
        else:
            held = ",".join(args)
        if reads_clock(held, timers, derived):
            found.append(code.count("\n", 0, match.start()) + 1)
    return found


def offences(root):
    found = {}
    for rel, text in allow_list.sources(root, "tests"):
        hits = file_offences(text)
        if hits:
            found[rel] = hits
    return found


def check(root):
    return [f"{rel}:{number}: {WHY}" for rel, numbers in sorted(offences(root).items()) for number in numbers]


if __name__ == "__main__":
    sys.exit(allow_list.run(check, __doc__))
