#!/usr/bin/env python3
"""Checks that includes under src/ follow the layers and that the core library stays free of Widgets.
The layers are drawn for a newcomer in docs/architecture.md.

Layers, from the bottom up (an include may point down or sideways, never up):
  0 foundation   src/constants, src/extensions, src/utils, src/hooks, src/platform, src/tillprint,
                 src/flavor.h
  1 records      src/models
  2 storage      src/local_storage
  3 http         src/services/http
  4 services     src/services/* (other than http), src/receipt_generator and the method-channel
                 front ends: they work on values and on ports their callers fill
  5 providers    src/providers: the window's state holders, which call the services
  6 ui           src/ui, src/route_config, src/main.cpp, src/app

Inside the ui layer the order is, lowest first (a file includes its own step's files and lower
ones only):
  ui/kit < ui/shell < ui/shared_widgets < ui/shared_pages < a role's widgets < a role's pages
  < route_config < the program's entry (src/main.cpp and src/app)
A role's widgets are src/ui/general/<role>/widgets/, its pages src/ui/general/<role>/pages/<page>/
(or a single file pages/<page>.h/.cpp). A page never includes another page's files, and a role
never includes another role's files: what two pages use lives in the role's widgets/ or, free of
any role, in ui/shared_widgets/.

Folders of one layer (or of one ui step) include each other in one direction only: a cycle of
includes between folders fails, unless it is one of ALLOWED_CYCLES. That list may only shrink:
a listed cycle that is gone or smaller fails too, so that the list is kept exact. A folder's own
files and each folder inside it are separate nodes, so a folder including its subfolder and back
is a cycle too.

An include from the services up to the providers that was there before the check knew the
direction is listed in ALLOWED_UPWARD; that list, too, may only shrink.

Files of korvessa_core (everything but the ui layer) include no header of the QtWidgets module
(nor the print dialogs of QtPrintSupport): Qt6::PrintSupport puts Widgets on the core's include
path, so the compiler does not catch it.

Usage: python3 .ci/check_layers.py [--root CHECKOUT] [--qt-include QT_HEADERS_DIR] [--no-allowed]
Prints one line per problem and exits 1 when there is any.
"""

import argparse
import glob
import os
import re
import sys

LAYER_NAMES = ["foundation", "records", "storage", "http", "services", "providers", "ui"]

FOUNDATION = {"constants", "extensions", "utils", "hooks", "platform", "tillprint", "flavor.h", "build_settings.h"}
SERVICES = {"services", "receipt_generator", "payvanta", "codepay", "sunmi", "sunmi_sierra", "sunmi_card_reader"}
PROVIDERS = {"providers"}
UI = {"ui", "route_config", "main.cpp", "app"}

# Used when no Qt headers are installed where we look.
FALLBACK_WIDGETS = {
    "QAbstractButton", "QAbstractItemView", "QAbstractScrollArea", "QAbstractSlider", "QAbstractSpinBox",
    "QApplication", "QBoxLayout", "QButtonGroup", "QCheckBox", "QComboBox", "QDialog", "QDialogButtonBox",
    "QFileDialog", "QFormLayout", "QFrame", "QGraphicsView", "QGraphicsScene", "QGridLayout", "QGroupBox",
    "QHBoxLayout", "QHeaderView", "QLabel", "QLayout", "QLineEdit", "QListView", "QListWidget",
    "QMainWindow", "QMenu", "QMessageBox", "QProgressBar", "QPushButton", "QRadioButton", "QScrollArea",
    "QScrollBar", "QSizePolicy", "QSlider", "QSpacerItem", "QSpinBox", "QSplitter", "QStackedLayout",
    "QStackedWidget", "QStyle", "QStyleOption", "QTabWidget", "QTableView", "QTableWidget", "QTextEdit",
    "QPlainTextEdit", "QToolButton", "QTreeView", "QTreeWidget", "QVBoxLayout", "QWidget", "QtWidgets",
    "QtWidgetsDepends", "QScroller", "QGraphicsEffect", "QGraphicsOpacityEffect", "QColorDialog",
    "QInputDialog", "QToolTip", "QSystemTrayIcon", "QCompleter", "QDockWidget", "QStatusBar", "QToolBar",
}
PRINT_DIALOGS = {"QAbstractPrintDialog", "QPageSetupDialog", "QPrintDialog", "QPrintPreviewDialog",
                 "QPrintPreviewWidget"}
