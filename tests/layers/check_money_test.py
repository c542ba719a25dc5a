#!/usr/bin/env python3
"""The money check on small trees of its own: each rule finds its offence, the allow-list lets
exactly today's offenders through and fails once it is more than the tree holds."""

import os
import subprocess
import sys
import tempfile
import unittest

import check_tree

SCRIPT, check_money = check_tree.load("check_money")

PAGE = "src/ui/general/pos/pages/pay_page/pay_page.cpp"
FLOW = "src/services/flows/cash_tender.cpp"


class CheckMoney(unittest.TestCase):
    def problems(self, files, allowed=None):
        with tempfile.TemporaryDirectory() as root:
            check_tree.write(root, files)
            folder = os.path.join(root, ".ci", "money_allowed")
            os.makedirs(folder)
            for rule, text in (allowed or {}).items():
                with open(os.path.join(folder, rule + ".txt"), "w", encoding="utf-8") as f:
                    f.write(text)
            return check_money.check(root)

    def test_each_rule_finds_its_offence_with_file_and_line(self):
        cases = [
            ("the screen asks the demo mode", PAGE, "if (LocalStorage::isDemoMode()) return;", "isDemoMode"),
            ("the screen reads the store", PAGE, "const auto data = currentStoreData();", "currentStore"),
            ("cents by hand", "src/services/flows/tender.cpp", "const qint64 c = std::llround(x * 100);", "Cents::fromAmount"),
            ("cents by hand, the other way round", "src/services/a.cpp", "qint64 c = llround(100 * x);", "Cents::fromAmount"),
            ("cents cut by hand", "src/ui/shared_widgets/pad.cpp", "m = qint64(std::floor(a * 100 + 1e-9));", "Cents::fromAmount"),
            ("cents rounded as a real", "src/models/b.cpp", "const double c = std::round(amount * 100.0);", "Cents::fromAmount"),
            ("cents through Qt's rounding", "src/ui/c.cpp", "qint64 c = qRound64(x * 100);", "Cents::fromAmount"),
            ("cents through a device's own rounding", "src/platform/d.cpp", "n = roundDouble(tip * 100);", "Cents::fromAmount"),
            ("a local toCents", "src/ui/shared_widgets/pad.cpp", "qint64 toCents(double v) { return v; }", "Cents::fromAmount"),
            ("surcharge arithmetic", "src/services/orvo/pay.cpp", "double s = base * tips.ccSurchargeValue / 100;",
             "CardSale::surchargeCents"),
            ("a screen voids on the terminal", PAGE, "auto v = PaymentTerminalService::voidCC(t, a, r, n, x);", "Reversal"),
            ("a screen refunds through its terminals", PAGE, "auto r = terminals->refundCC(type, ref, amount);", "Reversal"),
            ("a screen returns a capture", PAGE, "auto r = ops.returnCC(type, number, amount);", "Reversal"),
            ("a screen records a void", PAGE, "auto r = CreditCardService::voidCC(staff, ref);", "Reversal"),
            ("a screen records a refund", PAGE, "auto r = ApiService().ccTransaction().refund(staff, response);", "Reversal"),
            ("a screen refunds a house account", PAGE,
             "list.append(HouseAccountTransaction::refundTransaction(store, c, id, n, x));", "Reversal"),
            ("a screen voids gift cards in the cloud", PAGE, "t.voidCard(storeLookups());", "Reversal"),
            # The other spellings of cents by hand.
            ("cents through Qt's int rounding", "src/ui/d.cpp", "const int c = qRound(amount * 100);", "Cents::fromAmount"),
            ("cents through lround", "src/services/e.cpp", "long c = std::lround(100.0 * x);", "Cents::fromAmount"),
            ("cents by a static cast", "src/services/f.cpp", "auto c = static_cast<qint64>(tip * 100 + 0.5);",
             "Cents::fromAmount"),
            ("cents by a functional cast", "src/ui/g.cpp", "qint64 c = qint64(total * 100);", "Cents::fromAmount"),
            ("cents by a C cast", "src/models/h.cpp", "int c = (int)(amount * 100.0);", "Cents::fromAmount"),
            # The other spellings of "is this the demo".
            ("the screen asks for an order server", PAGE, "if (!hasOrderServer()) return;", "demo"),
            ("the screen asks whether the demo pays", PAGE, "if (CardSale::paysDemoOrder()) {}", "demo"),
            ("the screen asks whether the network may be reached", PAGE, "if (!networkguard::allowed()) {}", "demo"),
            ("the screen holds the demo off for a while", PAGE, "const DemoModePause demo;", "demo"),
            ("the screen runs a demo step itself", PAGE, "orders->setDemoItemQuantity(line, 2);", "demo"),
            ("the screen's own demo question", PAGE, "bool refusedInDemo(const PageContext& context)", "demo"),
            # A surcharge worked out again.
            ("a surcharge by the share helper", "src/ui/general/pos/pages/pay_page/fee.cpp",
             "const qint64 surcharge = Cents::percentOf(base, rate);", "CardSale::surchargeCents"),
            ("a surcharge by its rate", "src/services/orvo/fee.cpp", "double surchargeAmount = subtotal * rate / 100;",
             "CardSale::surchargeCents"),
            # The status as text.
            ("a page compares the status through a local", PAGE, 'if (status == QLatin1String("paid")) {', "orderStatusOf"),
            ("a page compares the status text on the left", PAGE, 'const bool open = u"open" == s;', "orderStatusOf"),
            ("a page compares the record's status", PAGE, "if (order.orderStatus == m_status) keep(order);",
             "orderStatusOf"),
            ("a page's status helper", PAGE, "return o.orderStatus && *o.orderStatus == QLatin1String(s);",
             "orderStatusOf"),
            ("a page matches the status text", PAGE, 'if (o.orderStatus.startsWith(QLatin1String("pa"))) {}',
             "orderStatusOf"),
            # Money sent by a page.
            ("a page voids a payout", PAGE, "auto voiding = PayoutApi().voidPayout(id, staff);", "only a flow"),
            ("a page edits a payout", PAGE, "auto updating = PayoutApi().updatePayout(sent, staff);", "only a flow"),
            ("a page adjusts a tip", PAGE, "auto a = ApiService().ccTransaction().tipAdjust(ref, amount);", "only a flow"),
            ("a page pays through a family it holds", PAGE, "auto p = api.payCardOrderCash(order, amount);", "only a flow"),
            ("a page distributes a tip pool", PAGE, "auto d = m_api->distributeTipPool(pool, shares);", "only a flow"),
            # The demo asked below the screens, away from its holders.
            ("a flow asks the mode", FLOW, "if (LocalStorage::isDemoMode()) {", "ask the holder"),
            ("a flow asks for an order server", "src/services/flows/order_completion.cpp",
             "if (!hasOrderServer()) co_return Result{};", "ask the holder"),
            ("a card flow asks whether the demo pays", "src/services/flows/handheld_card.cpp",
             "if (CardSale::paysDemoOrder()) {", "ask the holder"),
            ("the display's card asks it", "src/services/customer_display/display_card_charge.cpp",
             "if (CardSale::paysDemoOrder()) co_return demoApproval();", "ask the holder"),
            ("a service asks the network gate", "src/services/print_service/print_service.cpp",
             "if (!networkguard::allowed()) co_return;", "ask the holder"),
            ("a notifier runs the demo's step", "src/providers/reservations.cpp", "holder->demoSendAll();",
             "ask the holder"),
            ("a flow holds the demo off", FLOW, "const DemoModePause pause;", "ask the holder"),
            ("the program's shell asks it", "src/app/body.cpp", "if (LocalStorage::isDemoMode()) return;",
             "ask the holder"),
            ("a role's routes ask it", "src/route_config/kiosk_config/kiosk.cpp", "if (!hasOrderServer()) return;",
             "ask the holder"),
        ]
        for name, rel, line, hint in cases:
            with self.subTest(name):
                problems = self.problems({rel: "// one line\n" + line + "\n"})
                self.assertEqual(len(problems), 1, problems)
                self.assertTrue(problems[0].startswith(f"{rel}:2: "), problems[0])
                self.assertIn(hint, problems[0])

    def test_what_is_no_offence(self):
        files = {
            "src/extensions/cents.cpp": "return std::llround(amount * 100 + 0.000000001);\n",
            "src/services/flows/card_sale.cpp": "x = tips->ccSurchargeValue;\n",
            "src/models/general/setting/tips_setting.cpp": "percentOf(b, ccSurchargeValue);\n",
            PAGE: "// llround(x * 100) in a comment\nlog(\"isDemoMode() and ccSurchargeValue\");\n"
                  "const qint64 c = std::llround(x * 1000);\nconst double p = llround(rate) / 100.0;\n"
                  "const double q = std::floor(x) * 100;\nconst double r = MathUtils::roundToPrecision(x * 100);\n"
                  "auto v = holder->voidRecord(record);\nauto r = Reversal().refundCard(ops, type, ref, c, staff);\n"
                  "run([this] { return voidTransaction(record); });\n"
                  "auto v = reversal.voidCard(card, staff, id, Reversal::ownTerminalVoid(card));\n"
                  # Lengths, a cents value shown, an order's type, the status asked as a type, reads.
                  "done.height = qRound(kit::hf(100));\nconst int w = int(kit::w(100));\n"
                  "double surcharge() const { return double(m_surchargeCents) / 100; }\n"
                  'const bool deposit = order.orderType == QLatin1String("open");\n'
                  "if (orderStatusOf(order) == OrderStatus::Paid) {}\nauto list = PayoutApi().payouts(date);\n"
                  "auto o = ApiService().order().getOrderById(id);\nif (order.isPaid()) pay();\n",
            "src/services/flows/reversal.cpp": "auto r = ops->refundCC(type, reference, amount);\n",
            "src/providers/cc_transaction.cpp": "return PaymentTerminalService::refundCC(type, reference, amount);\n",
        }
        self.assertEqual(self.problems(files), [])
        # Below the screens the demo question is the other rule's: a listed holder may ask it.
        holder = {"src/services/flows/orders.cpp": "if (LocalStorage::isDemoMode()) return;\n"}
        self.assertEqual(self.problems(holder, {"demo_question": "src/services/flows/orders.cpp: 1\n"}), [])

    def test_below_the_screens_only_the_listed_holders_ask_the_demo(self):
        # What is no demo question there: the store read, the card's own answer, a comment.
        quiet = {
            FLOW: "const auto data = currentStoreData();\nif (sale->takesCardOnTheOrder()) {}\n"
                  "if (held->workedOutHere()) {}\n// the demo order: isDemoMode() in a comment\n",
            "src/services/orvo/printer_service.cpp": "const StoreSnapshotPtr store = currentStoreSnapshot();\n",
        }
        self.assertEqual(self.problems(quiet), [])
        # A screen's question is counted once, by the screens' rule.
        screen = self.problems({PAGE: "if (!hasOrderServer()) return;\n"})
        self.assertEqual(len(screen), 1, screen)
        self.assertIn("let a flow, a notifier or the held order decide", screen[0])
        # The holders on the list ask it as often as listed, and the list shrinks with them.
        holder = {"src/providers/taking_order_demo.cpp": "if (!hasOrderServer()) a();\nauto o = createDemoOrder();\n"}
        self.assertEqual(self.problems(holder, {"demo_question": "src/providers/taking_order_demo.cpp: 2\n"}), [])
        stale = self.problems(holder, {"demo_question": "src/providers/taking_order_demo.cpp: 3\n"})
        self.assertEqual(len(stale), 1, stale)
        self.assertIn("lower the count", stale[0])

    def test_the_allow_list_holds_exactly_what_the_tree_holds(self):
        two = {PAGE: "if (isDemoMode()) a();\nif (isDemoMode()) b();\n"}
        self.assertEqual(self.problems(two, {"demo_mode": f"# today's\n{PAGE}: 2\n"}), [])
        more = self.problems(two, {"demo_mode": f"{PAGE}: 1\n"})
        self.assertEqual(len(more), 1, more)
        self.assertTrue(more[0].startswith(f"{PAGE}:2: "), more)
        stale = self.problems(two, {"demo_mode": f"{PAGE}: 3\n"})
        self.assertEqual(len(stale), 1, stale)
        self.assertIn("lower the count", stale[0])
        gone = self.problems({}, {"surcharge": "src/services/orvo/pay.cpp: 1\n"})
        self.assertEqual(len(gone), 1, gone)
        self.assertIn("holds 0 now", gone[0])

    def test_the_script_exits_nonzero_and_names_the_place(self):
        with tempfile.TemporaryDirectory() as root:
            path = os.path.join(root, PAGE)
            os.makedirs(os.path.dirname(path))
            with open(path, "w", encoding="utf-8") as f:
                f.write("qint64 c = std::llround(v * 100);\n")
            run = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
            self.assertEqual(run.returncode, 1)
            self.assertIn(f"{PAGE}:1: ", run.stdout)
            with open(path, "w", encoding="utf-8") as f:
                f.write("qint64 c = Cents::fromAmount(v);\n")
            run = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stdout)


if __name__ == "__main__":
    unittest.main()
