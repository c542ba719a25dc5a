#!/usr/bin/env python3
"""Checks that money stays in the places made for it.

Rules over src/, each with an allow-list of today's offenders under .ci/money_allowed/:
  demo_mode.txt   the screens (src/ui) never ask which world they are in: no `isDemoMode()`, no
                  `hasOrderServer()`, no call whose name speaks of the demo (`paysDemoOrder`,
                  `refusedInDemo`, ...), no `currentStore` read: a flow, a notifier or the held
                  order decides, the page draws;
  demo_question.txt  below the screens (src/ other than src/ui) the demo is asked, in the same
                  spellings but the store read, only where the holder is chosen and inside the
                  demo's own holders: a flow or service asks the holder it talks to what it does;
  hand_cents.txt  cents are made by the one cents helper (src/extensions/cents.*), never by hand:
                  no `llround(`, `lround(`, `round(`, `floor(`, `qRound(`, `qRound64(` or
                  `roundDouble(` of a product with 100, no integer cast of one, no local `toCents`;
  surcharge.txt   the card surcharge is worked out once (the card sale, over the tips setting
                  that owns its fields): no `ccSurchargeValue` read anywhere else, and no surcharge
                  made with `percentOf` or a rate over 100;
  status_text.txt the screens (src/ui) never compare an order's status as text (a status word such
                  as "paid" in a comparison, or `orderStatus` compared or matched): they ask
                  `orderStatusOf` / `orderPaid` (src/constants/order_status.h);
  money_api.txt   the screens (src/ui) never call an order-server or cloud request that moves
                  money (a payment, payout, tip, refund, void, reload, batch or tip-pool
                  distribution): only the flows (src/services/flows) and the services behind them do;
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

# Every spelling of "is this the demo": the mode itself, whether an order server is there, whether
# the network may be reached (refused only in the demo), any call or type named after the demo.
DEMO_QUESTION = re.compile(r"\bisDemoMode\s*\(|\bhasOrderServer\s*\(|\borderServerToAsk\s*\("
                           r"|\bnetworkguard\s*::\s*allowed\s*\(|\b\w*(?:[Dd]emo|DEMO)\w*\s*\(|\bDemo\w*\s+\w+\s*[;({]")
# A screen reads the store through its holders, never itself.
STORE_READ = re.compile(r"\bcurrentStore\w*")
DEMO_MODE = re.compile(DEMO_QUESTION.pattern + r"|" + STORE_READ.pattern)
ROUNDER = re.compile(r"\b(?:llround|lround|llrint|lrint|round|nearbyint|floor|ceil|trunc|qRound|qRound64|qFloor|qCeil"
                     r"|roundDouble)\s*\(")
INTEGER = r"(?:unsigned\s+)?(?:int|long(?:\s+long)?|short|qint64|qint32|qlonglong|quint64|quint32|int64_t|int32_t|uint64_t|size_t)"
# An integer made of a real: static_cast<qint64>(x * 100), qint64(x * 100), (int)(x * 100).
INTEGER_CAST = re.compile(r"\bstatic_cast\s*<\s*(?:const\s+)?" + INTEGER + r"\s*>\s*\(|(?<![\w:<])" + INTEGER + r"\s*[({]"
                          r"|\(\s*" + INTEGER + r"\s*\)\s*")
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


def _demo_question(rel, line):
    # The screens' question is the demo_mode rule's; reading the store is no question below them.
    return rel.startswith("src/") and not rel.startswith("src/ui/") and bool(DEMO_QUESTION.search(line))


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


def _cast_argument(line, match):
    """What an integer cast converts: the call's argument, or for a C-style cast the rest of the
    expression."""
    if match.group(0).rstrip().endswith(("(", "{")):
        return _argument(line, match.end())
    return re.split(r"[;,]", line[match.end():], maxsplit=1)[0]


def _hand_cents(rel, line):
    if rel.startswith("src/extensions/cents."):
        return False
    if TO_CENTS.search(line):
        return True
    if any(TIMES_100.search(_argument(line, m.end())) for m in ROUNDER.finditer(line)):
        return True
    return any(TIMES_100.search(_cast_argument(line, m)) for m in INTEGER_CAST.finditer(line))


PERCENT_OF = re.compile(r"\bpercentOf\s*\(")
SURCHARGE_WORD = re.compile(r"[Ss]urcharge")
OVER_100 = re.compile(r"/\s*100(?:\.0*)?\b(?!\.\d)")


def _surcharge(rel, line):
    home = ("src/services/flows/card_sale.", "src/models/general/setting/tips_setting.")
    if rel.startswith(home):
        return False
    if SURCHARGE_VALUE.search(line):
        return True
    # A surcharge worked out again: the share helper or a rate over 100 in a surcharge's line.
    if not SURCHARGE_WORD.search(line):
        return False
    return bool(PERCENT_OF.search(line) or (OVER_100.search(line) and re.search(r"[\w)]\s*\*\s*[\w(]", line)))


STATUS_WORDS = ("open", "paid", "closed", "void", "combined", "deposit")
_STATUS_LITERAL = r'(?:QStringLiteral|QLatin1String|QStringView|QString|u)?\(?"(?:%s)"\)?' % "|".join(STATUS_WORDS)
STATUS_COMPARE = re.compile(
    r"(?:==|!=)\s*" + _STATUS_LITERAL + r"|" + _STATUS_LITERAL + r"\s*(?:==|!=)"
    r"|\b(?:compare|startsWith|endsWith|contains|indexOf)\s*\(\s*" + _STATUS_LITERAL)
STATUS_FIELD = re.compile(r"\borderStatus\b\s*(?:==|!=|\.\s*(?:compare|startsWith|endsWith|contains|toLower|"
                          r"toUpper|value_or\s*\([^)]*\)\s*(?:==|!=)))|(?:==|!=)\s*[\w.>()*-]*\borderStatus\b")


# What is compared with a status word but is no status: an order's type ("open" deposit orders).
NOT_A_STATUS = re.compile(r"\b(?:orderType|type)\s*(?:\(\s*\))?\s*$")


def _status_text(rel, raw):
    if not rel.startswith("src/ui/"):
        return False
    code = raw.split("//", 1)[0]
    if STATUS_FIELD.search(code):
        return True
    return any(not NOT_A_STATUS.search(code[:m.start()]) for m in STATUS_COMPARE.finditer(code))


# The requests that move money: payments and tenders, tips, payouts, refunds, voids, reloads,
# batches and tip-pool distributions. A call on a request family (`PayoutApi().`, `api.`,
# `ApiService().order().`) by one of these names.
MONEY_REQUESTS = (r"pay(?!outs\b)\w*|cash|cashTip|capture|returnCapture|returnTransaction|refund\w*|ccRefund|void\w*|"
                  r"tipAdjust\w*|markTipAdjusted|setTips|setCardOrderTips|setCardOrderCashTips|createPayout|updatePayout|"
                  r"sendNewPayout|distributeTipPool|sendDistribution|reload(?:Gift|Card|Member)\w*|topUp\w*|cancelTransaction|"
                  r"batch\w*|doBatch|requestPayment|redeem\w*")
MONEY_API = re.compile(r"(?:\b\w*Api\s*\(\s*\)|\bApiService\s*\(\s*\)\s*\.\s*\w+\s*\(\s*\)|\b\w*[Aa]pi\w*)\s*(?:\.|->)\s*"
                       r"(?:" + MONEY_REQUESTS + r")\s*\(")


def _money_api(rel, line):
    # Money given back is the reversal rule's.
    return rel.startswith("src/ui/") and bool(MONEY_API.search(line)) and not REVERSAL.search(line)


def _reversal(rel, line):
    return rel.startswith("src/ui/") and bool(REVERSAL.search(line))


RULES = [
    ("demo_mode", _demo_mode, "the screen asks whether it is the demo (isDemoMode(), hasOrderServer(), networkguard::allowed(), a demo call or type) or "
                              "reads currentStore: let a flow, a notifier or the held order decide"),
    ("demo_question", _demo_question, "the demo asked outside the screens (isDemoMode(), hasOrderServer(), networkguard::allowed(), "
                                      "a demo call or type) away from where the holder is chosen and the demo's own holders: "
                                      "ask the holder (HeldOrder, the window's CardSale, the data source) what it does"),
    ("hand_cents", _hand_cents, "cents made by hand: use Cents::fromAmount (src/extensions/cents.h)"),
    ("surcharge", _surcharge, "card surcharge arithmetic: use CardSale::surchargeCents"),
    ("reversal", _reversal, "money given back by the screen: go through Reversal (src/services/flows/reversal.h)"),
    ("money_api", _money_api, "the screen sends a request that moves money: only a flow (src/services/flows) may"),
]
# Rules read on the raw line (their offence is in a string literal).
RAW_RULES = [
    ("status_text", _status_text, "the screen compares an order's status as text: ask orderStatusOf / orderPaid "
                                  "(constants/order_status.h)"),
]


def offences(root):
    """Per rule, per file under src/: the line numbers that break it."""
    found = {name: {} for name, _, _ in RULES + RAW_RULES}
    src = os.path.join(root, "src")
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            lines, raw = code_lines(text), text.split("\n")
            for number, line in enumerate(lines, 1):
                for rule, test, _ in RULES:
                    if test(rel, line):
                        found[rule].setdefault(rel, []).append(number)
                # Strings are blanked in the code lines: look at the raw line, but only where code is.
                if line.strip():
                    for rule, test, _ in RAW_RULES:
                        if test(rel, raw[number - 1]):
                            found[rule].setdefault(rel, []).append(number)
    return found


def check(root, allowed_folder=None):
    allowed_folder = allowed_folder or os.path.join(root, ".ci", "money_allowed")
    problems = []
    found = offences(root)
    for rule, _, why in RULES + RAW_RULES:
        problems.extend(allow_list.problems(found[rule], os.path.join(allowed_folder, rule + ".txt"), root, why))
    return problems


if __name__ == "__main__":
    sys.exit(allow_list.run(check, __doc__))
