#!/usr/bin/env python3
"""Checks that money stays in the places made for it.

Three rules over src/, each with an allow-list of today's offenders under .ci/money_allowed/:
  demo_mode.txt   the screens (src/ui) never ask `isDemoMode()` or read `currentStore`: a flow or
                  notifier decides, the page draws;
  hand_cents.txt  cents are made by the one cents helper (src/extensions/cents.*), never by hand:
                  no `llround(`, `round(`, `floor(`, `qRound64(` or `roundDouble(` of a
                  product with 100, no local `toCents`;
  surcharge.txt   the card surcharge is worked out once (the card sale, over the tips setting
                  that owns its fields): no `ccSurchargeValue` read anywhere else;
  reversal.txt    the screens (src/ui) give money back only through the reversal flow
                  (src/services/flows/reversal.*, order_void.*) or, for a reservation's
                  deposit, the deposit flow (deposit.*): no terminal void, return or
                  refund, no void or refund record, no house-account refund and no gift-card
                  void of their own.

An allow-list names a file and how many offending lines it may hold ("path: count"; # starts a
comment). It may only shrink: a file with more offending lines than listed fails, and so does a
listed count that is higher than the file now holds (or a listed file that is gone), so that the
list is kept exact.

Usage: python3 .ci/check_money.py [--root CHECKOUT]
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

SOURCE_SUFFIXES = (".cpp", ".h")

DEMO_MODE = re.compile(r"\bisDemoMode\s*\(|\bcurrentStore\w*")
ROUNDER = re.compile(r"\b(?:llround|round|floor|qRound64|roundDouble)\s*\(")
TIMES_100 = re.compile(r"\*\s*100(?:\.0*)?\b(?!\.\d)|\b100(?:\.0*)?\s*\*")
TO_CENTS = re.compile(r"\btoCents\s*\(")
SURCHARGE_VALUE = re.compile(r"\bccSurchargeValue\b")
REVERSAL = re.compile(
    r"\bPaymentTerminalService::(?:voidCC|voidTransaction|refundCC)\s*\("
    r"|(?:->|\.)(?:voidCC|returnCC|refundCC)\s*\("
    r"|\bCreditCardService::(?:voidCC|refundCC|recordVoid|recordRefund)\s*\("
    r"|\bccTransaction\(\)\s*\.\s*(?:remove|refund|voidRecord|refundRecord)\s*\("
    r"|\bHouseAccountTransaction::refundTransaction\s*\("
    r"|(?:->|\.)voidCard\s*\(\s*store"
)


def _demo_mode(rel, line):
    return rel.startswith("src/ui/") and bool(DEMO_MODE.search(line))


def _argument(line, start):
    """The text of a call's argument from `start` (just past its "(") to its closing ")", or to
    the end of the line when the call goes on."""
    depth = 0
    for i in range(start, len(line)):
        if line[i] == "(":
            depth += 1
        elif line[i] == ")":
            if depth == 0:
                return line[start:i]
            depth -= 1
    return line[start:]


def _hand_cents(rel, line):
    if rel.startswith("src/extensions/cents."):
        return False
    if TO_CENTS.search(line):
        return True
    return any(TIMES_100.search(_argument(line, m.end())) for m in ROUNDER.finditer(line))


def _surcharge(rel, line):
    home = ("src/services/flows/card_sale.", "src/models/general/setting/tips_setting.")
    return not rel.startswith(home) and bool(SURCHARGE_VALUE.search(line))


def _reversal(rel, line):
    return rel.startswith("src/ui/") and bool(REVERSAL.search(line))


RULES = [
    ("demo_mode", _demo_mode, "the screen asks isDemoMode() or reads currentStore: let a flow or notifier decide"),
    ("hand_cents", _hand_cents, "cents made by hand: use Cents::fromAmount (src/extensions/cents.h)"),
    ("surcharge", _surcharge, "card surcharge arithmetic: use CardSale::surchargeCents"),
    ("reversal", _reversal, "money given back by the screen: go through Reversal (src/services/flows/reversal.h)"),
]


def offences(root):
    """Per rule, per file under src/: the line numbers that break it."""
    found = {name: {} for name, _, _ in RULES}
    src = os.path.join(root, "src")
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            with open(path, encoding="utf-8", errors="replace") as f:
                lines = code_lines(f.read())
            for number, line in enumerate(lines, 1):
                for rule, test, _ in RULES:
                    if test(rel, line):
                        found[rule].setdefault(rel, []).append(number)
    return found


def check(root, allowed_folder=None):
    allowed_folder = allowed_folder or os.path.join(root, ".ci", "money_allowed")
    problems = []
    found = offences(root)
    for rule, _, why in RULES:
        problems.extend(allow_list.problems(found[rule], os.path.join(allowed_folder, rule + ".txt"), root, why))
    return problems


if __name__ == "__main__":
    sys.exit(allow_list.run(check, __doc__))
