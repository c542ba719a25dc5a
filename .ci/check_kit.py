#!/usr/bin/env python3
"""Checks that the screens keep to the kit's one way of doing a few things.

Rules, each with an allow-list of its offenders under .ci/kit_allowed/ (none holds one today):
  scale_helper.txt  lengths on a screen go through the one scale (src/ui/kit/scale.h): no file
                    outside src/ui/kit defines its own helper that scales a length (a function of
                    one number that returns ScreenScaling:: or kit:: of it, or one that takes the
                    scaling function as an argument);
  direct_scale.txt  nor does a screen call the foundation's ScreenScaling past the kit: the
                    kit's w/h/r/sp (their f forms for fractions), screenSize and designSize; a
                    local lambda that wraps the scale counts as a helper of its own;
  colour_integer.txt  nor holds a colour in an integer (a hex literal of six or eight digits in a
                    QRgb, a quint32 or a colour's name): colours come from the theme or the kit;
  mode_text.txt     the role and the table-side mode are decided once, as values: nothing under
                    src compares a role's mode text ("pos", "handpos", "kiosk", "tablet_order")
                    or a table-side mode text ("selfOrder", "staffOrder", "useTableSide",
                    "digitalMenu") outside the one place that reads each, nor matches a part of
                    one (`startsWith("kio")`, `endsWith("Order")`, `contains("tablet")`).
Fixed waits in the tests are .ci/check_sleeps.py's.

An allow-list names a file and how many offending lines it may hold ("path: count"; # starts a
comment). It may only shrink: a file with more offending lines than listed fails, and so does a
listed count that is higher than the file now holds.

Usage: python3 .ci/check_kit.py [--root CHECKOUT]
Prints one line per problem and exits 1 when there is any.
"""

import importlib.machinery
import os
import re
import sys
import types

HERE = os.path.dirname(os.path.abspath(__file__))
_loader = importlib.machinery.SourceFileLoader("check_guarded", os.path.join(HERE, "check_guarded.py"))
_guarded = types.ModuleType(_loader.name)
_guarded.__file__ = os.path.join(HERE, "check_guarded.py")
_loader.exec_module(_guarded)
code_lines = _guarded.code_lines
_lists_loader = importlib.machinery.SourceFileLoader("allow_list", os.path.join(HERE, "allow_list.py"))
allow_list = types.ModuleType(_lists_loader.name)
allow_list.__file__ = _lists_loader.path
_lists_loader.exec_module(allow_list)


# A function of one number: `int px(double v)`, `inline double scaled(qreal v) const`.
ONE_NUMBER = re.compile(r"^\s*(?:static\s+|inline\s+|constexpr\s+)*(?:int|double|qreal|float|auto)\s+(\w+)\s*"
                        r"\(\s*(?:const\s+)?(?:double|qreal|float|int)\s+(\w+)\s*\)\s*(?:const\s*)?(?:\{|$)")
SCALING_CALL = re.compile(r"\b(?:ScreenScaling|kit)::(?:w|h|r|sp|wf|hf|rf|spf|px)\s*\(")
# A lambda of one number: `auto r = [](double v) { return kit::rf(v); };`.
ONE_NUMBER_LAMBDA = re.compile(r"\[[^\]]*\]\s*\(\s*(?:const\s+)?(?:double|qreal|float|int|auto)\s+(\w+)\s*\)"
                               r"\s*(?:mutable\s*)?(?:->\s*\w+\s*)?(?:\{|$)")
# A scaling function handed in: `int scaled(double v, double (*by)(double))`.
SCALE_POINTER = re.compile(r"\(\s*\*\s*\w*\s*\)\s*\(\s*(?:double|qreal)\s*\)")

# A colour held in an integer: `quint32 headerColour = 0xFF940719;`, `m_rgb = 0x204E35;`.
HEX_COLOUR = r"0x(?:[0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})\b"
COLOUR_INTEGER = re.compile(
    r"\b(?:QRgb|quint32|qint32|uint32_t|int32_t|quint64|qint64|uint64_t|unsigned(?:\s+int|\s+long)?|uint|int|long|auto)"
    r"\s+\w+\s*(?:=|\{)\s*" + HEX_COLOUR +
    r"|\b\w*(?:[Cc]olou?r|[Rr]gba?|RGBA?)\w*\s*(?:=|\{|\()\s*" + HEX_COLOUR)

ROLE_TEXTS = ("pos", "handpos", "kiosk", "tablet_order")
TABLE_SIDE_TEXTS = ("selfOrder", "staffOrder", "useTableSide", "digitalMenu")
# Where each text is read into its value.
MODE_TEXT_HOMES = ("src/constants/role.cpp", "src/models/general/terminal/tablet_order_setting.cpp")


