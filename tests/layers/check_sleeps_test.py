#!/usr/bin/env python3
"""The fixed-wait check on small trees of its own: each kind of fixed wait in a test is found with
its place, bounded waits and the program's own code are not, and the allow-list lets exactly its
count through, only with a reason, and fails once it is more than the tree holds."""

import os
import subprocess
import sys
import tempfile
import unittest

import check_tree

SCRIPT, check_sleeps = check_tree.load("check_sleeps")

TEST = "tests/ui_pay/pay_page_test.cpp"


class CheckSleeps(unittest.TestCase):
    def problems(self, files, allowed=None):
        with tempfile.TemporaryDirectory() as root:
            check_tree.write(root, files)
            if allowed is not None:
                os.makedirs(os.path.join(root, ".ci"), exist_ok=True)
                with open(os.path.join(root, ".ci", "sleeps_allowed.txt"), "w", encoding="utf-8") as f:
                    f.write(allowed)
            return check_sleeps.check(root)

    def test_each_fixed_wait_is_found_with_file_and_line(self):
        cases = [
            ("a fixed Qt wait", TEST, "QTest::qWait(50);"),
            ("a Qt wait without its namespace", TEST, "qWait (50);"),
            ("a Qt sleep", TEST, "QTest::qSleep(20);"),
            ("a thread sleep", TEST, "std::this_thread::sleep_for(std::chrono::milliseconds(5));"),
            ("a thread sleep until", TEST, "std::this_thread::sleep_until(then);"),
            ("a QThread sleep", "tests/support/fake.cpp", "QThread::msleep(10);"),
            ("a QThread second", TEST, "QThread::sleep(1);"),
            ("a QThread microsecond", TEST, "QThread::usleep(100);"),
            ("a plain usleep", TEST, "usleep(1000);"),
            ("a plain sleep", "tests/support/fake.h", "if (slow) sleep(1);"),
            ("the global sleep", TEST, "::usleep(1000);"),
            ("a nanosleep", TEST, "nanosleep(&spell, nullptr);"),
            # A timer that only marks its fixed delay as gone, then a wait on that mark.
            ("a timer that sets a flag", TEST, "QTimer::singleShot(150, [&] { later = true; });"),
            ("a timer over lines", TEST, "QTimer::singleShot(1'500,\n    [&]() mutable {\n        ++ticks;\n    });"),
            ("a timer of chrono time", TEST, "QTimer::singleShot(150ms, this, [&] { done = 1; });"),
            ("a timer that ends a loop", TEST, "QTimer::singleShot(std::chrono::milliseconds(80), &loop, &QEventLoop::quit);"),
            ("a timer that quits a loop", TEST, "QTimer::singleShot(80, [&] { loop.quit(); });"),
            # A bounded wait on a condition that can never come true waits its bound out.
            ("a wait on false", TEST, "testutil::waitUntil([] { return false; }, 100);"),
            ("a Qt wait on false", TEST, "(void)QTest::qWaitFor([&]() { return false; }, 50);"),
            ("a wait on nothing", "tests/support/fake.h", "waitUntil([]() -> bool { return 0; }, 20);"),
        ]
        for name, rel, code in cases:
            with self.subTest(name):
                problems = self.problems({rel: "// one line\n" + code + "\n"})
                self.assertEqual(len(problems), 1, problems)
                self.assertTrue(problems[0].startswith(f"{rel}:2: "), problems[0])
                self.assertIn("fixed wait", problems[0])
                self.assertIn("signal_wait.h", problems[0])

    def test_what_is_no_offence(self):
        files = {
            # Bounded waits on a condition, a signal or a window.
            TEST: "ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));\nASSERT_TRUE(spy.wait(5000));\n"
                  "ASSERT_TRUE(testutil::waitUntil([&] { return done; }));\n"
                  "EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));\n"
                  # Names that only hold the word, comments and texts.
                  "clock->sleepFor(10);\nauto s = sleepOn(clock, \"retry\", 100);\nfake.sleep_ms = 3;\n"
                  "printer.sleep(); device->sleep(2);\n"
                  "// QTest::qWait(10) would be a guess\n"
                  # Timers that post at once, answer late on a fake's delay, or do work.
                  "QTimer::singleShot(0, [&] { done = true; });\n"
                  "QTimer::singleShot(answer.delayMs, this, act);\n"
                  "QTimer::singleShot(delay, &server, [this] { --due; });\n"
                  "QTimer::singleShot(50, [&] { page->click(); });\n"
                  "QTimer::singleShot(50, &page, &Page::refresh);\n"
                  'log("usleep(1)");\n',
            # A sleep in the program is no test's business here.
            "src/platform/printer/spool.cpp": "QThread::msleep(10);\n",
        }
        self.assertEqual(self.problems(files), [])

    def test_the_allow_list_lets_exactly_its_count_through_with_a_reason(self):
        two = {TEST: "QTest::qWait(1);\nQTest::qWait(2);\n"}
        self.assertEqual(self.problems(two, f"# header\n{TEST}: 2  # the real clock's debounce\n"), [])
        over = self.problems(two, f"{TEST}: 1  # one left\n")
        self.assertEqual(len(over), 1, over)
        self.assertTrue(over[0].startswith(f"{TEST}:2: "), over)
        stale = self.problems(two, f"{TEST}: 3  # three\n")
        self.assertEqual(len(stale), 1, stale)
        self.assertIn("holds 2 fixed waits now, not 3", stale[0])
        gone = self.problems({}, "tests/gone_test.cpp: 1  # gone\n")
        self.assertEqual(len(gone), 1, gone)
        self.assertIn("holds 0 fixed waits now", gone[0])
        bare = self.problems(two, f"# header\n{TEST}: 2\n")
        self.assertEqual(len(bare), 1, bare)
        self.assertTrue(bare[0].startswith(".ci/sleeps_allowed.txt:2: "), bare)
        self.assertIn("gives no reason", bare[0])
        empty = self.problems(two, f"{TEST}: 2  #  \n")
        self.assertEqual(len(empty), 1, empty)
        self.assertIn("gives no reason", empty[0])

    def test_the_script_exits_nonzero_and_names_the_place(self):
        with tempfile.TemporaryDirectory() as root:
            path = os.path.join(root, TEST)
            os.makedirs(os.path.dirname(path))
            with open(path, "w", encoding="utf-8") as f:
                f.write("QTest::qWait(500);\n")
            run = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
            self.assertEqual(run.returncode, 1)
            self.assertIn(f"{TEST}:1: ", run.stdout)
            with open(path, "w", encoding="utf-8") as f:
                f.write("ASSERT_TRUE(testutil::waitUntil([&] { return done; }));\n")
            run = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
            self.assertEqual((run.returncode, run.stdout), (0, ""))


if __name__ == "__main__":
    unittest.main()
