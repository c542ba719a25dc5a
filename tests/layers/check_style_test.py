#!/usr/bin/env python3
"""The style check on small trees of its own: sheets, colour literals and px sizes in the screens fail."""

import os
import subprocess
import sys
import tempfile
import unittest

import check_tree

SCRIPT, check_style = check_tree.load("check_style")

PAGE = "src/ui/general/pos/pages/menu_page/menu_page.cpp"

CLEAN = """\
#include "ui/kit/palette.h"
// Qt::white and #FFFFFF in a comment, setStyleSheet( too, and QColor(255, 0, 0) and 12px.
/* QColorConstants::Svg::red, "#E0E0E0", Qt::darkGray */
void MenuPage::applyTheme(const AppTheme& theme)
{
    setKind(m_title, "primaryButton");
    setTextSize(m_title, 20, QFont::Bold);
    setTextColour(m_note, kit::grey700);
    m_face = theme.primary.darker(115);
    m_none = QColor();
    m_copy = QColor(m_face);
    m_table->setText(QStringLiteral("Table #%1 of #12").arg(m_number));
    m_hint->setText(QStringLiteral("12 px wide, the expx"));
    m_big = 1'000'000;
    const char* text = R"(no colour here)";
    setAttribute(Qt::WA_TranslucentBackground);
}
"""


class CheckStyle(unittest.TestCase):
    def problems(self, files):
        with tempfile.TemporaryDirectory() as root:
            check_tree.write(root, files)
            return check_style.check(root)

    def test_a_clean_screen_passes(self):
        self.assertEqual(self.problems({PAGE: CLEAN}), [])

    def test_each_kind_of_hit_fails_with_file_line_and_what_to_do(self):
        sheet, colour, px = "setStyleSheet", "colour literal", "px size"
        cases = [
            ("a sheet", 'setStyleSheet(QStringLiteral("#Title{}"));', [sheet]),
            ("a sheet on another widget", "m_title->setStyleSheet (sheet);", [sheet]),
            ("#RGB", 'm_colour = QStringLiteral("#fff");', [colour]),
            ("#RRGGBB", 'const QString c = "border:1px solid #6CBEBF;";', [colour, px]),
            ("#AARRGGBB", 'm_tint = QColor::fromString(u"#80FFFFFF");', [colour]),
            ("QColor of numbers", "p.setBrush(QColor(0, 0, 0, 31));", [colour]),
            ("QColor of a hex number", "p.setPen(QColor(0xDD000000));", [colour]),
            ("QColor of a text", 'm_colour = QColor("red");', [colour]),
            ("QColor of a Qt colour", "m_colour = QColor(Qt::transparent);", [colour]),
            ("a QColor variable of numbers", "const QColor fill(0x3a, 0x24, 0x16);", [colour]),
            ("a QColor made from numbers", "m_colour = QColor::fromRgb(10, 20, 30);", [colour]),
            ("qRgb", "image.fill(qRgb(1, 2, 3));", [colour]),
            ("Qt::white", "icon.iconColor = Qt::white;", [colour]),
            ("Qt::gray", "DashedLine line(2, Qt::gray);", [colour]),
            ("Qt::darkGray", "p.setPen(Qt::darkGray);", [colour]),
            ("Qt::GlobalColor::red", "p.setPen(Qt::GlobalColor::red);", [colour]),
            ("QColorConstants", "p.setPen(QColorConstants::Svg::teal);", [colour]),
            ("a px size", 'm_css = QStringLiteral("font-size:%1px;").arg(size);', [px]),
            ("a built px size", 'm_css = "font-size:" + QString::number(size) + "px;";', [px]),
            ("a raw sheet over lines", 'const char* css = R"(\n  *{ color: #000; font-size: 12px; }\n)";', [colour, px]),
        ]
        for name, line, expected in cases:
            with self.subTest(name):
                text = "void MenuPage::build()\n{\n" + "".join(f"    {part}\n" for part in line.split("\n")) + "}\n"
                problems = self.problems({PAGE: text})
                where = 3 if len(line.split("\n")) == 1 else 4
                self.assertEqual(len(problems), len(expected), problems)
                for problem, what in zip(problems, expected):
                    self.assertTrue(problem.startswith(f"{PAGE}:{where}: "), problem)
                    self.assertIn(what, problem)

    def test_the_kit_may_hold_colours_but_only_the_sheet_sets_one(self):
        literal = 'const QColor grey{0xE0, 0xE0, 0xE0};\nconst QString css = "color: #E0E0E0; width: 10px;";\n'
        sheet = "void f(QWidget* w)\n{\n    w->setStyleSheet(QString());\n}\n"
        files = {
            "src/ui/kit/palette.h": literal + "inline const QColor white = Qt::white;\n",
            "src/ui/kit/style.cpp": literal + sheet,
            "src/ui/shell/role_window.cpp": sheet,
            "src/ui/kit/theme.cpp": sheet,
            "src/services/theme/theme_utils.cpp": literal + sheet,
        }
        problems = self.problems(files)
        self.assertEqual(len(problems), 1, problems)
        self.assertTrue(problems[0].startswith("src/ui/kit/theme.cpp:3: "), problems[0])
        self.assertIn("style.cpp", problems[0])

    def test_every_screen_folder_and_headers_are_checked(self):
        line = "inline const QColor kFill = Qt::black;\n"
        rels = ["src/ui/shell/router.h", "src/ui/shared_widgets/buttons.h", "src/route_config/role_root.cpp",
                "src/app/body.cpp"]
        problems = self.problems({rel: line for rel in rels})
        self.assertEqual(sorted(p.split(": ")[0] for p in problems), sorted(f"{rel}:1" for rel in rels))

    def test_the_script_exits_nonzero_and_names_the_place(self):
        with tempfile.TemporaryDirectory() as root:
            path = os.path.join(root, PAGE)
            os.makedirs(os.path.dirname(path))
            with open(path, "w", encoding="utf-8") as f:
                f.write("void f()\n{\n    p.setPen(Qt::black);\n}\n")
            run = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
            self.assertEqual(run.returncode, 1)
            self.assertIn(f"{PAGE}:3: ", run.stdout)
            with open(path, "w", encoding="utf-8") as f:
                f.write(CLEAN)
            run = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
            self.assertEqual((run.returncode, run.stdout), (0, ""))


if __name__ == "__main__":
    unittest.main()
