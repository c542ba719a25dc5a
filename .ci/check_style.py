#!/usr/bin/env python3
"""Checks that the screens take their looks from the one window style sheet.

Looks come from the sheet made in ui/kit/style.cpp and set on the role window; a widget picks one
by its kind (setKind), its text size by setTextSize, its colours from the theme or the kit colours
(ui/kit/palette.h). So, in every file of the screens outside src/ui/kit (src/ui, src/route_config,
src/app):

  - no setStyleSheet( call,
  - no colour literal: "#RGB" / "#RRGGBB" / "#AARRGGBB" in a string, QColor(12, ...), QColor("..."),
    QColor(Qt::...), a QColor variable made from those, QColor::fromRgb(12 ...), qRgb(...),
    Qt::white / black / red / ... / transparent / dark..., QColorConstants::...,
  - no "12px" text in a string (nor a string that starts with "px", the tail of a built size).

Inside src/ui/kit the colours and sizes live, but only style.cpp sets a sheet (and the role window,
src/ui/shell/role_window.cpp, puts it on the window). Comments do not count.

Usage: python3 .ci/check_style.py [--root CHECKOUT]
Prints one line per problem (file:line) and exits 1 when there is any.
"""

import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".cpp", ".h")
SCREENS = ("src/ui", "src/route_config", "src/app")
KIT = "src/ui/kit/"
MAY_SET_SHEET = {"src/ui/kit/style.cpp", "src/ui/shell/role_window.cpp"}

SET_SHEET = re.compile(r"\bsetStyleSheet\s*\(")
QT_COLOURS = ("white|black|red|green|blue|cyan|magenta|yellow|gray|darkGray|lightGray|transparent"
              "|dark[A-Z][A-Za-z]*|color0|color1")
CODE_COLOURS = [
    re.compile(r"\bQColor\s*[({]\s*(?:[0-9]|\"|Qt::|u8?\"|QStringLiteral|QLatin1String|QString)"),
    re.compile(r"\bQColor\s+[A-Za-z_]\w*\s*[({]\s*(?:[0-9]|\"|Qt::|u8?\"|QStringLiteral|QLatin1String)"),
    re.compile(r"\bQColor::from(?:Rgb|Rgba|RgbF|Hsv|HsvF|Hsl|HslF|Cmyk|CmykF|String)\w*\s*\(\s*(?:[0-9]|\"|u\")"),
    re.compile(r"\bqRgba?\s*\("),
    re.compile(r"\bQt::(?:GlobalColor::)?(?:" + QT_COLOURS + r")\b"),
    re.compile(r"\bQColorConstants::"),
]
HEX_COLOUR = re.compile(r"#(?:[0-9A-Fa-f]{8}|[0-9A-Fa-f]{6}|[0-9A-Fa-f]{3})(?![0-9A-Za-z_])")
PX = re.compile(r"(?:[0-9]|^)px(?![A-Za-z_])")

HOW_SHEET = "give the widget a kind (setKind) with a rule in src/ui/kit/style.cpp, or a palette / font in code"
HOW_COLOUR = "take the colour from the theme or the kit colours (src/ui/kit/palette.h)"
HOW_PX = "size through setTextSize or the scaling helpers; a size in a sheet rule is a %r / %w / %h / %sp token"


def split_lines(text):
    """For each line: its code with comments removed and string contents blanked, and the contents
    of the string literals on it (a raw string gives each of its lines to the line it is on)."""
    code, strings = [[]], [[]]
    i, n = 0, len(text)

    def newline():
        code.append([])
        strings.append([])

    def add_string(content):
        parts = content.split("\n")
        for k, part in enumerate(parts):
            if k:
                code[-1].append('"')
                newline()
                code[-1].append('"')
            strings[-1].append(part)
            code[-1].append(" " * len(part))

    while i < n:
        c = text[i]
        if c == "\n":
            newline()
            i += 1
        elif text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            for _ in range(text.count("\n", i, end)):
                newline()
            i = end
        elif c == "'" and i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum():
            i += 1  # a digit separator: 1'000
        elif c == '"':
            raw = re.match(r'R"([^(\s]*)\(', text[i - 1:i + 20]) if i > 0 and text[i - 1] == "R" else None
            if raw:
                start = i + len(raw.group(1)) + 2
                end = text.find(")" + raw.group(1) + '"', start)
                end = n if end < 0 else end
                code[-1].append('"')
                add_string(text[start:end])
                code[-1].append('"')
                i = min(n, end + len(raw.group(1)) + 2)
                continue
            j = i + 1
            while j < n and text[j] != '"' and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            code[-1].append('"')
            add_string(text[i + 1:j])
            code[-1].append('"')
            i = j + 1
        elif c == "'":
            j = i + 1
            while j < n and text[j] != "'" and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            code[-1].append("'" + " " * max(0, j - i - 1) + "'")
            i = j + 1
        else:
            code[-1].append(c)
            i += 1
    return ["".join(line) for line in code], strings


def check_file(path, rel):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    in_kit = rel.startswith(KIT)
    problems = []
    code_lines, string_lines = split_lines(text)
    for number, (code, strings) in enumerate(zip(code_lines, string_lines), start=1):
        if SET_SHEET.search(code) and rel not in MAY_SET_SHEET:
            where = "only src/ui/kit/style.cpp and the role window set a style sheet" if in_kit else "setStyleSheet outside src/ui/kit"
            problems.append(f"{rel}:{number}: {where}: {HOW_SHEET}")
        if in_kit:
            continue
        if any(p.search(code) for p in CODE_COLOURS) or any(HEX_COLOUR.search(s) for s in strings):
            problems.append(f"{rel}:{number}: a colour literal: {HOW_COLOUR}")
        if any(PX.search(s) for s in strings):
            problems.append(f"{rel}:{number}: a px size in a text: {HOW_PX}")
    return problems


def check(root):
    problems = []
    for top in SCREENS:
        base = os.path.join(root, *top.split("/"))
        for folder, dirs, files in os.walk(base):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                problems.extend(check_file(path, rel))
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
