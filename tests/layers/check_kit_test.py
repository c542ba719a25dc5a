#!/usr/bin/env python3
"""The kit check on small trees of its own: each rule finds its offence, leaves alone what is
no offence, and its allow-list lets exactly today's offenders through."""

import os
import tempfile
import unittest

import check_tree

SCRIPT, check_kit = check_tree.load("check_kit")

PAGE = "src/ui/general/pos/pages/pay_page/pay_page.cpp"
TEST = "tests/ui_pay/pay_page_test.cpp"


class CheckKit(unittest.TestCase):
    def problems(self, files, allowed=None):
        with tempfile.TemporaryDirectory() as root:
            check_tree.write(root, files)
            folder = os.path.join(root, ".ci", "kit_allowed")
            os.makedirs(folder)
            for rule, text in (allowed or {}).items():
                with open(os.path.join(folder, rule + ".txt"), "w", encoding="utf-8") as f:
                    f.write(text)
            return check_kit.check(root)

    def test_each_rule_finds_its_offence_with_file_and_line(self):
        cases = [
            ("a one-line scale helper", PAGE, "int px(double v) { return qRound(kit::rf(v)); }", "kit::w"),
            ("a helper over the kit's own scale", PAGE, "inline int lp(double v) { return kit::r(2 * v); }", "kit::w"),
            ("a double helper", "src/ui/shared_widgets/a.h", "static double sx(qreal len) { return kit::wf(len); }",
             "kit::w"),
            ("a helper over two lines", PAGE, "int spx(double v)\n{\n    return std::max(1, qRound(kit::spf(v)));\n}",
             "kit::w"),
            ("a local lambda over the scale", PAGE, "    auto r = [](double v) { return kit::rf(v); };", "kit::w"),
            ("a captured lambda over two lines", PAGE,
             "    const auto scaledW = [&](double len) {\n        return qRound(kit::wf(len));\n    };", "kit::w"),
            ("a colour in an integer", "src/ui/general/tablet_order/widgets/a.h",
             "    quint32 headerButtonColor = 0xFF940719;  // ARGB", "kit colours"),
            ("a six-digit colour in a QRgb", PAGE, "constexpr QRgb kTint{0x204E35};", "kit colours"),
            ("a colour member set from an integer", PAGE, "    m_rowColour = 0xFFEEEEEE;", "kit colours"),
            ("the scaling handed in", PAGE, "int scaled(double v, double (*by)(double)) { return qRound(by(v)); }", "kit::w"),
            ("the foundation's scale called", PAGE, "m_box->setFixedWidth(qRound(ScreenScaling::w(120)));", "kit::w"),
            ("the screen's size past the kit", "src/ui/shared_widgets/a.cpp",
             "const QSizeF screen = ScreenScaling::screenSize();", "kit::screenSize"),
            ("a role text", "src/services/flows/a.cpp", 'if (LocalStorage::posMode() == QLatin1String("handpos")) {}',
             "Role"),
            ("a role text on the left", PAGE, 'const bool pos = QStringLiteral("pos") != mode;', "Role"),
            ("a table-side text", PAGE, 'if (setting.mode == QLatin1String("staffOrder")) return;', "TableSideMode"),
            ("a table-side text compared", PAGE, 'if (m_mode.compare(u"digitalMenu") == 0) return;', "TableSideMode"),
            ("a role told by its first letters", "src/providers/a.cpp",
             'if (LocalStorage::posMode().startsWith(QLatin1String("kio"))) {}', "Role"),
            ("a table-side mode told by its end", PAGE, 'const bool staff = m_mode.endsWith(u"Order");', "TableSideMode"),
            ("a role told by a piece of it", PAGE, 'if (deviceRole.contains(QStringLiteral("tablet"))) {}', "Role"),
        ]
        for name, rel, code, hint in cases:
            with self.subTest(name):
                problems = self.problems({rel: "// one line\n" + code + "\n"})
                self.assertEqual(len(problems), 1, problems)
                self.assertTrue(problems[0].startswith(f"{rel}:2: "), problems[0])
                self.assertIn(hint, problems[0])

    def test_what_is_no_offence(self):
        files = {
            # The kit's own scale and the foundation's scaling.
            "src/ui/kit/scale.cpp": "int r(double v) { return qRound(ScreenScaling::r(v)); }\n",
            "src/utils/screen_scaling.cpp": "double ScreenScaling::w(double v) { return v * widthRatio(); }\n",
            # Core code may read the screen through the foundation.
            "src/services/theme/responsive_utils.cpp": "const QSizeF s = ScreenScaling::primaryScreenSize();\n",
            # Using the scale, and a named length worked out from it.
            PAGE: "int rowHeight() { return kit::h(64); }\nm_box->setFixedWidth(kit::w(120));\n"
                  "int half(int v) { return v / 2; }\n"
                  "auto twice = [](int v) { return 2 * v; };\n"
                  "const quint32 mask = 0xFFFF;\nconst quint64 id = 0x1234567890;\n"
                  "// int px(double v) { return qRound(ScreenScaling::r(v)); }\n"
                  'log(QStringLiteral("mode == \\"staffOrder\\""));\n'
                  # A part of a mode's text matched on what is no mode.
                  'const bool hand = paperSize.toLower().contains(QLatin1String("handpos"));\n',
            # The one place each mode text is read, and a text written, not compared.
            # The kit and the services keep their colours.
            "src/ui/kit/kiosk_colours.h": "inline constexpr QRgb kioskRed = 0xFFE53935;\n",
            "src/services/tablet_order/e_menu_flavor_utils.h": "static constexpr QRgb kPlainHeaderButtonColor = 0xFF940719;\n",
            "src/constants/role.cpp": 'if (mode == QLatin1String("pos")) return Role::Pos;\n',
            "src/models/general/terminal/tablet_order_setting.cpp": 'if (text == QLatin1String("selfOrder")) {}\n',
            "src/ui/general/tablet_order/widgets/modes.cpp": 'return {{QStringLiteral("Staff"), QStringLiteral("staffOrder")}};\n',
            # Fixed waits in the tests are another check's.
            TEST: "QTest::qWait(50);\n",
        }
        self.assertEqual(self.problems(files), [])

    def test_the_allow_list_lets_exactly_its_count_through_and_only_shrinks(self):
        two = {PAGE: "int px(double v) { return kit::r(v); }\nint lp(double v) { return kit::r(2 * v); }\n"}
        self.assertEqual(self.problems(two, {"scale_helper": f"# two left\n{PAGE}: 2\n"}), [])
        over = self.problems(two, {"scale_helper": f"{PAGE}: 1\n"})
        self.assertEqual(len(over), 1, over)
        self.assertTrue(over[0].startswith(f"{PAGE}:2: "), over)
        stale = self.problems(two, {"scale_helper": f"{PAGE}: 3\n"})
        self.assertEqual(len(stale), 1, stale)
        self.assertIn("holds 2 now, not 3", stale[0])
        gone = self.problems({}, {"scale_helper": f"{PAGE}: 1\n"})
        self.assertEqual(len(gone), 1, gone)
        self.assertIn("holds 0 now, not 1", gone[0])


if __name__ == "__main__":
    unittest.main()
