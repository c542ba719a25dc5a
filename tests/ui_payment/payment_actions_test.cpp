// The payment page's action column on a counter POS window against the fake order server and a
// fake receipt printer: which buttons show, the guards before each action, and what each action
// sends or prints.
#include "ui_payment/payment_actions_fixture.h"

#include <QStringList>

#include "ui/general/landscape_pos/pages/payment_page/dialog/reservation_dialogs.h"
#include "ui/general/landscape_pos/widgets/overlay_widget.h"
#include "ui/general/landscape_pos/widgets/tip_adjust_dialog.h"
#include "ui/shared_widgets/status_alerts.h"

using namespace paytest;

namespace {

// Compared with the alert's whole message, so a change in wording, even in punctuation, fails the
// guard test that uses it.
const QString kPaidMessage = QStringLiteral("Order already paid. Reopen to continue.");

// Builds one entry for an order's paymentList. The keys in extra are written last, so they add to
// or replace the two base keys: cashPayment(5, {{"reservationId", "r-1"}}) stays a cash payment of
// 5 and also carries a reservation id, which is what makes it a reservation deposit in these
// tests.
QJsonObject cashPayment(double amount, QJsonObject extra = {})
{
    QJsonObject p{{"paymentType", "cash"}, {"paidAmount", amount}};
    for (auto it = extra.begin(); it != extra.end(); ++it) p[it.key()] = it.value();
    return p;
}

}  // namespace

// Adds read-only probes for alerts, the loading overlay and request contents to the shared
// fixture. The parameterized suites below derive from it too, so a change to a helper reaches
// every test here except the plain TEST of combineTarget.
class PaymentActionsFlows : public PaymentActionsTest {
protected:
    // The failure or information alert open now, with its text; empty when none is.
    QString alertText(StatusAlert::Kind kind) const
    {
        // Finished alerts are skipped, since one can still be in the list after it has closed and
        // would otherwise count as open. The first live alert of the wanted kind wins, so tests
        // close their alerts before they provoke another of the same kind.
        for (auto* o : window->overlays().overlays())
            if (auto* a = qobject_cast<StatusAlert*>(o); a && !a->isFinished() && a->kind() == kind)
                return a->message();
        return {};
    }
    bool waitForAlert(StatusAlert::Kind kind, const QString& text) const
    {
        // The whole text must match. Polling is needed because an alert may come up only after the
        // press has returned; a wrong or missing alert ends as a false result once the wait runs
        // out.
        return testutil::waitUntil([&] { return alertText(kind) == text; });
    }
    bool loadingShown() const
    {
        // A missing overlay and a hidden one both count as not shown, so callers can poll this
        // before the overlay has ever been created.
        auto* loading = find<QWidget>(QStringLiteral("LoadingOverlay"));
        return loading && loading->isVisible();
    }
    // The text the order server got for a path: its query and body.
    QString sentTo(const QByteArray& path) const
    {
        // A path that was never requested gives an empty string instead of a null dereference, so
        // a contains() check on it simply fails. The space between target and body also marks
        // where the query ends, which the tax exemption test uses to recognise an empty value.
        const auto* r = requestTo(path);
        return r ? QString::fromUtf8(r->target() + ' ' + r->body) : QString();
    }
};

// ---- which buttons show ----

struct VisibilityCase {
    // Becomes the last part of the generated test name, so it must be unique within the suite and
    // hold only letters, digits and underscores.
    const char* name;
    bool demo;
    QJsonObject extra;  // on top of the open, unpaid order
    int splitOrders;
    // The complete list of button keys in column order. It is compared as a whole, so an extra,
    // missing or moved button fails the case.
    QStringList shown;
};

// Each case changes only the mode, the payments and the size of the split group; the signed-in
// staff is not part of it, because rights are asked when a button is pressed and do not hide it.
class PaymentActionsVisibility : public PaymentActionsFlows, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(PaymentActionsVisibility, ButtonsFollowDemoModePaymentsAndTheSplitGroup)
{
    const VisibilityCase& c = GetParam();
    LocalStorage::setIsDemoMode(c.demo);
    QList<QJsonObject> splits;
    // Gives ids from s-0 and sequence numbers from 1, so a count of 2 yields s-0 as number 1 and
    // s-1 as number 2.
    for (int i = 0; i < c.splitOrders; ++i) splits.append(splitOrder(QStringLiteral("s-%1").arg(i), i + 1));
    // The group is in place before the order is held here. The opposite order, where the group
    // changes under a column already drawn, has its own test below.
    setSplits(splits);
    hold(order({}, c.extra));
    EXPECT_EQ(shownButtons(), c.shown);
}

// Shared by the order without a group and the order with a group of one, which ties the two
// together: a lone split order must look just like an unsplit one.
const QStringList kOpenOrderButtons{"printCheck", "split",     "discount",  "surcharge",  "addTip",
                                    "gratuity",   "taxExempt", "promoCode", "reservation"};

