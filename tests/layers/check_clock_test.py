#!/usr/bin/env python3
"""The wall-clock check on small trees of its own: a time asserted under a bound is found with its
place, through the names it was kept in; a wait's bound, a time asserted only as at least a
time-out, a manual clock's time and the program's own code are not."""

import os
import subprocess
import sys
import tempfile
import unittest

import check_tree

SCRIPT, check_clock = check_tree.load("check_clock")

TEST = "tests/ui_pay/pay_page_test.cpp"


class CheckClock(unittest.TestCase):
    def problems(self, files):
        with tempfile.TemporaryDirectory() as root:
            check_tree.write(root, files)
            return check_clock.check(root)

    def test_each_time_under_a_bound_is_found_with_file_and_line(self):
        # (what, code, the line the assertion starts on after the file's first line)
        cases = [
            ("elapsed below a bound", "EXPECT_LT(t.elapsed(), 2500);", 2),
            ("elapsed at most", "ASSERT_LE(timer.elapsed(), kLongestMs) << \"held\";", 2),
            ("a bound above the time", "EXPECT_GT(500, clock.elapsed());", 2),
            ("a bound at least the time", "EXPECT_GE(kBound, since.nsecsElapsed());", 2),
            ("a time near a figure", "EXPECT_NEAR(double(t.elapsed()), 100.0, 50.0);", 2),
            ("a comparison in a truth", "EXPECT_TRUE(t.elapsed() < 300);", 2),
            ("a Qt check", "QVERIFY(timer.elapsed() < 300);", 2),
            ("a gap between two times", "EXPECT_LT(started.msecsTo(QDateTime::currentDateTime()), 100);", 2),
            ("a system clock", "EXPECT_LT(std::chrono::steady_clock::now() - begun, 1s);", 2),
            ("the epoch", "EXPECT_LT(QDateTime::currentMSecsSinceEpoch() - at, 100);", 2),
            ("a restarted timer kept in a name", "QElapsedTimer lap;\nconst qint64 wait = lap.restart();\nEXPECT_LT(wait, 480);", 4),
            ("the longest of several",
             "qint64 longest = 0;\nlongest = std::max(longest, tick.elapsed());\nEXPECT_LT(longest, kLongestGapMs);", 4),
            ("a name of a name", "const auto ms = t.elapsed();\nconst auto s = ms / 1000;\nASSERT_EQ(s, 0);", 4),
            ("over lines", "EXPECT_LT(\n    timer.elapsed(),\n    300);", 2),
        ]
        for name, code, line in cases:
            with self.subTest(name):
                problems = self.problems({TEST: "// one line\n" + code + "\n"})
                self.assertEqual(len(problems), 1, problems)
                self.assertTrue(problems[0].startswith(f"{TEST}:{line}: "), problems[0])
                self.assertIn("wall-clock", problems[0])
                self.assertIn("bench/", problems[0])

    def test_what_is_no_offence(self):
        files = {
            TEST: (
                # Bounds on a wait: they only catch a hang.
                "ASSERT_TRUE(testutil::waitUntil([&] { return done; }, 5000));\n"
                "EXPECT_TRUE(testutil::runTask(scan.finishedResults(), 5000));\n"
                "ASSERT_TRUE(spy.wait(kTimeoutMs));\n"
                # A time asserted as at least a time-out: a busy machine only lengthens it.
                "QElapsedTimer clock;\nclock.start();\n"
                "EXPECT_GE(clock.elapsed(), 250) << \"waited\";\n"
                "const qint64 wait = clock.restart();\nEXPECT_GE(wait, 120);\nEXPECT_LE(120, wait);\n"
                # A time only said in a failure's message.
                "ASSERT_TRUE(shown) << \"after \" << clock.elapsed() << \" ms\";\n"
                # A manual clock's time, a timer's settings, a fake's delay, the order things ended.
                "EXPECT_EQ(clock->dueIn(\"idle\"), kIdleMs);\nEXPECT_GE(fake.nowMs(), 5000);\n"
                "EXPECT_EQ(cart->slide()->duration(), kSlideMs);\nEXPECT_EQ(ended[0].index, 0);\n"
                "EXPECT_LT(most, kFrameUs);\n"
                # Texts and comments.
                "// EXPECT_LT(t.elapsed(), 10) would guess\nlog(\"EXPECT_LT(t.elapsed(), 1)\");\n"
                # Restarting something that is no timer.
                "EXPECT_TRUE(service.restart());\n"
            ),
            # The program's own code is no test.
            "src/platform/printer/spool.cpp": "Q_ASSERT(timer.elapsed() < 100);\nEXPECT_LT(t.elapsed(), 1);\n",
        }
        self.assertEqual(self.problems(files), [])

    def test_the_script_exits_nonzero_and_names_the_place(self):
        with tempfile.TemporaryDirectory() as root:
            path = os.path.join(root, TEST)
            os.makedirs(os.path.dirname(path))
            with open(path, "w", encoding="utf-8") as f:
                f.write("EXPECT_LT(t.elapsed(), 500);\n")
            run = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
            self.assertEqual(run.returncode, 1)
            self.assertIn(f"{TEST}:1: ", run.stdout)
            with open(path, "w", encoding="utf-8") as f:
                f.write("EXPECT_GE(t.elapsed(), 500);\n")
            run = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
            self.assertEqual((run.returncode, run.stdout), (0, ""))


if __name__ == "__main__":
    unittest.main()
