#!/usr/bin/env python3
"""Checks that includes under src/ follow the layers and that the core library stays free of Widgets.

Layers, from the bottom up (an include may point down or sideways, never up):
  0 foundation   src/constants, src/extensions, src/utils, src/hooks, src/platform, src/tillprint,
                 src/flavor.h
  1 records      src/models
  2 storage      src/local_storage
  3 http         src/services/http
  4 services     src/services/* (other than http), src/providers, src/receipt_generator and the
                 method-channel front ends
  5 ui           src/ui, src/route_config, src/main.cpp

Files of korvessa_core (everything but the ui layer) include no header of the QtWidgets module
(nor the print dialogs of QtPrintSupport): Qt6::PrintSupport puts Widgets on the core's include
path, so the compiler does not catch it.

Usage: python3 .ci/check_layers.py [--root CHECKOUT] [--qt-include QT_HEADERS_DIR]
Prints one line per bad include and exits 1 when there is any.
"""

import argparse
import glob
import os
import re
import sys

LAYER_NAMES = ["foundation", "records", "storage", "http", "services", "ui"]

FOUNDATION = {"constants", "extensions", "utils", "hooks", "platform", "tillprint", "flavor.h", "build_settings.h"}
SERVICES = {"services", "providers", "receipt_generator",
            "payvanta", "codepay", "sunmi", "sunmi_sierra", "sunmi_card_reader"}
UI = {"ui", "route_config", "main.cpp"}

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
    if top in UI:
        return 5
    return None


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


def check(root, qt_dir=None):
    """The problems of the tree under root/src, one text per bad include."""
    src_root = os.path.join(root, "src")
    widget_names = widget_headers(find_qt_headers(qt_dir))
    problems = []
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
            with open(path, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = m.group(2).strip()
                    where = f"src/{rel}:{number}"
                    if own < 5 and is_widgets_include(target, widget_names):
                        problems.append(f"{where}: includes {target}: a Widgets header in korvessa_core "
                                        f"({LAYER_NAMES[own]})")
                        continue
                    found = resolve(src_root, d, target)
                    if found is None:
                        continue
                    other = layer_of(found)
                    if other is None:
                        problems.append(f"{where}: includes {target}: src/{found.split('/')[0]} has no layer")
                    elif other > own:
                        problems.append(f"{where}: includes {target}: {LAYER_NAMES[own]} -> {LAYER_NAMES[other]} "
                                        f"points up")
    return problems


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                        help="the checkout (default: the one holding this script)")
    parser.add_argument("--qt-include", help="Qt's header folder (the one holding QtWidgets/)")
    args = parser.parse_args(argv)
    if not os.path.isdir(os.path.join(args.root, "src")):
        print(f"{args.root}: no src folder", file=sys.stderr)
        return 2
    problems = check(args.root, args.qt_include)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
