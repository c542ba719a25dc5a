#!/usr/bin/env python3
"""The layer check on small trees of its own: planted faults fail, clean trees pass."""

import os
import subprocess
import sys
import tempfile
import unittest

import check_tree

SCRIPT, check_layers = check_tree.load("check_layers")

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
    "src/ui/kit/page.h": '#pragma once\n#include <QWidget>\n#include <QtWidgets/QLabel>\n#include "providers/state.h"\n',
    "src/route_config/routes.cpp": '#include "ui/general/pos/pages/menu_page/menu_page.h"\n',
    "src/main.cpp": '#include <QApplication>\n#include "app/body.h"\n',
    # The ui steps, each including the one below it.
    "src/ui/shell/router.h": '#pragma once\n#include "ui/kit/page.h"\n',
    "src/ui/shared_widgets/keypad.h": '#pragma once\n#include "ui/shell/router.h"\n',
    "src/ui/shared_pages/login_page.h": '#pragma once\n#include "ui/shared_widgets/keypad.h"\n',
    "src/ui/general/pos/widgets/app_bar.h": '#pragma once\n#include "ui/shared_pages/login_page.h"\n',
    "src/ui/general/pos/pages/menu_page/menu_page.h":
        '#pragma once\n#include "ui/general/pos/widgets/app_bar.h"\n#include "widgets/menu_tile.h"\n',
    "src/ui/general/pos/pages/menu_page/widgets/menu_tile.h": '#pragma once\n#include "ui/kit/page.h"\n',
    "src/ui/general/pos/pages/menu_page/dialogs/price_dialog.h":
        '#pragma once\n#include "ui/general/pos/pages/menu_page/widgets/menu_tile.h"\n',
    "src/ui/general/pos/pages/pending_page.h": '#pragma once\n#include "ui/general/pos/widgets/app_bar.h"\n',
    "src/app/body.h": '#pragma once\n#include "route_config/routes.cpp"\n',
}


def make_tree(root, files):
    check_tree.write(root, files)


