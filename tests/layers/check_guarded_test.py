#!/usr/bin/env python3
"""The guarded-await check on small trees of its own: bare awaits fail, guarded and marked pass."""

import os
import subprocess
import sys
import tempfile
import unittest

import check_tree

SCRIPT, check_guarded = check_tree.load("check_guarded")

PAGE = "src/ui/general/pos/pages/menu_page/menu_page.cpp"


def body(*lines):
    return "QCoro::Task<> MenuPage::save()\n{\n" + "".join(f"    {line}\n" for line in lines) + "}\n"


class CheckGuarded(unittest.TestCase):
    def problems(self, files):
        with tempfile.TemporaryDirectory() as root:
            check_tree.write(root, files)
            return check_guarded.check(root)

    def test_guarded_and_marked_awaits_pass(self):
        text = body(
            "auto saving = api.save();",
            "const bool ok = co_await guarded(saving);",
            "auto asking = overlays().show(dialog);",
            "const RouteResult answer = co_await guardedBy(this, asking);",
            "co_return co_await guarded (printing);",
            "co_await printing;  // unguarded: no this after the await; touches nothing of the page",
            "co_await driving;  // unguarded: the guard itself",
            "auto awaiter = printing.operator co_await();",
            "// co_await in a comment is no await",
            '/* nor co_await here */ log("co_await in a text");',
        )
        self.assertEqual(self.problems({PAGE: text, "src/ui/kit/page.h": "// co_await guarded(x)\n"}), [])

    def test_bare_awaits_fail_with_file_line_and_what_to_do(self):
        cases = [
            ("a bare await", "const bool ok = co_await saving;"),
            ("a marker without a reason", "co_await saving;  // unguarded:"),
            ("a marker on another line", "// unguarded: safe\nco_await saving;"),
            ("a second await on a guarded line", "co_await guarded(a); co_await b;"),
            ("the guard named by something else", "co_await unguardedWait(saving);"),
            ("after a digit separator", "const int day = 86'400;\nco_await saving;"),
            ("after an unclosed quote", "char c = 'x;\nco_await saving;"),
            ("a header", None),
        ]
        for name, line in cases:
            with self.subTest(name):
                if line is None:
                    rel, text = "src/ui/shared_widgets/keypad.h", "inline QCoro::Task<> f()\n{\n    co_await g;\n}\n"
                    where = 3
                else:
                    rel, text = PAGE, body("auto saving = api.save();", *line.split("\n"))
                    where = text.split("\n").index("    " + line.split("\n")[-1]) + 1
                problems = self.problems({rel: text})
                self.assertEqual(len(problems), 1, problems)
                self.assertTrue(problems[0].startswith(f"{rel}:{where}: "), problems[0])
                self.assertIn("guarded(", problems[0])
                self.assertIn("// unguarded: ", problems[0])

    def test_a_marker_names_one_of_the_reasons(self):
        for reason in check_guarded.REASONS:
            with self.subTest(reason):
                line = f"co_await saving;  // unguarded: {reason}; here is why"
                self.assertEqual(self.problems({PAGE: body("auto saving = api.save();", line)}), [])
        cases = [
            ("a free reason", "co_await saving;  // unguarded: as above"),
            ("a reason that only begins like one", "co_await saving;  // unguarded: not a membership thing"),
            ("a named reason in other words", "co_await saving;  // unguarded: a free function; touches only its arguments"),
            ("a reason named no longer", "co_await timing;  // unguarded: the page's own timer"),
            ("the window in place of a reason", "co_await saving;  // unguarded: the window outlives it"),
            ("a reason in another case", "co_await saving;  // unguarded: Not a member"),
            ("a reason run on into its why", "co_await saving;  // unguarded: no this after the await, it returns"),
        ]
        for name, line in cases:
            with self.subTest(name):
                problems = self.problems({PAGE: body("auto saving = api.save();", line)})
                self.assertEqual(len(problems), 1, problems)
                self.assertTrue(problems[0].startswith(f"{PAGE}:4: "), problems[0])
                self.assertIn("names none of the reasons", problems[0])

    def test_not_a_member_must_be_true(self):
        marked = "co_await saving;  // unguarded: not a member; touches only its arguments"
        false_cases = [
            ("a member that touches its object after the await", body(marked, "m_label->setText(text);")),
            ("a member that calls itself after the await", body(marked, "this->refresh();")),
            ("a lambda that holds this", body("auto run = [this]() -> QCoro::Task<> {", "    " + marked,
                                                "    refresh();", "};")),
            ("a lambda that holds all and touches the object", body("auto run = [=]() -> QCoro::Task<> {",
                                                                      "    " + marked, "    m_done = true;", "};")),
        ]
        for name, text in false_cases:
            with self.subTest(name):
                problems = self.problems({PAGE: text})
                self.assertEqual(len(problems), 1, problems)
                self.assertIn('"not a member" is not true here', problems[0])
        true_cases = [
            ("a free function", "QCoro::Task<> save(Data data)\n{\n    " + marked + "\n    data.done();\n}\n"),
            ("a lambda of its own values in a member",
             body("auto run = [data]() -> QCoro::Task<> {", "    " + marked, "    data->x();", "};", "m_run = run;")),
        ]
        for name, text in true_cases:
            with self.subTest(name):
                self.assertEqual(self.problems({PAGE: text}), [])

    def test_the_allow_list_of_unnamed_markers_only_shrinks(self):
        text = body("co_await a;  // unguarded: as above", "co_await b;  // unguarded: as above")
        listed = lambda n: {PAGE: text, ".ci/guarded_allowed.txt": f"# old markers\n{PAGE}: {n}\n"}
        self.assertEqual(self.problems(listed(2)), [])
        over = self.problems(listed(1))
        self.assertEqual(len(over), 1, over)
        self.assertTrue(over[0].startswith(f"{PAGE}:4: "), over)
        stale = self.problems(listed(3))
        self.assertEqual(len(stale), 1, stale)
        self.assertIn("holds 2 unnamed markers now, not 3", stale[0])

    def test_only_the_screens_are_checked(self):
        bare = "QCoro::Task<> f()\n{\n    co_await g;\n}\n"
        self.assertEqual(self.problems({"src/services/flows/sale.cpp": bare, "src/route_config/pos.cpp": bare}), [])

    def test_the_script_exits_nonzero_and_names_the_place(self):
        with tempfile.TemporaryDirectory() as root:
            path = os.path.join(root, PAGE)
            os.makedirs(os.path.dirname(path))
            with open(path, "w", encoding="utf-8") as f:
                f.write(body("co_await saving;"))
            run = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
            self.assertEqual(run.returncode, 1)
            self.assertIn(f"{PAGE}:3: ", run.stdout)
            with open(path, "w", encoding="utf-8") as f:
                f.write(body("co_await guarded(saving);"))
            run = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
            self.assertEqual((run.returncode, run.stdout), (0, ""))


if __name__ == "__main__":
    unittest.main()
