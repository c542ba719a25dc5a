#!/usr/bin/env python3
"""The format check on small trees of its own: a file out of format is found with the line of its
first change, in every folder the check reads; a file in format, and a file outside those folders,
are not. Left out where clang-format is not the version the tree is kept in."""

import os
import shutil
import tempfile
import unittest

import check_tree

SCRIPT, check_format = check_tree.load("check_format")

STYLE = os.path.join(check_tree.CI, "..", ".clang-format")
FORMATTED = "int answer(int value)\n{\n    return value * 2;\n}\n"


@unittest.skipUnless(check_format.clang_format()[1] == check_format.FORMATTED_WITH,
                     "clang-format 14 is not here")
class CheckFormat(unittest.TestCase):
    def problems(self, files):
        with tempfile.TemporaryDirectory() as root:
            shutil.copy(STYLE, os.path.join(root, ".clang-format"))
            check_tree.write(root, files)
            return check_format.check(root)

    def test_a_file_out_of_format_is_found_at_its_first_change(self):
        # (what, path, text, the line of the first change)
        cases = [
            ("a brace on the function's line", "src/a.cpp", "// one\nint f() { return 1; }\nint g(int x)\n{\n    return x;\n}\n", 2),
            ("two spaces of indent", "tests/a_test.cpp", FORMATTED + "int h()\n{\n  return 3;\n}\n", 7),
            ("includes out of order", "bench/a.cpp", '#include "b.h"\n#include "a.h"\n', 1),
            ("a pointer on the name", "src/models/a.h", "#pragma once\nint *p;\n", 2),
        ]
        for name, rel, text, line in cases:
            with self.subTest(name):
                problems = self.problems({rel: text, "src/ok.cpp": FORMATTED})
                self.assertEqual(len(problems), 1, problems)
                self.assertTrue(problems[0].startswith(f"{rel}:{line}: "), problems[0])
                self.assertIn("clang-format", problems[0])

    def test_what_is_no_offence(self):
        self.assertEqual(self.problems({
            "src/ok.cpp": FORMATTED,
            "tests/ok.h": "#pragma once\n\n#include <QString>\n\nint* p = nullptr;\n",
            # Outside the checked folders, and not C++.
            "third/x.cpp": "int f() { return 1; }\n",
            "src/data.json": "{ \"a\":1 }\n",
        }), [])


if __name__ == "__main__":
    unittest.main()