class CheckLayers(unittest.TestCase):
    def problems(self, extra, qt_dir=None, allowed=(), upward=()):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, {**CLEAN, **extra})
            return check_layers.check(root, qt_dir, list(allowed), set(upward))

    def test_a_clean_tree_passes(self):
        self.assertEqual(self.problems({}), [])

    def test_includes_that_point_up_fail_with_file_line_target_and_layers(self):
        cases = [
            ("src/utils/item_names.cpp", '#include "models/order.h"\n', "foundation -> records"),
            ("src/platform/crash.cpp", '// who\n#include "local_storage/store.cpp"\n', "foundation -> storage"),
            ("src/models/names.cpp", '#include "services/orvo/data.h"\n', "records -> services"),
            ("src/local_storage/sp.cpp", '#include "services/http/client.h"\n', "storage -> http"),
            ("src/services/http/log_api.cpp", '  #  include "providers/state.h"\n', "http -> providers"),
            ("src/services/http/order_api.cpp", '#include "services/orvo/data.h"\n', "http -> services"),
            ("src/receipt_generator/r.cpp", '#include "ui/kit/page.h"\n', "services -> ui"),
            # The services sit below the providers, the flows and the front ends with them.
            ("src/services/flows/sale.cpp", '#include "providers/state.h"\n', "services -> providers"),
            ("src/services/orvo/data.h", '#pragma once\n#include "../../providers/state.h"\n', "services -> providers"),
            ("src/receipt_generator/kinds.cpp", '#include "providers/state.h"\n', "services -> providers"),
            ("src/codepay/pay.cpp", '#include "providers/state.h"\n', "services -> providers"),
            ("src/providers/taking.cpp", '#include "ui/kit/page.h"\n', "providers -> ui"),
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

    def test_includes_that_point_up_inside_ui_fail_with_both_steps(self):
        cases = [
            ("src/ui/kit/overlay.h", '#include "ui/shell/router.h"\n', "ui/kit -> ui/shell points up inside ui"),
            ("src/ui/shell/host.cpp", '#include "ui/shared_widgets/keypad.h"\n',
             "ui/shell -> ui/shared_widgets points up inside ui"),
            ("src/ui/shared_widgets/picker.cpp", '#include "ui/general/pos/widgets/app_bar.h"\n',
             "ui/shared_widgets -> pos widgets points up inside ui"),
            ("src/ui/general/pos/widgets/popup.cpp", '#include "ui/general/pos/pages/menu_page/menu_page.h"\n',
             "pos widgets -> page pos/menu_page points up inside ui"),
            ("src/ui/general/pos/pages/menu_page/menu_page.cpp", '#include "route_config/routes.cpp"\n',
             "page pos/menu_page -> route_config points up inside ui"),
            ("src/route_config/root.cpp", '#include "app/body.h"\n', "route_config -> entry points up inside ui"),
        ]
        for rel, text, why in cases:
            with self.subTest(rel):
                self.assertEqual(self.problems({rel: text}), [f"{rel}:1: includes {text[10:-2]}: {why}"])

    def test_a_page_including_another_pages_files_fails(self):
        cases = [
            ("src/ui/general/pos/pages/pay_page/pay_page.cpp", "ui/general/pos/pages/menu_page/menu_page.h"),
            ("src/ui/general/pos/pages/pay_page/widgets/tender.cpp",
             "ui/general/pos/pages/menu_page/widgets/menu_tile.h"),
            ("src/ui/general/pos/pages/pay_page/pay_page.cpp", "ui/general/pos/pages/pending_page.h"),
        ]
        for rel, target in cases:
            with self.subTest(target):
                problems = self.problems({rel: f'#include "{target}"\n'})
                self.assertEqual(len(problems), 1, problems)
                self.assertTrue(problems[0].startswith(f"{rel}:1: includes {target}: page pos/pay_page -> page pos/"),
                                problems[0])
                self.assertIn("a page includes another page's files", problems[0])

    def test_a_role_including_another_roles_files_fails(self):
        problems = self.problems({
            "src/ui/general/kiosk/widgets/cart.cpp": '#include "ui/general/pos/widgets/app_bar.h"\n'})
        self.assertEqual(problems, ["src/ui/general/kiosk/widgets/cart.cpp:1: includes ui/general/pos/widgets/app_bar.h: "
                                    "kiosk widgets -> pos widgets: a role includes another role's files"])

    def test_a_ui_file_outside_the_steps_fails(self):
        problems = self.problems({"src/ui/general/pos/helpers/h.cpp": '#include "ui/kit/page.h"\n'})
        self.assertEqual(problems, ["src/ui/general/pos/helpers/h.cpp: has no place in the ui order"])

    # Two folders of the records layer that include each other.
    CYCLE = {
        "src/models/menu/item.h": '#pragma once\n#include "models/order/line.h"\n',
        "src/models/order/line.cpp": '#include "models/menu/item.h"\n',
        "src/models/order/line.h": "#pragma once\n",
    }

    def test_a_cycle_between_folders_of_one_layer_fails_and_names_its_way_round(self):
        cases = [
            ("records", self.CYCLE, "models/menu -> models/order -> models/menu",
             "src/models/menu/item.h:2 includes models/order/line.h; "
             "src/models/order/line.cpp:1 includes models/menu/item.h"),
            ("ui step", {
                "src/ui/shared_widgets/input/keys.h": '#pragma once\n#include "ui/shared_widgets/pickers/date.h"\n',
                "src/ui/shared_widgets/pickers/date.h": '#pragma once\n#include "ui/shared_widgets/input/keys.h"\n',
            }, "ui/shared_widgets/input -> ui/shared_widgets/pickers -> ui/shared_widgets/input",
             "src/ui/shared_widgets/input/keys.h:2 includes ui/shared_widgets/pickers/date.h; "
             "src/ui/shared_widgets/pickers/date.h:2 includes ui/shared_widgets/input/keys.h"),
        ]
        for name, files, way, steps in cases:
            with self.subTest(name):
                problems = self.problems(files)
                self.assertEqual(len(problems), 1, problems)
                self.assertTrue(problems[0].startswith(f"include cycle between folders {way} ({steps})"), problems[0])

    def test_a_folder_and_its_subfolder_are_apart_one_way_and_a_cycle_both_ways(self):
        down = {"src/models/menu/item.h": '#pragma once\n#include "models/menu/codecs/item_codec.h"\n',
                "src/models/menu/codecs/item_codec.h": "#pragma once\n"}
        self.assertEqual(self.problems(down), [])
        back = {**down, "src/models/menu/codecs/item_codec.cpp": '#include "models/menu/item.h"\n'}
        problems = self.problems(back)
        self.assertEqual(len(problems), 1, problems)
        self.assertTrue(problems[0].startswith(
            "include cycle between folders models/menu -> models/menu/codecs -> models/menu "
            "(src/models/menu/item.h:2 includes models/menu/codecs/item_codec.h; "
            "src/models/menu/codecs/item_codec.cpp:1 includes models/menu/item.h)"), problems[0])
        # Nor does a subfolder of another layer meet its parent: that include points up or down.
        self.assertEqual(self.problems({"src/services/http/client/c.h": '#pragma once\n#include "services/orvo/data.h"\n'}),
                         ["src/services/http/client/c.h:2: includes services/orvo/data.h: http -> services points up"])

    def test_an_allowed_cycle_passes_and_a_listed_cycle_must_still_be_there_as_listed(self):
        cycle = {"models/menu", "models/order"}
        self.assertEqual(self.problems(self.CYCLE, allowed=[cycle]), [])
        self.assertEqual(self.problems({}, allowed=[cycle]),
                         ["allowed cycle {models/menu, models/order} no longer exists: take it off ALLOWED_CYCLES"])
        wider = cycle | {"models/tax"}
        self.assertEqual(self.problems(self.CYCLE, allowed=[wider]),
                         ["allowed cycle {models/menu, models/order, models/tax} has shrunk to "
                          "{models/menu, models/order}: write the smaller set in ALLOWED_CYCLES"])
        # A listed parent and child that no longer include each other back.
        nest = {"models/menu", "models/menu/codecs", "models/order"}
        self.assertEqual(self.problems({**self.CYCLE, "src/models/menu/codecs/item_codec.h": "#pragma once\n",
                                        "src/models/menu/item.cpp": '#include "models/menu/codecs/item_codec.h"\n'},
                                       allowed=[nest]),
                         ["allowed cycle {models/menu, models/menu/codecs, models/order} has shrunk to "
                          "{models/menu, models/order}: write the smaller set in ALLOWED_CYCLES"])
        # A cycle that grew past its listed set is a new cycle.
        grown = {**self.CYCLE, "src/models/order/line.h": '#pragma once\n#include "models/tax/rate.h"\n',
                 "src/models/tax/rate.h": '#pragma once\n#include "models/menu/item.h"\n'}
        problems = self.problems(grown, allowed=[cycle])
        self.assertEqual(len(problems), 1, problems)
        self.assertTrue(problems[0].startswith("include cycle between folders "), problems[0])
        self.assertTrue(problems[0].endswith("folders in the cycle: models/menu, models/order, models/tax"), problems[0])

    def test_a_listed_upward_include_passes_only_as_listed_and_must_still_be_there(self):
        listed = "src/services/flows/sale.cpp -> providers/state.h"
        sale = {"src/services/flows/sale.cpp": '#include "providers/state.h"\n'}
        self.assertEqual(self.problems(sale, upward=[listed]), [])
        # Another file, or another include of the same file, is not covered by the entry.
        other = self.problems({**sale, "src/services/flows/void.cpp": '#include "providers/state.h"\n',
                               "src/services/flows/sale.h": '#pragma once\n#include "providers/state.h"\n'},
                              upward=[listed])
        self.assertEqual([p.split(": ")[0] for p in other], ["src/services/flows/sale.h:2", "src/services/flows/void.cpp:1"])
        self.assertEqual(self.problems({}, upward=[listed]),
                         [f"allowed include {listed} no longer exists: take it off ALLOWED_UPWARD"])

    def test_the_program_exits_1_on_a_fault_and_0_on_a_clean_tree(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, CLEAN)
            clean = subprocess.run([sys.executable, SCRIPT, "--root", root, "--no-allowed"], capture_output=True,
                                   text=True)
            self.assertEqual((clean.returncode, clean.stdout), (0, ""))
            make_tree(root, {"src/utils/bad.cpp": '#include "ui/kit/page.h"\n'})
            bad = subprocess.run([sys.executable, SCRIPT, "--root", root, "--no-allowed-cycles"], capture_output=True,
                                   text=True)
            self.assertEqual(bad.returncode, 1)
            self.assertEqual(bad.stdout.splitlines(),
                             ["src/utils/bad.cpp:1: includes ui/kit/page.h: foundation -> ui points up"])


if __name__ == "__main__":
    unittest.main()