def _scale_helpers(rel, lines, raw):
    if not rel.startswith("src/ui/") or rel.startswith("src/ui/kit/"):
        return []
    found = []
    for i, line in enumerate(lines):
        m = ONE_NUMBER.match(line) or ONE_NUMBER_LAMBDA.search(line)
        if m:
            # The body: this line and the next few, up to its closing brace.
            body = " ".join(lines[i:i + 4])[m.end() - 1:]
            body = body[body.find("{") + 1:] if "{" in body else ""
            body = body.split("}", 1)[0]
            var = re.escape(m.group(m.lastindex))
            if SCALING_CALL.search(body) and re.search(r"\b%s\b" % var, body) and "return" in body:
                found.append(i + 1)
                continue
        if re.match(r"^\s*(?:static\s+|inline\s+)*(?:int|double|qreal)\s+\w+\s*\(", line) and SCALE_POINTER.search(line):
            found.append(i + 1)
    return found


def _direct_scale(rel, lines, raw):
    if not rel.startswith("src/ui/") or rel.startswith("src/ui/kit/"):
        return []
    return [i + 1 for i, line in enumerate(lines) if re.search(r"\bScreenScaling\b", line)]


def _colour_integers(rel, lines, raw):
    if not rel.startswith("src/ui/") or rel.startswith("src/ui/kit/"):
        return []
    return [i + 1 for i, line in enumerate(lines) if COLOUR_INTEGER.search(line)]


def _mode_texts(rel, lines, raw):
    if not rel.startswith("src/") or rel in MODE_TEXT_HOMES:
        return []
    texts = "|".join(ROLE_TEXTS + TABLE_SIDE_TEXTS)
    literal = r'(?:QStringLiteral|QLatin1String|QStringView|u)?\(?"(?:%s)"\)?' % texts
    compare = re.compile(r"(?:==|!=)\s*%s|%s\s*(?:==|!=)|\bcompare\s*\(\s*%s" % (literal, literal, literal))
    found = []
    for i, code in enumerate(raw):
        # Strings are blanked in the code lines: compare on the raw line, but only where code is.
        if not lines[i].strip():
            continue
        code = code.split("//", 1)[0]
        if compare.search(code) or _matches_part_of_mode(code):
            found.append(i + 1)
    return found


PART_MATCH = re.compile(r"\b(startsWith|endsWith|contains|indexOf)\s*\(\s*(?:QStringLiteral|QLatin1String|QStringView|u)?\(?"
                        r'"([^"]{3,})"')


def _matches_part_of_mode(code):
    """A mode told by a part of its text: a prefix, a suffix or a piece of a mode's text, matched on
    something named a mode or a role."""
    for m in PART_MATCH.finditer(code):
        how, text = m.group(1), m.group(2)
        receiver = re.search(r"([\w:.>()-]*)\s*(?:\.|->)\s*$", code[:m.start()])
        if not receiver or not re.search(r"[Mm]ode|[Rr]ole", receiver.group(1)):
            continue
        for mode in ROLE_TEXTS + TABLE_SIDE_TEXTS:
            if text == mode or (how == "startsWith" and mode.startswith(text)) or \
                    (how == "endsWith" and mode.endswith(text)) or (how in ("contains", "indexOf") and text in mode):
                return True
    return False


RULES = [
    ("scale_helper", _scale_helpers,
     "a scale helper of its own: size with kit::w/h/r/sp (or kit::px on the handheld) from ui/kit/scale.h"),
    ("direct_scale", _direct_scale,
     "ScreenScaling called past the kit: use kit::w/h/r/sp (wf/hf/rf/spf for fractions), "
     "kit::screenSize or kit::designSize from ui/kit/scale.h"),
    ("colour_integer", _colour_integers,
     "a colour held in an integer: take it from the theme or the kit colours (src/ui/kit/palette.h), or from the "
     "service that picks an edition's look"),
    ("mode_text", _mode_texts,
     "a mode text compared: compare the Role (constants/role.h) or the TableSideMode "
     "(TabletOrderSetting::tableSideMode()) instead"),
]


def offences(root):
    """Per rule, per file under src/: the line numbers that break it."""
    found = {name: {} for name, _, _ in RULES}
    for rel, text in allow_list.sources(root, "src"):
        lines, raw = code_lines(text), text.split("\n")
        for rule, test, _ in RULES:
            numbers = test(rel, lines, raw)
            if numbers:
                found[rule][rel] = numbers
    return found


def check(root, allowed_folder=None):
    allowed_folder = allowed_folder or os.path.join(root, ".ci", "kit_allowed")
    problems = []
    found = offences(root)
    for rule, _, why in RULES:
        problems.extend(allow_list.problems(found[rule], os.path.join(allowed_folder, rule + ".txt"), root, why))
    return problems


if __name__ == "__main__":
    sys.exit(allow_list.run(check, __doc__))
