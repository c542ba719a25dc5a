#!/usr/bin/env python3
"""The layer check on small trees of its own: planted faults fail, clean trees pass."""

import importlib.machinery
import types
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".ci", "check_layers.py")
loader = importlib.machinery.SourceFileLoader("check_layers", SCRIPT)
check_layers = types.ModuleType(loader.name)
loader.exec_module(check_layers)

# A tree with one file per layer, each including the layer below.
CLEAN = {
    "src/flavor.h": "#pragma once\n",
    "src/utils/log_service.h": '#pragma once\n#include <QString>\n#include "flavor.h"\n',
    "src/models/order.h": '#pragma once\n#include "utils/log_service.h"\n',
    "src/local_storage/store.cpp": '#include "models/order.h"\n#include <QSettings>\n',
    "src/services/http/client.h": '#pragma once\n#include "local_storage/store.cpp"\n',
    "src/services/orvo/data.cpp": '#include "services/http/client.h"\n#include "data.h"\n',
    "src/services/orvo/data.h": "#pragma once\n",
    "src/providers/state.h": '#pragma once\n#include "services/orvo/data.h"\n',
    "src/ui/page.h": '#pragma once\n#include <QWidget>\n#include <QtWidgets/QLabel>\n#include "providers/state.h"\n',
    "src/route_config/routes.cpp": '#include "ui/page.h"\n',
    "src/main.cpp": '#include <QApplication>\n#include "ui/page.h"\n',
}


def make_tree(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


class CheckLayers(unittest.TestCase):
    def problems(self, extra, qt_dir=None):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, {**CLEAN, **extra})
            return check_layers.check(root, qt_dir)

    def test_a_clean_tree_passes(self):
        self.assertEqual(self.problems({}), [])

    def test_includes_that_point_up_fail_with_file_line_target_and_layers(self):
        cases = [
            ("src/utils/item_names.cpp", '#include "models/order.h"\n', "foundation -> records"),
            ("src/platform/crash.cpp", '// who\n#include "local_storage/store.cpp"\n', "foundation -> storage"),
            ("src/models/names.cpp", '#include "services/orvo/data.h"\n', "records -> services"),
            ("src/local_storage/sp.cpp", '#include "services/http/client.h"\n', "storage -> http"),
            ("src/services/http/log_api.cpp", '  #  include "providers/state.h"\n', "http -> services"),
            ("src/receipt_generator/r.cpp", '#include "ui/page.h"\n', "services -> ui"),
        ]
        for rel, text, layers in cases:
            with self.subTest(rel):
                problems = self.problems({rel: text})
                self.assertEqual(len(problems), 1, problems)
                line = text.count("\n")
                self.assertTrue(problems[0].startswith(f"{rel}:{line}: includes "), problems[0])
                self.assertIn(layers, problems[0])

    def test_an_include_next_to_the_file_is_resolved_too(self):
        problems = self.problems({"src/models/orvo/x.cpp": '#include "../../services/orvo/data.h"\n'})
        self.assertEqual(len(problems), 1, problems)
        self.assertIn("records -> services", problems[0])

    def test_widgets_headers_fail_in_the_core_only(self):
        for target in ["QLabel", "QtWidgets/QDialog", "QtWidgets", "QPrintDialog", "QtPrintSupport/QPrintPreviewDialog"]:
            with self.subTest(target):
                problems = self.problems({"src/services/orvo/screen.cpp": f"#include <{target}>\n"})
                self.assertEqual(len(problems), 1, problems)
                self.assertIn("Widgets", problems[0])
        for target in ["QPrinter", "QPrinterInfo", "QColor", "QImage"]:
            with self.subTest(target):
                self.assertEqual(self.problems({"src/platform/print.cpp": f"#include <{target}>\n"}), [])

    def test_widgets_names_come_from_the_installed_headers(self):
        with tempfile.TemporaryDirectory() as qt:
            # QAction moved to QtGui: a name that a core module also has is not a Widgets header.
            make_tree(qt, {"QtWidgets/QFancyWidget": "", "QtWidgets/QAction": "", "QtGui/QAction": ""})
            self.assertEqual(len(self.problems({"src/utils/a.h": "#include <QFancyWidget>\n"}, qt)), 1)
            self.assertEqual(self.problems({"src/utils/a.h": "#include <QAction>\n"}, qt), [])

    def test_a_folder_without_a_layer_fails(self):
        problems = self.problems({"src/gadgets/g.cpp": '#include "flavor.h"\n'})
        self.assertEqual(problems, ["src/gadgets/g.cpp: the folder src/gadgets has no layer"])

    def test_the_program_exits_1_on_a_fault_and_0_on_a_clean_tree(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, CLEAN)
            clean = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
            self.assertEqual((clean.returncode, clean.stdout), (0, ""))
            make_tree(root, {"src/utils/bad.cpp": '#include "ui/page.h"\n'})
            bad = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
            self.assertEqual(bad.returncode, 1)
            self.assertEqual(bad.stdout.splitlines(),
                             ["src/utils/bad.cpp:1: includes ui/page.h: foundation -> ui points up"])


if __name__ == "__main__":
    unittest.main()
