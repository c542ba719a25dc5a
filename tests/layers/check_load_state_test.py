#!/usr/bin/env python3
"""The load-state check on small trees of its own: an own spinner or a mask over a load is found
with its place, the kit and the shell are not, and the allow-list lets exactly today's offenders
through and fails once it is more than the tree holds."""

import os
import subprocess
import sys
import tempfile
import unittest

import check_tree

SCRIPT, check_load_state = check_tree.load("check_load_state")

PAGE = "src/ui/general/pos/pages/list_page/list_page.cpp"


class CheckLoadState(unittest.TestCase):
    def problems(self, files, allowed=None):
        with tempfile.TemporaryDirectory() as root:
            check_tree.write(root, files)
            if allowed is not None:
                os.makedirs(os.path.join(root, ".ci"), exist_ok=True)
                with open(os.path.join(root, ".ci", "load_state_allowed.txt"), "w", encoding="utf-8") as f:
                    f.write(allowed)
            return check_load_state.check(root)

    def test_each_offence_is_found_with_file_and_line(self):
        cases = [
            ("an own spinner", "m_spinner = new Spinner(this, r(48));", "spinner of the page's own"),
            ("an own spinner in a page with the load state", "LoadState* s; auto* x = new Spinner{this};",
             "spinner of the page's own"),
            ("a spinner from a helper", "kiosklook::centredSpinner(loading);", "spinner of the page's own"),
            ("a mask over the load", "overlays().showLoading({std::nullopt, LoadingMask::Black});", "loading mask"),
            ("the facade's mask", "LoadingWidget::showLoading();", "loading mask"),
        ]
        for name, line, hint in cases:
            with self.subTest(name):
                problems = self.problems({PAGE: "// one line\n" + line + "\n"})
                self.assertEqual(len(problems), 1, problems)
                self.assertTrue(problems[0].startswith(f"{PAGE}:2: "), problems[0])
                self.assertIn(hint, problems[0])

    def test_what_is_no_offence(self):
        files = {
            "src/ui/kit/load_state.cpp": "m_spinner = new Spinner(m_busyView);\n",
            "src/ui/shell/overlay_host.cpp": "m_spinner = new Spinner(m_panel);\nvoid OverlayHost::showLoading(x) {}\n",
            "src/ui/shared_widgets/loading_widget.cpp": "if (auto* h = host()) h->showLoading(r);\n",
            "src/services/orvo/x.cpp": "feedback->showLoading({});\n",
            # A page that shows its load through the load state may mask an action.
            PAGE: "m_load = new LoadState(list, this);\noverlays().showLoading();\nm_load->setSpinnerColor(c);\n"
                  "// new Spinner(this) in a comment\nlog(\"showLoading(\");\n",
        }
        self.assertEqual(self.problems(files), [])

    def test_an_action_is_told_from_a_load(self):
        # A counted action mask and a marked action spinner stand for a running action; in a
        # function named as a load they are a load without its state all the same.
        save = "QCoro::Task<> Form::_save()\n{\n"
        cases = [
            ("an action's mask in a save", save + "    auto busy = overlays().holdBusy({m, LoadingMask::Black});\n}\n", None),
            ("an action's mask in a load", "QCoro::Task<> Page::_loadOrders(bool all)\n{\n"
             "    auto busy = overlays().holdBusy();\n}\n", (3, "a load under the action's mask")),
            ("an action's mask in a reload lambda", "void Page::reload()\n{\n    run([this] {\n"
             "        BusyHold b = LoadingWidget::holdBusy();\n    });\n}\n", (4, "a load under the action's mask")),
            ("a download is no load", "void Page::download_receipt()\n{\n    auto b = overlays().holdBusy();\n}\n", None),
            ("a marked action spinner", save + "    auto* s = new Spinner(row);  // action: the save runs\n}\n", None),
            ("a marker that names nothing", save + "    auto* s = new Spinner(row);  // action:\n}\n",
             (3, "spinner of the page's own")),
            ("a marked spinner in a fetch", "void List::fetchRows()\n{\n    m_s = new Spinner(this);  // action: rows\n}\n",
             (3, "an action spinner in a load")),
            ("the raw mask is still a mask", save + "    overlays().showLoading();\n}\n", (3, "loading mask")),
        ]
        for name, text, expected in cases:
            with self.subTest(name):
                problems = self.problems({PAGE: text})
                if expected is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertEqual(len(problems), 1, problems)
                    self.assertTrue(problems[0].startswith(f"{PAGE}:{expected[0]}: "), problems[0])
                    self.assertIn(expected[1], problems[0])

    def test_the_allow_list_holds_exactly_what_the_tree_holds(self):
        two = {PAGE: "a = new Spinner(this);\noverlays().showLoading();\n"}
        self.assertEqual(self.problems(two, f"# today's\n{PAGE}: 2\n"), [])
        more = self.problems(two, f"{PAGE}: 1\n")
        self.assertEqual(len(more), 1, more)
        self.assertTrue(more[0].startswith(f"{PAGE}:2: "), more)
        stale = self.problems(two, f"{PAGE}: 3\n")
        self.assertEqual(len(stale), 1, stale)
        self.assertIn("lower the count", stale[0])
        gone = self.problems({}, "src/ui/gone.cpp: 1\n")
        self.assertEqual(len(gone), 1, gone)
        self.assertIn("holds 0 now", gone[0])

    def test_the_script_exits_nonzero_and_names_the_place(self):
        with tempfile.TemporaryDirectory() as root:
            path = os.path.join(root, PAGE)
            os.makedirs(os.path.dirname(path))
            with open(path, "w", encoding="utf-8") as f:
                f.write("m_spinner = new Spinner(this);\n")
            run = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
            self.assertEqual(run.returncode, 1)
            self.assertIn(f"{PAGE}:1: ", run.stdout)
            with open(path, "w", encoding="utf-8") as f:
                f.write("m_load = new LoadState(list, this);\n")
            run = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stdout)


if __name__ == "__main__":
    unittest.main()