// The demo case carries a group of two on purpose, to prove that demo mode wins over what the
// group would add. The two paid cases differ only in the reservationId on the payment: both lose
// the split button, and the id alone brings unassignReservation.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaymentActionsVisibility,
    ::testing::Values(VisibilityCase{"demo_shows_only_print", true, {}, 2, {"printCheck"}},
                      VisibilityCase{"open_unpaid_order", false, {}, 0, kOpenOrderButtons},
                      VisibilityCase{"a_lone_split_order_has_no_undo", false, {}, 1, kOpenOrderButtons},
                      VisibilityCase{"split_group_offers_undo",
                                     false,
                                     {},
                                     2,
                                     {"printCheck", "split", "undoSplit", "discount", "surcharge", "addTip", "gratuity",
                                      "taxExempt", "promoCode", "reservation"}},
                      VisibilityCase{"paid_in_part_cannot_split",
                                     false,
                                     {{"paidAmount", 5.0}, {"paymentList", QJsonArray{cashPayment(5)}}},
                                     0,
                                     {"printCheck", "discount", "surcharge", "addTip", "gratuity", "taxExempt",
                                      "promoCode", "reservation"}},
                      VisibilityCase{"reservation_deposit_can_be_removed",
                                     false,
                                     {{"paidAmount", 5.0},
                                      {"paymentList", QJsonArray{cashPayment(5, {{"reservationId", "r-1"}})}}},
                                     0,
                                     {"printCheck", "discount", "surcharge", "addTip", "gratuity", "taxExempt",
                                      "promoCode", "reservation", "unassignReservation"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaymentActionsFlows, UndoSplitFollowsTheSplitOrdersAndTheColumnIsDrawn)
{
    // This order has a payment, so it offers no split button. Undo split must still appear once
    // there is a group, because it depends on the number of split orders and not on the payments.
    hold(order({}, {{"paidAmount", 5.0}, {"paymentList", QJsonArray{cashPayment(5, {{"reservationId", "r-1"}})}}}));
    EXPECT_FALSE(shownButtons().contains("undoSplit"));
    // The order is not held again, so the button can only appear if the column itself follows the
    // split group.
    setSplits({splitOrder("s-1", 1), splitOrder("s-2", 2)});
    EXPECT_TRUE(shownButtons().contains("undoSplit")) << "the column redraws when the split group changes";
    // Taken while the group is set, so that the picture includes the undo button; after the next
    // step it would be gone.
    screenshot(QStringLiteral("payment_actions_column"));
    setSplits({});
    EXPECT_FALSE(shownButtons().contains("undoSplit"));
}

TEST_F(PaymentActionsFlows, DemoPrintShowsThePrintingNoticeBrieflyAndPrintsNothing)
{
    LocalStorage::setIsDemoMode(true);
    // Shortens the notice to 50 ms so that the test needn't sit through its normal time. It has to
    // be set before the press that starts the notice, and the 3000 ms wait below leaves ample room
    // on a slow machine.
    PaymentPageMiddle::printNoticeMs = 50;
    // The unsent line matters: outside demo mode it would bring up the send prompt, so the absence
    // of that prompt at the end proves the demo path was taken.
    hold(order({line("d-1", 7, "new")}));
    // Counted after the order is held, so requests made by the setup don't count against the
    // print.
    const qsizetype before = server.requests().size();
    ASSERT_TRUE(press("printCheck"));
    // The icon notice is read from overlayProvider, not looked up among the window's overlays, and
    // must already be there as soon as the press returns.
    const auto shown = window->container().read(overlayProvider);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->kind, KORIconWidget::kKind);
    EXPECT_TRUE(testutil::waitUntil([&] { return !window->container().read(overlayProvider); }, 3000))
        << "the notice goes after its time";
    EXPECT_EQ(server.requests().size(), before) << changes().join("; ").toStdString();
    EXPECT_TRUE(printer.received().isEmpty());
    EXPECT_EQ(openOverlay("NoticeDialog"), nullptr) << "no send prompt in demo mode";
}

// ---- guards ----

TEST_F(PaymentActionsFlows, DiscountAndPromotionRefuseAnOrderWithPayments)
{
    hold(order({}, {{"paidAmount", 5.0}, {"paymentList", QJsonArray{cashPayment(5)}}}));
    // Both actions share one guard. Each must raise the alert and open neither dialog, whichever
    // of the two keys is pressed.
    for (const char* key : {"discount", "promoCode"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(press(key));
        ASSERT_TRUE(waitForAlert(StatusAlert::Kind::Failed, kPaidMessage));
        EXPECT_EQ(openOverlay("DiscountSurchargeDialog"), nullptr);
        EXPECT_EQ(openOverlay("TextInputDialog"), nullptr);
        // Without this the alert from the first key would still be open and would satisfy the wait
        // for the second, hiding a missing guard.
        window->overlays().closeAll();
    }
}

struct PermissionCase {
    const char* key;
    // The only right the gate may ask for. The test compares the full list, so asking for a second
    // one as well would fail.
    StaffPermission permission;
};

class PaymentActionsPermission : public PaymentActionsFlows, public ::testing::WithParamInterface<PermissionCase> {};

// Bo lacks these rights, so each press must stop at the gate. Closing the gate unanswered counts
// as a refusal and must leave no overlay open and send no request. Discount is not among the cases
// because its dialog opens before its right is asked.
TEST_P(PaymentActionsPermission, EachActionAsksItsOwnRightAndStopsWhenRefused)
{
    const PermissionCase& c = GetParam();
    signIn(QStringLiteral("Bo"));
    // Needed for the undoSplit case, whose button is drawn only from two split orders up. The
    // other cases simply run with a group present.
    setSplits({splitOrder("s-1", 1), splitOrder("s-2", 2)});
    hold(order());
    const qsizetype before = server.requests().size();
    ASSERT_TRUE(press(QString::fromLatin1(c.key)));
    ASSERT_TRUE(gateAsks());
    EXPECT_EQ(gate()->options().permissions, QList<StaffPermission>{c.permission});
    EXPECT_EQ(openOverlay("DiscountSurchargeDialog"), nullptr) << "nothing opens before the right is given";
    closeGate();
    // Gives a late dialog or request time to show up; checking for nothing straight after closing
    // would pass too early.
    settle();
    EXPECT_EQ(window->overlays().top(), nullptr);
    EXPECT_EQ(server.requests().size(), before) << changes().join("; ").toStdString();
}

// Tip and gratuity ask the same right, tipAdjust, although they are separate buttons and send to
// different paths.
INSTANTIATE_TEST_SUITE_P(Cases, PaymentActionsPermission,
                         ::testing::Values(PermissionCase{"surcharge", StaffPermission::surcharge},
                                           PermissionCase{"addTip", StaffPermission::tipAdjust},
                                           PermissionCase{"gratuity", StaffPermission::tipAdjust},
                                           PermissionCase{"taxExempt", StaffPermission::taxExempt},
                                           PermissionCase{"undoSplit", StaffPermission::combineOrder}),
                         [](const auto& info) { return std::string(info.param.key); });

// The right depends on which discount is picked, so it can't be known before the dialog is
// answered. The employee discount leads to employeeDiscount and a preset to discountAll, and a
// refusal after the choice must still send nothing.
TEST_F(PaymentActionsFlows, DiscountOpensBeforeItsRightWhichFollowsTheChosenName)
{
    signIn(QStringLiteral("Bo"));
    hold(order());
    const struct {
        const char* button;
        StaffPermission permission;
    } cases[] = {{"DiscountSurchargeEmployeeDiscountButton", StaffPermission::employeeDiscount},
                 {"DiscountSurchargePresetButton", StaffPermission::discountAll}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(press("discount"));
        ASSERT_TRUE(waitForOverlay("DiscountSurchargeDialog"));
        EXPECT_EQ(gate(), nullptr) << "the dialog comes first";
        ASSERT_TRUE(answer("DiscountSurchargeDialog", QString::fromLatin1(c.button)));
        ASSERT_TRUE(gateAsks());
        EXPECT_EQ(gate()->options().permissions, QList<StaffPermission>{c.permission});
        closeGate();
        settle();
    }
    // Checked once after the loop, which covers both refused choices: neither may have reached the
    // server.
    for (const auto& r : server.requests()) EXPECT_FALSE(r.rawPath.contains("discount")) << r.rawPath.toStdString();

    // With the right, the chosen discount goes to the order.
    signIn(QStringLiteral("Ann"));
    ASSERT_TRUE(press("discount"));
    ASSERT_TRUE(answer("DiscountSurchargeDialog", QStringLiteral("DiscountSurchargePresetButton")));
    // The path is matched by a part of it, so this polls the request list instead of waiting for
    // one exact path. The loop further down then reads the last match.
    ASSERT_TRUE(testutil::waitUntil([&] {
        for (const auto& r : server.requests())
            if (r.rawPath.contains("discount")) return true;
        return false;
    })) << changes().join("; ").toStdString();
    QString sent;
    for (const auto& r : server.requests())
        if (r.rawPath.contains("discount")) sent = QString::fromUtf8(r.target() + ' ' + r.body);
    EXPECT_TRUE(sent.contains("Happy")) << sent.toStdString();
    EXPECT_TRUE(sent.contains("percent")) << sent.toStdString();
}

// The reverse of the discount flow: the right comes before the dialog. The fixture's default staff
// is used, and the dialog opening with no gate to answer shows that they hold it.
TEST_F(PaymentActionsFlows, SurchargeAsksTheRightThenSendsThePreset)
{
    hold(order());
    ASSERT_TRUE(press("surcharge"));
    ASSERT_TRUE(waitForOverlay("DiscountSurchargeDialog"));
    EXPECT_TRUE(window->overlays().top()->isDismissible());
    ASSERT_TRUE(answer("DiscountSurchargeDialog", QStringLiteral("DiscountSurchargePresetButton")));
    ASSERT_TRUE(waitForRequest("/v2/order/surcharge")) << changes().join("; ").toStdString();
    // The preset's name is searched in the serialized body, so the check doesn't depend on which
    // field carries it.
    const Json body = bodyOf("/v2/order/surcharge");
    EXPECT_NE(body.dump().find("Patio"), std::string::npos) << body.dump();
}

// ---- printing the check ----

TEST_F(PaymentActionsFlows, PrintWithEverythingSentPrintsThenMarksTheCheckRequested)
{
    // The default order has no unsent line, so the print goes ahead without a prompt.
    hold(order());
    ASSERT_TRUE(press("printCheck"));
    // Waiting for this mark first means the print flow has run through before the missing prompt
    // and the printed lines are checked.
    ASSERT_TRUE(waitForRequest("/v2/party/check-requested")) << changes().join("; ").toStdString();
    EXPECT_EQ(openOverlay("NoticeDialog"), nullptr);
    EXPECT_TRUE(printedLines().filter("Wings").size() == 1) << printedLines().join("|").toStdString();
}

TEST_F(PaymentActionsFlows, PrintYesPrintsTheOrderTheSendReturned)
{
    // One sent and one new line. The new one alone is enough to raise the prompt.
    hold(order({line("d-1", 7, "sent", 2), line("d-2", 8, "new")}));
    // The send comes back with the kitchen's answer: the line is sent and has become three.
    answers.insert(
        "/v2/details/send/new",
        FakeOrderServer::Answer::json(200, compact(order({line("d-1", 7, "sent", 2), line("d-2", 8, "sent", 3)}))));
    ASSERT_TRUE(press("printCheck"));
    ASSERT_TRUE(tapIn("NoticeDialog", "NoticeDialogConfirmButton"));
    // The answer above raises d-2 to a quantity of 3, which the held order does not have. The
    // printed quantity therefore tells which order was printed: a 3 can only come from the send's
    // reply.
    ASSERT_TRUE(waitForRequest("/v2/party/check-requested")) << changes().join("; ").toStdString();
    const QStringList paths = changes();
    EXPECT_LT(paths.indexOf("POST /v2/details/send/new"), paths.indexOf("POST /v2/party/check-requested"))
        << paths.join("; ").toStdString();
    const QStringList lines = printedLines();
    ASSERT_EQ(lines.filter("Fries").size(), 1) << lines.join("|").toStdString();
    // The quantity leads the printed line, so the start of the text is what tells the returned
    // order from the one first drawn.
    EXPECT_TRUE(lines.filter("Fries").first().startsWith("3"))
        << "the returned quantity: " << lines.join("|").toStdString();
}

// The counterpart of the test above, with the same order but no prepared answer for the send. When
// lines stay unsent after it, the flow must end there: no check is printed and the party isn't
// marked.
TEST_F(PaymentActionsFlows, PrintYesStopsWhenTheSendLeavesLinesUnsent)
{
    hold(order({line("d-1", 7, "sent", 2), line("d-2", 8, "new")}));
    ASSERT_TRUE(press("printCheck"));
    ASSERT_TRUE(tapIn("NoticeDialog", "NoticeDialogConfirmButton"));
    ASSERT_TRUE(waitForRequest("/v2/details/send/new")) << changes().join("; ").toStdString();
    settle();
    EXPECT_EQ(requestTo("/v2/party/check-requested"), nullptr);
    // Runs whatever jobs are queued before looking at the printer. Otherwise an empty printer
    // might only mean that a job was still waiting. The settle calls on both sides let pending
    // work queue a job and then finish it.
    receipttest::pool().doPrintJobs();
    settle();
    EXPECT_TRUE(printer.received().isEmpty());
}

struct PrintNoCase {
    const char* name;
    const char* staff;
    // Whether answering No still prints. It follows the staff member's right to print unsent
    // items, not anything in the order.
    bool prints;
};

class PaymentActionsPrintNo : public PaymentActionsFlows, public ::testing::WithParamInterface<PrintNoCase> {};

// No means neither sending the new lines nor marking the check as requested, for both staff
// members. The right decides only whether the order prints as it stands, with the unsent Fries on
// it.
TEST_P(PaymentActionsPrintNo, NoPrintsTheDrawnOrderOnlyForStaffWhoMayPrintUnsent)
{
    const PrintNoCase& c = GetParam();
    signIn(QString::fromLatin1(c.staff));
    hold(order({line("d-1", 7, "sent", 2), line("d-2", 8, "new")}));
    ASSERT_TRUE(press("printCheck"));
    ASSERT_TRUE(tapIn("NoticeDialog", "NoticeDialogCancelButton"));
    if (c.prints) {
        const QStringList lines = printedLines();
        EXPECT_EQ(lines.filter("Fries").size(), 1) << lines.join("|").toStdString();
    } else {
        settle();
        receipttest::pool().doPrintJobs();
        settle();
        EXPECT_TRUE(printer.received().isEmpty());
    }
    settle();
    // A field that doesn't exist and one that exists but is hidden both pass. What must not happen
    // is a passcode prompt that would let someone else lend the right.
    auto* field = find<QLineEdit>(QStringLiteral("PosPasscodeField"));
    EXPECT_FALSE(field && field->isVisible()) << "the right is read from the signed-in staff only";
    EXPECT_EQ(requestTo("/v2/details/send/new"), nullptr);
    EXPECT_EQ(requestTo("/v2/party/check-requested"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, PaymentActionsPrintNo,
                         ::testing::Values(PrintNoCase{"allowed", "Ann", true},
                                           PrintNoCase{"not_allowed", "Bo", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- split and undo split ----

TEST_F(PaymentActionsFlows, SplitOpensTheSplitPageOnceEverythingIsSent)
{
    // The same order serves both halves: after No nothing has been sent, so the second press meets
    // the same unsent line and prompts again.
    hold(order({line("d-1", 7, "sent", 2), line("d-2", 8, "new")}));
    // "No" refuses with a message and stays.
    ASSERT_TRUE(press("split"));
    ASSERT_TRUE(waitForOverlay("NoticeDialog"));
    // The prompt can't be closed by a tap outside, so the flow always gets a Yes or a No.
    EXPECT_FALSE(window->overlays().top()->isDismissible());
    ASSERT_TRUE(answer("NoticeDialog", "NoticeDialogCancelButton"));
    ASSERT_TRUE(waitForAlert(StatusAlert::Kind::Failed, QStringLiteral("Send all items before splitting the order.")));
    EXPECT_EQ(currentPath(), "/");
    EXPECT_EQ(requestTo("/v2/details/send/new"), nullptr);
    // Clears the refusal alert so that the second press starts with no overlay open.
    window->overlays().closeAll();

    // "Yes" sends the new lines and then opens the split page.
    answers.insert(
        "/v2/details/send/new",
        FakeOrderServer::Answer::json(200, compact(order({line("d-1", 7, "sent", 2), line("d-2", 8, "sent")}))));
    ASSERT_TRUE(press("split"));
    ASSERT_TRUE(tapIn("NoticeDialog", "NoticeDialogConfirmButton"));
    // The route changes only after the reply shows all lines as sent; the prepared answer above
    // returns d-2 as sent for that reason.
    ASSERT_TRUE(waitForRoute("/split-check")) << changes().join("; ").toStdString();
    EXPECT_NE(requestTo("/v2/details/send/new"), nullptr);
}

TEST_F(PaymentActionsFlows, SplitOfASentOrderGoesStraightToTheSplitPage)
{
    hold(order());
    ASSERT_TRUE(press("split"));
    ASSERT_TRUE(waitForRoute("/split-check"));
    EXPECT_EQ(openOverlay("NoticeDialog"), nullptr);
}

// The order to lock is the one with the lowest sequence number and, among equals, the last in the
// list. With s-a as 2, s-b as 1 and s-c as 1 that is s-c. The lock must come before the combine
// request.
TEST_F(PaymentActionsFlows, UndoSplitHoldsTheLaterOfTheLowestNumbersAndCombinesTheGroup)
{
    hold(order());
    setSplits({splitOrder("s-a", 2), splitOrder("s-b", 1), splitOrder("s-c", 1)});
    ASSERT_TRUE(press("undoSplit"));
    ASSERT_TRUE(waitForRequest("/v2/order/combine")) << changes().join("; ").toStdString();
    const QStringList paths = changes();
    // Must stand beside the order check below: indexOf gives -1 for an absent path, which is less
    // than any position, so the comparison alone would pass without a lock.
    EXPECT_TRUE(paths.contains("GET /api/order/lock/s-c")) << paths.join("; ").toStdString();
    EXPECT_LT(paths.indexOf("GET /api/order/lock/s-c"), paths.indexOf("POST /v2/order/combine"));
    const std::string combine = bodyOf("/v2/order/combine").dump();
    // The ids go out in list order, with no special place for the locked order.
    EXPECT_NE(combine.find(R"(["s-a","s-b","s-c"])"), std::string::npos) << combine;
    EXPECT_TRUE(testutil::waitUntil([&] { return host()->fetched == QStringList{QString()}; }))
        << "the group is reloaded for the held order";
}

// One paid order in the group is enough to stop the undo, even when the other is open. The refusal
// comes before the right is asked and before any lock, hence no gate and an unchanged request
// count. It is an information alert, not a failure.
TEST_F(PaymentActionsFlows, UndoSplitWithAPaidSplitOrderAsksToReopen)
{
    hold(order());
    setSplits({splitOrder("s-a", 1), splitOrder("s-b", 2, "paid")});
    const qsizetype before = server.requests().size();
    ASSERT_TRUE(press("undoSplit"));
    ASSERT_TRUE(
        waitForAlert(StatusAlert::Kind::Info, QStringLiteral("A split order is already paid. Reopen it to continue.")));
    EXPECT_EQ(gate(), nullptr);
    EXPECT_EQ(server.requests().size(), before);
}

// Checks the choice alone, without a window or server, so it needs no fixture.
TEST(PaymentActionsCombineTarget, LowestNumberAndTheLaterOfEquals)
{
    // Builds orders with only the id and sequence number set, the two values these cases vary or
    // compare.
    auto of = [](std::initializer_list<std::pair<const char*, int>> rows) {
        QList<SimpleOrder> list;
        for (const auto& [id, n] : rows) {
            SimpleOrder o;
            o.id = QString::fromLatin1(id);
            o.orderGroupSequenceNumber = n;
            list.append(o);
        }
        return list;
    };
    // Covers a tie at the end, a lowest number at the front, a list where all are equal, and an
    // empty list, for which the result is null.
    const struct {
        QList<SimpleOrder> orders;
        const char* expected;
    } cases[] = {{of({{"a", 2}, {"b", 1}, {"c", 1}}), "c"},
                 {of({{"a", 1}, {"b", 2}, {"c", 3}}), "a"},
                 {of({{"a", 3}, {"b", 3}}), "b"},
                 {of({}), nullptr}};
    for (const auto& c : cases) {
        // The result is a pointer, not a copy. The orders belong to the cases array, which stays
        // alive through the loop, so the pointer is still valid when its id is read.
        const SimpleOrder* target = PaymentPageMiddle::combineTarget(c.orders);
        if (!c.expected) {
            EXPECT_EQ(target, nullptr);
            continue;
        }
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->id, QString::fromLatin1(c.expected));
    }
}

// ---- tip and gratuity ----

TEST_F(PaymentActionsFlows, TipIsTheTypedPercentageOfTheBaseAndGratuityItsRate)
{
    hold(order());
    ASSERT_TRUE(press("addTip"));
    auto* tip = qobject_cast<TipAdjustDialog*>(waitForOverlay("TipAdjustDialog"));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->findChild<QLabel*>("TipAdjustDialogTitle")->text(), QStringLiteral("Update Tips"));
    EXPECT_FALSE(tip->isAmountMode()) << "a base above the threshold starts in percent";
    // The keypad is pressed digit by digit, so 1 then 5 makes 15. In percent mode that is 15
    // percent of the base: a base of 20 gives the tip of 3 looked for below.
    for (const char* key : {"NumberKeyPad_1", "NumberKeyPad_5"}) ASSERT_TRUE(answer("TipAdjustDialog", key));
    ASSERT_TRUE(answer("TipAdjustDialog", "TipAdjustDialogConfirmButton"));
    ASSERT_TRUE(waitForRequest("/api/order/tips")) << changes().join("; ").toStdString();
    EXPECT_TRUE(sentTo("/api/order/tips").contains("tips=3")) << sentTo("/api/order/tips").toStdString();

    ASSERT_TRUE(press("gratuity"));
    tip = qobject_cast<TipAdjustDialog*>(waitForOverlay("TipAdjustDialog"));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->findChild<QLabel*>("TipAdjustDialogTitle")->text(), QStringLiteral("Gratuity"));
    // The switch is pressed on purpose: for a tip it may change the entry mode, but here it must
    // have no effect, or the 18 typed next would be taken as an amount.
    ASSERT_TRUE(answer("TipAdjustDialog", "TipAdjustDialogSwitchButton"));
    EXPECT_FALSE(tip->isAmountMode()) << "gratuity is entered in percent only";
    for (const char* key : {"NumberKeyPad_1", "NumberKeyPad_8"}) ASSERT_TRUE(answer("TipAdjustDialog", key));
    ASSERT_TRUE(answer("TipAdjustDialog", "TipAdjustDialogConfirmButton"));
    ASSERT_TRUE(waitForRequest("/v2/order/gratuity")) << changes().join("; ").toStdString();
    // The typed percentage is sent as a fraction, 18 becoming 0.18. Unlike the tip, no amount is
    // worked out first.
    EXPECT_DOUBLE_EQ(bodyOf("/v2/order/gratuity").at("rate").get<double>(), 0.18);
}

// ---- tax exemption and promotion code ----

TEST_F(PaymentActionsFlows, TaxExemptAsksForAnIdUnlessTheOrderIsExempt)
{
    // Starts from an exempt order, where the button lifts the exemption. The prepared answer is
    // the default order without a taxExemptID, so the second press meets an order that is no
    // longer exempt and must ask for an id.
    hold(order({}, {{"taxExemptID", "TX-9"}}));
    answers.insert("/api/order/tax-exempt", FakeOrderServer::Answer::json(200, compact(order())));
    ASSERT_TRUE(press("taxExempt"));
    ASSERT_TRUE(waitForRequest("/api/order/tax-exempt")) << changes().join("; ").toStdString();
    EXPECT_EQ(openOverlay("TextInputDialog"), nullptr) << "an exempt order is lifted at once";
    // Both forms mean an empty tax_id. If it ends the query, the space added by sentTo follows it;
    // if it ends the body, it is the end of the whole text.
    EXPECT_TRUE(sentTo("/api/order/tax-exempt").contains("tax_id= ") ||
                sentTo("/api/order/tax-exempt").endsWith("tax_id="))
        << sentTo("/api/order/tax-exempt").toStdString();

    // The column redraws from the lifted order the server sent back.
    ASSERT_TRUE(testutil::waitUntil([&] {
        // The next press reads the held order, so it has to wait for the reply to replace it.
        // Pressing earlier would take the lifting path again and open no dialog. An absent id and
        // an empty one both count as not exempt.
        const OrderPtr now = window->container().read(takingOrderProvider);
        return now && !now->taxExemptID.value_or(QString()).size();
    }));
    // Forgets the lifting request, which has the same path; otherwise the wait below would be met
    // at once by the old one.
    server.clear();
    ASSERT_TRUE(press("taxExempt"));
    auto* dialog = waitForOverlay("TextInputDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>("TextInputDialogMessage")->text(), QStringLiteral("Tax ID"));
    ASSERT_TRUE(type("TextInputField", "TX-1"));
    ASSERT_TRUE(answer("TextInputDialog", "TextInputDialogConfirmButton"));
    ASSERT_TRUE(waitForRequest("/api/order/tax-exempt"));
    EXPECT_TRUE(sentTo("/api/order/tax-exempt").contains("tax_id=TX-1"))
        << sentTo("/api/order/tax-exempt").toStdString();
}

TEST_F(PaymentActionsFlows, PromotionDialogRemovesOnRemoveOrOutsideAndAppliesATypedCode)
{
    hold(order({}, {{"promotionCode", "SPRING"}}));
    // Joins method, target and body into one string per request, so two entries are equal only
    // when the requests match in all three. The list is rebuilt on each call and keeps the order
    // of arrival.
    auto promotionRequests = [&] {
        QStringList out;
        for (const auto& r : server.requests())
            if (r.rawPath.contains("promo")) out.append(QString::fromUtf8(r.method + ' ' + r.target() + ' ' + r.body));
        return out;
    };

    ASSERT_TRUE(press("promoCode"));
    auto* dialog = waitForOverlay("TextInputDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLineEdit*>("TextInputField")->text(), "SPRING");
    EXPECT_TRUE(dialog->isDismissible());
    // This dialog's cancel button acts as Remove, so it sends a request instead of just closing.
    ASSERT_TRUE(answer("TextInputDialog", "TextInputDialogCancelButton"));
    ASSERT_TRUE(testutil::waitUntil([&] { return promotionRequests().size() == 1; }));
    const QString removal = promotionRequests().first();

    // A tap outside closes it without a value: the same removal.
    ASSERT_TRUE(press("promoCode"));
    ASSERT_NE(waitForOverlay("TextInputDialog"), nullptr);
    // Finishing without a value stands for the tap outside. It must not be treated as a harmless
    // close: it sends the removal again.
    window->overlays().top()->finish();
    ASSERT_TRUE(testutil::waitUntil([&] { return promotionRequests().size() == 2; }));
    EXPECT_EQ(promotionRequests()[1], removal);

    ASSERT_TRUE(press("promoCode"));
    dialog = waitForOverlay("TextInputDialog");
    ASSERT_NE(dialog, nullptr);
    // The field can start out holding the order's current code, and typing would add to it, so it
    // is emptied first.
    dialog->findChild<QLineEdit*>("TextInputField")->clear();
    ASSERT_TRUE(type("TextInputField", "FALL25"));
    ASSERT_TRUE(answer("TextInputDialog", "TextInputDialogConfirmButton"));
    ASSERT_TRUE(testutil::waitUntil([&] { return promotionRequests().size() == 3; }));
    EXPECT_TRUE(promotionRequests()[2].contains("FALL25")) << promotionRequests()[2].toStdString();
    EXPECT_NE(promotionRequests()[2], removal);
}

// ---- reservation deposits ----

TEST_F(PaymentActionsFlows, ReservationDepositsPayUnderTheLoadingOverlayAndCompleteAPaidOrder)
{
    hold(order());
    // Set inside the server handler, at the moment the request arrives. Polling from the test
    // could miss the overlay, which may be gone again by the time the wait returns.
    bool loadingDuringRequest = false;
    // Answers only the reservation payment; for other paths it returns no answer of its own. The
    // paid status in the reply is what leads to the completion checked below.
    server.setHandler([&](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
        if (r.rawPath == "/v3/payment/reservation") {
            loadingDuringRequest = loadingShown();
            return FakeOrderServer::Answer::json(200,
                                                 compact(order({}, {{"orderStatus", "paid"}, {"paidAmount", 20.0}})));
        }
        return std::nullopt;
    });
    ASSERT_TRUE(press("reservation"));
    auto* dialog = qobject_cast<ReservationDialogBase*>(waitForOverlay("SelectReservationDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isDismissible());
    // Answers the dialog directly with two ids, skipping the selection on screen. The request must
    // then carry both, in the same order.
    dialog->answer(QStringList{"r-1", "r-2"});
    ASSERT_TRUE(waitForRequest("/v3/payment/reservation"));
    EXPECT_NE(bodyOf("/v3/payment/reservation").dump().find(R"(["r-1","r-2"])"), std::string::npos);
    EXPECT_TRUE(testutil::waitUntil([&] { return host()->completions == 1; })) << "a paid order is completed";
    EXPECT_TRUE(loadingDuringRequest);
    EXPECT_TRUE(testutil::waitUntil([&] { return !loadingShown(); }));
}

// A dropped connection in either flow must raise a failure alert, take the loading overlay away
// and complete nothing. If the overlay stayed, it would remain over the page after the error.
TEST_F(PaymentActionsFlows, ReservationFailuresAlertAndCloseTheLoadingOverlay)
{
    // The deposit on this order is needed for the unassignReservation button to be drawn; the
    // reservation button shows either way.
    hold(order({}, {{"paidAmount", 5.0}, {"paymentList", QJsonArray{cashPayment(5, {{"reservationId", "r-1"}})}}}));
    server.setHandler([&](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
        if (r.rawPath == "/v3/payment/reservation" || r.rawPath.contains("unassign"))
            return FakeOrderServer::Answer::drop();
        return std::nullopt;
    });
    const struct {
        const char* button;
        const char* dialog;
    } flows[] = {{"reservation", "SelectReservationDialog"}, {"unassignReservation", "UnassignReservationDialog"}};
    for (const auto& f : flows) {
        SCOPED_TRACE(f.button);
        ASSERT_TRUE(press(QString::fromLatin1(f.button)));
        auto* dialog = qobject_cast<ReservationDialogBase*>(waitForOverlay(QString::fromLatin1(f.dialog)));
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->isDismissible());
        dialog->answer(QStringList{"r-1"});
        // Any failure text will do, since the flows need not share their wording.
        ASSERT_TRUE(testutil::waitUntil([&] { return !alertText(StatusAlert::Kind::Failed).isEmpty(); }))
            << changes().join("; ").toStdString();
        EXPECT_TRUE(testutil::waitUntil([&] { return !loadingShown(); }));
        EXPECT_EQ(host()->completions, 0);
        // Removes the first flow's alert, so the second has to raise its own.
        window->overlays().closeAll();
    }
}

TEST_F(PaymentActionsFlows, UnassignSendsTheChosenReservationsAndReloadsTheOrder)
{
    hold(order({}, {{"paidAmount", 5.0}, {"paymentList", QJsonArray{cashPayment(5, {{"reservationId", "r-1"}})}}}));
    ASSERT_TRUE(press("unassignReservation"));
    auto* dialog = qobject_cast<ReservationDialogBase*>(waitForOverlay("UnassignReservationDialog"));
    ASSERT_NE(dialog, nullptr);
    dialog->answer(QStringList{"r-1"});
    ASSERT_TRUE(testutil::waitUntil([&] {
        // The chosen reservation id is looked for in the request path itself, not in the body.
        for (const auto& r : server.requests())
            if (r.rawPath.contains("r-1")) return true;
        return false;
    })) << changes().join("; ").toStdString();
    EXPECT_TRUE(testutil::waitUntil([&] {
        // Either form of the order request counts as the reload; what matters is that the order is
        // fetched again after the deposit is removed.
        return changes().contains("GET /api/order/o-1") || changes().contains("GET /api/order");
    })) << changes().join("; ").toStdString();
    EXPECT_TRUE(testutil::waitUntil([&] { return !loadingShown(); }));
}