# Modules the core links: a name they also provide (QAction, QFileSystemModel ...) is theirs.
CORE_MODULES = ["QtCore", "QtGui", "QtNetwork", "QtWebSockets", "QtPrintSupport", "QtMultimedia"]

UI_LAYER = LAYER_NAMES.index("ui")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(rel):
    """The layer of a path relative to src/, or None for a folder without one."""
    parts = rel.split("/")
    top = parts[0]
    if top in FOUNDATION:
        return 0
    if top == "models":
        return 1
    if top == "local_storage":
        return 2
    if top == "services" and len(parts) > 1 and parts[1] == "http":
        return 3
    if top in SERVICES:
        return 4
    if top in PROVIDERS:
        return 5
    if top in UI:
        return UI_LAYER
    return None


UI_STEPS = ["ui/kit", "ui/shell", "ui/shared_widgets", "ui/shared_pages", "role widgets", "role pages",
            "route_config", "entry"]

# Cycles between folders that were there before the check knew cycles. Each is the whole set of
# folders that reach each other; take a cycle off (or write its smaller set) once it is broken.
ALLOWED_CYCLES = [
    {"models/general/floor_section", "models/general/menu", "models/general/order", "models/orvo",
     "models/orvo/data", "models/temporary"},
    {"services/cloud", "services/device", "services/orvo", "services/print_service"},
    {"models/general/printer", "models/general/receipt"},
    {"tillprint/buffer", "tillprint/builder", "tillprint/network_printer"},
    # Seen once a folder and its subfolders were told apart; it needs more than a header move.
    # The request families' folder aggregates the families that build on it.
    {"services/http/api_service", "services/http/api_service/card_order_api",
     "services/http/api_service/cardconnect_terminal_api", "services/http/api_service/cc_transaction_api",
     "services/http/api_service/combo_detail_api", "services/http/api_service/credit_card_api",
     "services/http/api_service/data_api", "services/http/api_service/detail_history_api",
     "services/http/api_service/floor_plan_api", "services/http/api_service/log_api",
     "services/http/api_service/modifier_api", "services/http/api_service/notification_api",
     "services/http/api_service/order_api", "services/http/api_service/order_detail_api",
     "services/http/api_service/order_payment_api", "services/http/api_service/party_api",
     "services/http/api_service/payout_api", "services/http/api_service/printer_api",
     "services/http/api_service/promotion_api", "services/http/api_service/report_api",
     "services/http/api_service/staff_api"},
]

# Includes from the services up to the providers still to be turned into ports, as
# "src/<file> -> <include>". None is left: the services take ports from their callers.
ALLOWED_UPWARD = set()


class UiPlace:
    """Where a ui-layer file stands: its step, and its role and page where it has them."""

    def __init__(self, step, role=None, page=None):
        self.step, self.role, self.page = step, role, page

    def name(self):
        if self.page:
            return f"page {self.role}/{self.page}"
        if self.role:
            return f"{self.role} widgets"
        return UI_STEPS[self.step]


def ui_place(rel):
    """The place of a ui-layer file (relative to src/), or None for a file outside the order."""
    parts = rel.split("/")
    if rel == "main.cpp" or parts[0] == "app":
        return UiPlace(7)
    if parts[0] == "route_config":
        return UiPlace(6)
    if parts[0] != "ui" or len(parts) < 3:
        return None
    simple = {"kit": 0, "shell": 1, "shared_widgets": 2, "shared_pages": 3}
    if parts[1] in simple:
        return UiPlace(simple[parts[1]])
    if parts[1] == "general" and len(parts) >= 5:
        role = parts[2]
        if parts[3] == "widgets":
            return UiPlace(4, role)
        if parts[3] == "pages":
            return UiPlace(5, role, os.path.splitext(parts[4])[0])
    return None


