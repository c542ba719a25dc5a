#!/usr/bin/env python3
"""Checks that every co_await under src/ui goes through the owner guard or says why it need not.

A coroutine of a page or widget that touches its object after a wait must await through the guard
(ui/kit/guarded.h), which ends it quietly once the object went:

    const bool ok = co_await guarded(saving);           // a Page or an Overlay
    const bool ok = co_await guardedBy(this, saving);   // any other QObject

An await that needs no guard carries a trailing marker on the line of the co_await that starts
with one of the named reasons, then, after a semicolon, what makes it hold here:

    co_await printing;  // unguarded: not a member; touches only its arguments

  not a member             a free or static function, or a lambda without this: there is no
                           object to outlive
  no this after the await  a member that touches nothing of its object once the await is over
  through a pointer        the object is looked at afterwards only through a QPointer it checks
  the guard itself         the owner guard's own code

"not a member" must be true: the coroutine that holds the await (the innermost lambda coroutine, or
else the function) neither captures `this` nor touches `this` or an `m_` member after the await.

Markers written before the reasons were named are counted per file in .ci/guarded_allowed.txt
("path: count"): that list may only shrink, as each is read and given its reason (or its guard).

Usage: python3 .ci/check_guarded.py [--root CHECKOUT]
Prints one line per problem (file:line) and exits 1 when there is any.
"""

import argparse
import importlib.machinery
import os
import re
import sys
import types

_lists_loader = importlib.machinery.SourceFileLoader(
    "allow_list", os.path.join(os.path.dirname(os.path.abspath(__file__)), "allow_list.py"))
allow_list = types.ModuleType(_lists_loader.name)
_lists_loader.exec_module(allow_list)

SOURCE_SUFFIXES = (".cpp", ".h")
GUARDED = re.compile(r"co_await\s+guarded(?:By)?\s*\(")
CO_AWAIT = re.compile(r"(?<!operator )\bco_await\b")  # not the operator's name
MARKER = re.compile(r"//\s*unguarded:(.*)$")
REASONS = ("not a member", "no this after the await", "through a pointer", "the guard itself")
HOW = ('await through guarded(...) in a Page or Overlay, guardedBy(owner, ...) elsewhere, '
       'or end the line with "// unguarded: <reason>; <why it holds here>"')
NAMED = "the unguarded marker names none of the reasons (" + ", ".join(REASONS) + ")"


def code_lines(text):
    """The text's lines with comments and string literals blanked, so only code is searched."""
    out = []
    i, n = 0, len(text)
    line = []
    in_block = False
    while i < n:
        c = text[i]
        if c == "\n":
            out.append("".join(line))
            line = []
            i += 1
            continue
        if in_block:
            if text.startswith("*/", i):
                in_block = False
                i += 2
            else:
                i += 1
            continue
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        if text.startswith("/*", i):
            in_block = True
            i += 2
            continue
        if c == "'" and 0 < i < n - 1 and text[i - 1].isalnum() and text[i + 1].isalnum():
            # A digit separator (86'400), not a character literal.
            line.append(c)
            i += 1
            continue
        if c == '"' or c == "'":
            # A raw string keeps to its own delimiter.
            raw = re.match(r'R"([^(\s]*)\(', text[i - 1:i + 20]) if i > 0 and text[i - 1] == "R" else None
            if c == '"' and raw:
                end = text.find(")" + raw.group(1) + '"', i)
                end = n if end < 0 else end + len(raw.group(1)) + 2
                line.append(" " * text.count("\n", i, end))
                for _ in range(text.count("\n", i, end)):
                    out.append("".join(line))
                    line = []
                i = end
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            line.append(c + " " * max(0, j - i - 1) + c)
            # An unclosed literal ends at the line's end; the newline stays a line break.
            i = j + 1 if j < n and text[j] == c else j
            continue
        line.append(c)
        i += 1
    out.append("".join(line))
    return out


FUNCTION_HEAD = re.compile(r"^[A-Za-z_~][^;{}]*\(")
LAMBDA_COROUTINE = re.compile(r"\[([^\]]*)\]\s*(?:\([^)]*\))?\s*(?:mutable\s*)?->\s*QCoro::Task")
MEMBER_USE = re.compile(r"\bthis\b|(?<![\w.>])m_\w+")
FALSE_EXCUSE = ('"not a member" is not true here: the coroutine captures this or touches its object after the '
                'await; await through guarded(...) / guardedBy(owner, ...)')


def _scope_end(lines, start):
    """The line index where the braces opened at or after line `start` close."""
    depth, opened = 0, False
    for i in range(start, len(lines)):
        for c in lines[i]:
            if c == "{":
                depth += 1
                opened = True
            elif c == "}":
                depth -= 1
                if opened and depth == 0:
                    return i
    return len(lines) - 1


def _false_excuse(lines, index):
    """Whether a "not a member" await at line `index` sits in a coroutine with an object."""
    for i in range(index, -1, -1):
        lam = LAMBDA_COROUTINE.search(lines[i])
        if lam and _scope_end(lines, i) >= index:
            captures = lam.group(1)
            body = "\n".join(lines[index:_scope_end(lines, i) + 1])
            if re.search(r"\bthis\b", captures):
                return True
            return bool(re.search(r"^\s*[=&]\s*(?:,|$)", captures)) and bool(MEMBER_USE.search(body))
        if FUNCTION_HEAD.match(lines[i]) and not lines[i].startswith(("return", "else", "case")):
            body = "\n".join(lines[index:_scope_end(lines, i) + 1])
            return bool(MEMBER_USE.search(body))
    return False


def named(reason):
    return any(reason == r or reason.startswith(r + ";") for r in REASONS)


def check_file(path, rel, unnamed):
    """The file's problems; markers without a named reason go to `unnamed` (line numbers)."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    raw_lines = text.split("\n")
    problems = []
    lines = code_lines(text)
    for number, code in enumerate(lines, start=1):
        awaits = len(CO_AWAIT.findall(code))
        if not awaits:
            continue
        if len(GUARDED.findall(code)) == awaits:
            continue
        marker = MARKER.search(raw_lines[number - 1]) if number <= len(raw_lines) else None
        if marker and marker.group(1).strip():
            reason = marker.group(1).strip()
            if not named(reason):
                unnamed.append(number)
            elif reason.startswith("not a member") and _false_excuse(lines, number - 1):
                problems.append(f"{rel}:{number}: {FALSE_EXCUSE}")
            continue
        if marker:
            problems.append(f"{rel}:{number}: the unguarded marker gives no reason: {HOW}")
        else:
            problems.append(f"{rel}:{number}: co_await without the owner guard: {HOW}")
    return problems


def check(root, allowed_path=None):
    allowed_path = allowed_path or os.path.join(root, ".ci", "guarded_allowed.txt")
    problems = []
    unnamed = {}
    base = os.path.join(root, "src", "ui")
    for folder, _, files in sorted(os.walk(base)):
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            lines = []
            problems.extend(check_file(path, rel, lines))
            if lines:
                unnamed[rel] = lines
    problems.extend(allow_list.problems(unnamed, allowed_path, root, f"{NAMED}: {HOW}", " unnamed markers"))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    args = parser.parse_args()
    problems = check(os.path.abspath(args.root))
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