def ui_problem(own, other):
    """Why an include from one ui place to another is refused, or None when it is allowed."""
    if own.role and other.role and own.role != other.role:
        return f"{own.name()} -> {other.name()}: a role includes another role's files"
    if own.page and other.page and own.page != other.page:
        return (f"{own.name()} -> {other.name()}: a page includes another page's files "
                f"(move what both use to the role's widgets/ or to ui/shared_widgets/)")
    if other.step > own.step:
        return f"{own.name()} -> {other.name()} points up inside ui"
    return None


def folder_group(rel):
    """The layer (or ui step) whose folders are checked for cycles: files of one group only meet."""
    layer = layer_of(rel)
    if layer != UI_LAYER:
        return LAYER_NAMES[layer]
    place = ui_place(rel)
    return None if place is None else UI_STEPS[place.step]


def strong_parts(edges):
    """The sets of two or more folders that reach each other (Tarjan's algorithm, iterative)."""
    index, low, on_stack, stack, parts = {}, {}, set(), [], []
    counter = 0
    for start in sorted(edges):
        if start in index:
            continue
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, ())))))
                elif child in on_stack:
                    low[node] = min(low[node], index[child])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                part = set()
                while True:
                    top = stack.pop()
                    on_stack.discard(top)
                    part.add(top)
                    if top == node:
                        break
                if len(part) > 1:
                    parts.append(part)
    return parts


def one_cycle(part, edges):
    """A shortest way round from the part's first folder back to it, as a list of folders."""
    first = min(part)
    paths = {first: [first]}
    queue = [first]
    while queue:
        node = queue.pop(0)
        for child in sorted(edges.get(node, ())):
            if child not in part:
                continue
            if child == first:
                return paths[node] + [first]
            if child not in paths:
                paths[child] = paths[node] + [child]
                queue.append(child)
    return [first]


def cycle_problems(edges, examples, allowed):
    """Problems from the folder graph: cycles not on the allowed list, and listed cycles now gone."""
    problems = []
    parts = strong_parts(edges)
    allowed = [set(a) for a in allowed]
    for part in sorted(parts, key=min):
        if part in allowed:
            continue
        larger = [a for a in allowed if part < a]
        if larger:
            problems.append(f"allowed cycle {{{', '.join(sorted(larger[0]))}}} has shrunk to "
                            f"{{{', '.join(sorted(part))}}}: write the smaller set in ALLOWED_CYCLES")
            continue
        way = one_cycle(part, edges)
        steps = "; ".join(examples[(a, b)] for a, b in zip(way, way[1:]))
        problems.append(f"include cycle between folders {' -> '.join(way)} ({steps}); "
                        f"folders in the cycle: {', '.join(sorted(part))}")
    for a in allowed:
        # A listed set that grew is reported above as a new cycle.
        if a not in parts and not any(p < a or a < p for p in parts):
            problems.append(f"allowed cycle {{{', '.join(sorted(a))}}} no longer exists: "
                            f"take it off ALLOWED_CYCLES")
    return problems


def find_qt_headers(explicit):
    if explicit:
        return explicit if os.path.isdir(os.path.join(explicit, "QtWidgets")) else None
    for pattern in ("/usr/include/*/qt6", "/usr/include/qt6", "/usr/local/include/qt6", "/opt/qt6/include"):
        for d in sorted(glob.glob(pattern)):
            if os.path.isdir(os.path.join(d, "QtWidgets")):
                return d
    return None


def widget_headers(qt_dir):
    """Bare header names that only the Widgets module provides, and the module-qualified ones."""
    names = set(FALLBACK_WIDGETS)
    if qt_dir:
        names = set(os.listdir(os.path.join(qt_dir, "QtWidgets")))
        for module in CORE_MODULES:
            d = os.path.join(qt_dir, module)
            if os.path.isdir(d):
                names -= set(os.listdir(d))
        names.add("QtWidgets")
    names |= PRINT_DIALOGS
    names |= {n.lower() + ".h" for n in PRINT_DIALOGS}
    return names


def is_widgets_include(target, widget_names):
    if target == "QtWidgets" or target.startswith("QtWidgets/"):
        return True
    if target.startswith("QtPrintSupport/"):
        name = target.split("/", 1)[1]
        return name in PRINT_DIALOGS or name in {n.lower() + ".h" for n in PRINT_DIALOGS}
    return "/" not in target and target in widget_names


def resolve(src_root, including_dir, target):
    """The project file an include names, relative to src/, or None for an outside header."""
    for base in (src_root, including_dir):
        path = os.path.normpath(os.path.join(base, target))
        if os.path.isfile(path):
            rel = os.path.relpath(path, src_root).replace(os.sep, "/")
            if not rel.startswith("../"):
                return rel
    return None


def check(root, qt_dir=None, allowed_cycles=None, allowed_upward=None):
    """The problems of the tree under root/src, one text per bad include or cycle."""
    src_root = os.path.join(root, "src")
    widget_names = widget_headers(find_qt_headers(qt_dir))
    allowed = ALLOWED_CYCLES if allowed_cycles is None else allowed_cycles
    upward = set(ALLOWED_UPWARD if allowed_upward is None else allowed_upward)
    upward_seen = set()
    problems = []
    edges, examples = {}, {}
    for d, dirs, files in os.walk(src_root):
        dirs.sort()
        for f in sorted(files):
            if not f.endswith((".h", ".hpp", ".cpp")):
                continue
            path = os.path.join(d, f)
            rel = os.path.relpath(path, src_root).replace(os.sep, "/")
            own = layer_of(rel)
            if own is None:
                problems.append(f"src/{rel}: the folder src/{rel.split('/')[0]} has no layer")
                continue
            own_place = ui_place(rel) if own == UI_LAYER else None
            if own == UI_LAYER and own_place is None:
                problems.append(f"src/{rel}: has no place in the ui order")
                continue
            with open(path, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = m.group(2).strip()
                    where = f"src/{rel}:{number}"
                    if own < UI_LAYER and is_widgets_include(target, widget_names):
                        problems.append(f"{where}: includes {target}: a Widgets header in korvessa_core "
                                        f"({LAYER_NAMES[own]})")
                        continue
                    found = resolve(src_root, d, target)
                    if found is None:
                        continue
                    other = layer_of(found)
                    if other is None:
                        problems.append(f"{where}: includes {target}: src/{found.split('/')[0]} has no layer")
                        continue
                    if other > own:
                        listed = f"src/{rel} -> {target}"
                        if listed in upward:
                            upward_seen.add(listed)
                            continue
                        problems.append(f"{where}: includes {target}: {LAYER_NAMES[own]} -> {LAYER_NAMES[other]} "
                                        f"points up")
                        continue
                    if own == UI_LAYER and other == UI_LAYER:
                        other_place = ui_place(found)
                        if other_place is None:
                            problems.append(f"{where}: includes {target}: src/{found} has no place in the ui order")
                            continue
                        why = ui_problem(own_place, other_place)
                        if why:
                            problems.append(f"{where}: includes {target}: {why}")
                            continue
                    group = folder_group(rel)
                    a, b = os.path.dirname(rel), os.path.dirname(found)
                    if group is not None and group == folder_group(found) and a != b:
                        edges.setdefault(a, set()).add(b)
                        examples.setdefault((a, b), f"{where} includes {target}")
    for listed in sorted(upward - upward_seen):
        problems.append(f"allowed include {listed} no longer exists: take it off ALLOWED_UPWARD")
    return problems + cycle_problems(edges, examples, allowed)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                        help="the checkout (default: the one holding this script)")
    parser.add_argument("--qt-include", help="Qt's header folder (the one holding QtWidgets/)")
    parser.add_argument("--no-allowed", "--no-allowed-cycles", dest="no_allowed", action="store_true",
                        help="allow no listed cycle nor listed upward include (ALLOWED_CYCLES and ALLOWED_UPWARD "
                             "list this checkout's; another tree has its own)")
    args = parser.parse_args(argv)
    if not os.path.isdir(os.path.join(args.root, "src")):
        print(f"{args.root}: no src folder", file=sys.stderr)
        return 2
    problems = check(args.root, args.qt_include, *(([], []) if args.no_allowed else (None, None)))
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
