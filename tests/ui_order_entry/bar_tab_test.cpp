/*
 * Drives the bar-tab card steps of sending an order: pre-authorising a new tab, raising the hold
 * on a running one, and moving lines to a tab that already exists. A test sets the store's rules,
 * opens an order, scripts the fake card terminal's answers and taps send; it then answers the
 * dialogs and compares the terminal's frames, the server's requests and the alerts with what the
 * rule demands. The fixture's members (transactions, orders, the status codes, terminal.script)
 * are shared state that has to be in place before the tap that uses it. Tests with several cases
 * start each round with nextCase(), because the request and frame counts they check are per round.
 * The last tests exercise the tab list and the name dialog on their own.
 */
#include <QLineEdit>

#include "bar_tab_fixture.h"
#include "support/ui/order_json.h"
#include "ui/general/landscape_pos/widgets/bar_tab_dialogs.h"
#include "ui/kit/failure_notice.h"
#include "ui/shared_widgets/notice_dialogs.h"

namespace {

using namespace bartabtest;

// Shown for a plain decline and also when the terminal's answer is lost, so this text alone does
// not tell the two apart.
const QString kDeclined = QStringLiteral("Authorization Failed!\nPlease try again or use another card.");
const QString kOk = QStringLiteral("Authorization OK");

// Gives a readable placeholder instead of dereferencing null: with the overlay or button missing,
// the comparison fails with "<no TwoChoiceDialogFirstButton>" in its output and the test goes on.
QString buttonText(Overlay* o, const QString& name)
{
    auto* b = o ? o->findChild<QAbstractButton*>(name) : nullptr;
    return b ? b->text() : QString("<no %1>").arg(name);
}

// The tab's pre-authorisation on the order server.
QJsonObject tabTransaction(double saleAmount)
{
    // These values come back in the checks: cardType and cardNum make the banner's "VISA (4242)",
    // while ecrRefNum "ecr-1" and RefNum "9" must appear in the frame that raises the hold.
    // Changing one here means changing those expectations too.
    return QJsonObject{{"saleAmount", saleAmount},
                       {"cardType", "visa"},
                       {"cardNum", "4242"},
                       {"creditTerminalType", "pax"},
                       {"terminalIP", "127.0.0.1"},
                       {"ecrRefNum", "ecr-1"},
                       {"POSReferenceNumber", "pos-1"},
                       {"RefNum", "9"}};
}

// Adds to the shared fixture an order that already has a tab, and a typed way to reach the
// two-choice question.
class BarTabSendTest : public BarTabTest {
protected:
    // A bar order with a tab ("tx-tab", 50 authorised) and the given new lines and total.
    QJsonObject tabbedOrder(QJsonArray lines, double total)
    {
        // The order points to its hold by the key "tx-tab", and the page asks the server for the
        // transaction under that key, so the reference and the transactions entry must stay the
        // same string. The hold of 50 is the base of the increment arithmetic in the tests below.
        QJsonObject o = order("o-1", "bar", lines, total);
        o["barTabAuthRef"] = "tx-tab";
        transactions["tx-tab"] = tabTransaction(50);
        return o;
    }
    // Waits for the dialog by object name. The offer of a tab and the later "Partial Send"
    // question share this class and name, so a caller that expects the second one has to answer
    // the first before calling, and check the title. Null when no such dialog comes up.
    TwoChoiceDialog* offer()
    {
        return qobject_cast<TwoChoiceDialog*>(waitForOverlay(QStringLiteral("TwoChoiceDialog")));
    }
};

// ---- what the first send offers ----

TEST_F(BarTabSendTest, TheFirstSendOffersANewTabForTheRuleAmountOrAnExistingTab)
{
    // One store rule with the order's lines, and the amount that the first button must then offer.
    struct Case {
        const char* name;
        QJsonObject rules;
        QJsonArray lines;
        QStringList multiSelected;  // empty: single mode
        QString offer;
    };
    // Only the two lines with status "new" count towards a first hold: 20.00 + 3.40 = 23.40. The
    // sent 9.00 and the modified 7.00 are there to show up in the amount if the status were
    // ignored.
    const QJsonArray lines2340{tabLine("d-1", 20.00, "new"), tabLine("d-2", 3.40, "new"), tabLine("d-3", 9.00, "sent"),
                               tabLine("d-4", 7.00, "modified")};
    // Amounts go up to the next whole unit: 12.5 becomes 13.0, 23.40 becomes 24.0, and 23.40 x 1.2
    // = 28.08 becomes 29.0. An unknown rule or an order without new lines falls back to 1.0. In
    // the multi case d-2 and d-3 are selected but d-3 is already sent, so 3.40 alone counts and
    // gives 4.0.
    const std::vector<Case> cases{
        {"fixed 12.5 rounds up",
         {{"initailPreAuthorization", "fixed"}, {"initailPreAuthorizationFixAmount", 12.5}},
         lines2340,
         {},
         "13.0"},
        {"first: the new lines", {{"initailPreAuthorization", "first"}}, lines2340, {}, "24.0"},
        {"120 percent of 23.40 is 28.08", {{"initailPreAuthorization", "120_percent_first"}}, lines2340, {}, "29.0"},
        {"an unknown rule", {{"initailPreAuthorization", "whatever"}}, lines2340, {}, "1.0"},
        {"no new lines", {{"initailPreAuthorization", "first"}}, QJsonArray{tabLine("d-3", 9.00, "sent")}, {}, "1.0"},
        {"multi: only the selected new lines",
         {{"initailPreAuthorization", "first"}},
         lines2340,
         {"d-2", "d-3"},
         "4.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nextCase();
        setRules(c.rules);
        openOrder(order("o-1", "bar", c.lines, 40));
        // Selecting lines puts the page in multi mode, so this is skipped for the rows that test
        // single mode.
        if (!c.multiSelected.isEmpty()) selectLines(c.multiSelected);
        ASSERT_TRUE(tapSend());
        TwoChoiceDialog* dialog = offer();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->findChild<QLabel*>("TwoChoiceDialogTitle")->text(), "Pre-authorization");
        EXPECT_EQ(dialog->findChild<QLabel*>("TwoChoiceDialogMessage")->text(),
                  "How would you like to authorize this order");
        EXPECT_EQ(buttonText(dialog, "TwoChoiceDialogFirstButton"), "Create a new tab and pre-auth " + c.offer);
        EXPECT_EQ(buttonText(dialog, "TwoChoiceDialogSecondButton"), "Add to an existing tab");
        // The dialog must not be dismissible, so that leaving it is a deliberate press of its
        // close button, which is tested next.
        EXPECT_FALSE(dialog->isDismissible());
        auto* first = dialog->findChild<QWidget*>("TwoChoiceDialogFirstButton");
        auto* second = dialog->findChild<QWidget*>("TwoChoiceDialogSecondButton");
        EXPECT_GT(second->y(), first->y()) << "the choices one above the other";

        // Closed: the send stops without a word and nothing reaches the card or the kitchen.
        ASSERT_TRUE(answer("TwoChoiceDialog", "TwoChoiceDialogCloseButton"));
        settle();
        // Single mode sends through the first path and multi mode through the second. Adding the
        // counts covers both kinds of case with one check.
        EXPECT_EQ(requestsTo("/v2/details/send/new") + requestsTo("/api/details/send"), 0);
        EXPECT_TRUE(terminal.frames.isEmpty());
        EXPECT_EQ(window->overlays().top(), nullptr);
    }
}

// The card step needs both the store's switch and the order type "bar". Each case takes away one
// of the two and expects the lines to go straight to the kitchen.
TEST_F(BarTabSendTest, OrdersOutsideTheRuleSendWithoutACardStep)
{
    struct Case {
        const char* name;
        bool enabled;
        QString type;
    };
    for (const Case& c : {Case{"a bar order with the rules off", false, "bar"}, Case{"a to-go order", true, "to go"},
                          Case{"a sale", true, "sale"}}) {
        SCOPED_TRACE(c.name);
        nextCase();
        // The amount rule stays set in all three cases, so a missing card step comes from the
        // switch or the order type and not from a missing rule.
        setRules({{"enableBarTabPreAuthorization", c.enabled}, {"initailPreAuthorization", "first"}});
        openOrder(order("o-1", c.type, QJsonArray{tabLine("d-1", 10, "new")}, 10));
        ASSERT_TRUE(tapSend());
        ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("/v2/details/send/new") == 1; }));
        settle();
        EXPECT_TRUE(terminal.frames.isEmpty());
        EXPECT_EQ(requestsTo("/v2/creditcard/transaction/tx-tab"), 0);
        // A plain send may leave another overlay on top or none at all, so the check rules out the
        // offer by name and allows null.
        auto* top = window->overlays().top();
        EXPECT_FALSE(top && top->objectName() == "TwoChoiceDialog");
        // Closes whatever the send left open, so that it does not cover the page when the next
        // case taps send.
        window->overlays().closeAll();
    }
}

// ---- later sends: the increment rules ----

TEST_F(BarTabSendTest, LaterSendsRaiseTheAuthorisationByTheStoresRules)
{
    // total is what the whole order now comes to, and it is compared with the 50 already held.
    // incrementCents is the extra amount asked of the terminal, in cents.
    struct Case {
        const char* name;
        QJsonObject rules;
        QJsonArray lines;
        double total;
        int incrementCents;  // 0: no card step, the lines go at once
        QStringList multiSelected = {};
    };
    // "excess" raises the hold by what the total lacks: 60.00 - 50.00 = 10.00, sent as 1000. A
    // total of 49.50 is still covered and needs no card step.
    const QJsonObject excess{{"incrementalAuthTrigger", "excess"}};
    // The total may pass the hold by the buffer of 5 before anything happens, so the limit is 50 +
    // 5 = 55.00, itself still inside. One cent more asks for the fixed 20, not for the 5.01 that
    // is lacking.
    const QJsonObject buffer{{"incrementalAuthTrigger", "fixed_buffer"},
                             {"incrementalAuthTriggerFixAmount", 20},
                             {"incrementalAuthTriggerBufferAmount", 5}};
    // The lines about to be sent are compared with twice the fixed amount, 2 x 20 = 40. Above
    // that, the large amount of 100 is added; otherwise the trigger "excess" decides, as for 70 -
    // 50 = 20.
    const QJsonObject twice{{"incrementalAuthTrigger", "excess"},
                            {"incrementalAuthTriggerFixAmount", 20},
                            {"largeTransactionAuthTrigger", "twice_inc_fixed"},
                            {"largeTransactionAmount", 100}};
    const QJsonArray ten{tabLine("d-9", 10, "new")};
    // The rows sit on both sides of each limit. 30 + 10.01 = 40.01 counts as large and asks for
    // 10000 cents though the total is just 10 over the hold, while 30 + 10 = 40 does not. With d-8
    // alone selected the lines come to 30, so the ordinary rule applies. "fixed" asks for its 15
    // even at a total of 1, but not at 0.
    const std::vector<Case> cases{
        {"excess: 60 over 50", excess, ten, 60.00, 1000},
        {"excess: under what is held", excess, ten, 49.50, 0},
        {"fixed: any total",
         {{"incrementalAuthTrigger", "fixed"}, {"incrementalAuthTriggerFixAmount", 15}},
         ten,
         1,
         1500},
        {"fixed: nothing owed",
         {{"incrementalAuthTrigger", "fixed"}, {"incrementalAuthTriggerFixAmount", 15}},
         ten,
         0,
         0},
        {"fixed_buffer: 55.00 is inside the buffer", buffer, ten, 55.00, 0},
        {"fixed_buffer: 55.01 is past it", buffer, ten, 55.01, 2000},
        {"twice_inc_fixed: 40.01 is large", twice, QJsonArray{tabLine("d-8", 30, "new"), tabLine("d-9", 10.01, "new")},
         60, 10000},
        {"twice_inc_fixed: 40 takes the ordinary rule", twice,
         QJsonArray{tabLine("d-8", 30, "new"), tabLine("d-9", 10, "new")}, 70, 2000},
        {"twice_inc_fixed: multi counts the selected only",
         twice,
         QJsonArray{tabLine("d-8", 30, "new"), tabLine("d-9", 10.01, "new")},
         70,
         2000,
         {"d-8"}},
        {"an unknown rule", {{"incrementalAuthTrigger", "other"}}, ten, 500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nextCase();
        setRules(c.rules);
        openOrder(tabbedOrder(c.lines, c.total));
        if (!c.multiSelected.isEmpty()) selectLines(c.multiSelected);
        // The scripted approval carries the whole amount now held, not the increment: for 1000
        // more on top of 50.00 it says 6000. Cases without a card step script nothing, and the
        // check on frames shows that the terminal was not asked.
        if (c.incrementCents > 0) terminal.script.append({200, paxApproval(5000 + c.incrementCents, "ecr-1", "9")});
        ASSERT_TRUE(tapSend());
        // Multi mode sends its lines through a different endpoint, so the path to wait for depends
        // on whether the case selects lines.
        const QString sendPath = c.multiSelected.isEmpty() ? "/v2/details/send/new" : "/api/details/send";
        ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo(sendPath) == 1; }, 20000))
            << paths().join(' ').toStdString();
        settle();
        if (c.incrementCents == 0) {
            EXPECT_TRUE(terminal.frames.isEmpty());
            EXPECT_EQ(requestsTo("/v2/creditcard/incremental-auth"), 0);
            continue;
        }
        ASSERT_EQ(terminal.frames.size(), 1);
        const auto fields = frameFields(terminal.frames[0]);
        EXPECT_EQ(fields.value(2), typeCode("IncrementalAuth"));
        // The terminal is asked for the increment alone, while the server record and the banner
        // below carry the new total. For 1000 the frame says 1000, the record 60.00 and the banner
        // $60.00.
        EXPECT_EQ(fields.value(3), QByteArray::number(c.incrementCents));
        EXPECT_TRUE(fields.value(5).startsWith("ecr-1")) << "the terminal's reference of the tab";
        EXPECT_TRUE(fields.value(5).endsWith("9")) << "the tab's transaction number";

        // Recorded with what the terminal now holds, then "Authorization OK"; the banner follows.
        const QJsonObject record = bodyOf("/v2/creditcard/incremental-auth");
        EXPECT_EQ(record["transactionId"].toString(), "ecr-1");
        EXPECT_EQ(record["staff"].toString(), "Anne");
        EXPECT_DOUBLE_EQ(record["amount"].toDouble(), (5000 + c.incrementCents) / 100.0);
        EXPECT_TRUE(anyAlert(StatusAlert::Kind::Successful, kOk));
        auto* banner = page()->findChild<QLabel*>("TakingOrderPageAuthBanner");
        EXPECT_EQ(banner->text(),
                  QStringLiteral("VISA (4242) Authorized $%1").arg((5000 + c.incrementCents) / 100.0, 0, 'f', 2));
        // Compares first positions in the list of requests. The hold must be raised and recorded
        // before the kitchen gets the lines.
        EXPECT_LT(paths().indexOf("/v2/creditcard/incremental-auth"), paths().indexOf(sendPath))
            << "authorised before sending";
    }
}

// ---- a new tab ----

TEST_F(BarTabSendTest, ANewTabIsPreAuthorisedRecordedNamedAndThenSent)
{
    // The two cases differ in whether the staff change the proposed name, which decides if the
    // order's customer has to be written back.
    struct Case {
        const char* name;
        QString customer;  // the order's name
        QString typed;     // what the staff leave in the name field
        bool renamed;
    };
    for (const Case& c : {Case{"the proposed name kept", "Kim", "Kim", false}, Case{"a new name", "", "Lee", true}}) {
        SCOPED_TRACE(c.name);
        nextCase();
        setRules({{"initailPreAuthorization", "first"}});
        QJsonObject o = order("o-1", "bar", QJsonArray{tabLine("d-1", 20.00, "new"), tabLine("d-2", 3.40, "new")}, 25);
        if (!c.customer.isEmpty()) o["customerName"] = c.customer;
        openOrder(o);
        // The banner is built from this transaction, which the order refers to once the
        // pre-authorisation is recorded, so it has to exist before the tap.
        transactions["tx-new"] = QJsonObject{{"saleAmount", 24.0}, {"cardType", "visa"}, {"cardNum", "4242"}};
        // The new lines come to 23.40, which the rule "first" rounds up to 24, so the terminal is
        // asked for 2400 cents and approves as much.
        terminal.script.append({200, paxApproval(2400)});
        ASSERT_TRUE(tapSend());
        ASSERT_TRUE(answer("TwoChoiceDialog", "TwoChoiceDialogFirstButton"));

        Overlay* dialog = waitForOverlay(QStringLiteral("BarTabDialog"), 20000);
        ASSERT_NE(dialog, nullptr) << paths().join(' ').toStdString();
        ASSERT_EQ(terminal.frames.size(), 1);
        const auto fields = frameFields(terminal.frames[0]);
        EXPECT_EQ(fields.value(2), typeCode("Auth"));
        EXPECT_EQ(fields.value(3), "2400");
        // Field 5 holds several parts joined by PaxUtils::kUs, and the first part is the reference
        // made up for this authorisation: twelve lowercase hex digits.
        const QByteArray reference = fields.value(5).split(PaxUtils::kUs).value(0);
        EXPECT_EQ(reference.size(), 12);
        EXPECT_TRUE(QRegularExpression("^[0-9a-f]{12}$").match(QString::fromLatin1(reference)).hasMatch())
            << reference.toStdString();
        const QJsonObject recorded = bodyOf("/v2/order/auth");
        // The record carries the reference from the terminal's reply, not the twelve digits sent
        // to it. A later void is addressed by this same reply reference.
        EXPECT_EQ(recorded["POSReferenceNumber"].toString(), "ecr-new");
        EXPECT_DOUBLE_EQ(recorded["totalAmount"].toDouble(), 24.0);
        EXPECT_TRUE(anyAlert(StatusAlert::Kind::Successful, kOk));
        auto* banner = page()->findChild<QLabel*>("TakingOrderPageAuthBanner");
        EXPECT_TRUE(banner->isVisible());
        EXPECT_EQ(banner->text(), "VISA (4242) Authorized $24.00");
        EXPECT_EQ(dialog->findChild<QLabel*>("BarTabDialogAmount")->text(), "$24.00");
        EXPECT_FALSE(dialog->isDismissible());
        // The tab is already held and recorded here, yet the lines wait for the name dialog, so an
        // unnamed tab does not reach the kitchen.
        EXPECT_EQ(requestsTo("/v2/details/send/new"), 0) << "nothing is sent before the tab has its name";

        auto* field = dialog->findChild<QLineEdit*>("BarTabDialogNameField");
        EXPECT_EQ(field->text(), c.customer);
        field->setText(c.typed);
        ASSERT_TRUE(answer("BarTabDialog", "BarTabDialogSendButton"));
        ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("/v2/details/send/new") == 1; }));
        // Keeping the proposed name costs no request. A changed one is saved on the order, and
        // that must come before the send.
        EXPECT_EQ(requestsTo("/api/order/customer"), c.renamed ? 1 : 0);
        if (c.renamed) {
            EXPECT_EQ(orders["o-1"]["customerName"].toString(), c.typed);
            EXPECT_LT(paths().indexOf("/api/order/customer"), paths().indexOf("/v2/details/send/new"));
        }
        settle();
    }
}

TEST_F(BarTabSendTest, ADeclineShowsTheFailureAndSendsNothing)
{
    // A new pre-authorisation, then an increment of a tab.
    setRules({{"initailPreAuthorization", "first"},
              {"incrementalAuthTrigger", "fixed"},
              {"incrementalAuthTriggerFixAmount", 10}});
    openOrder(order("o-1", "bar", QJsonArray{tabLine("d-1", 12, "new")}, 12));
    terminal.script.append({200, paxDecline()});
    ASSERT_TRUE(tapSend());
    ASSERT_TRUE(answer("TwoChoiceDialog", "TwoChoiceDialogFirstButton"));
    ASSERT_TRUE(alertShown(StatusAlert::Kind::Failed, kDeclined, 20000));
    settle();
    // After a decline there is no hold, so nothing may be recorded on the order and the lines stay
    // unsent.
    EXPECT_EQ(requestsTo("/v2/order/auth"), 0);
    EXPECT_EQ(requestsTo("/v2/details/send/new"), 0);
    EXPECT_FALSE(anyAlert(StatusAlert::Kind::Successful, kOk));

    nextCase();
    // This order already has its 50 held, so the tap goes straight to the terminal without an
    // offer. Approved, the raise would make 60.00, which is the banner text ruled out at the end.
    openOrder(tabbedOrder(QJsonArray{tabLine("d-1", 12, "new")}, 62));
    terminal.script.append({200, paxDecline()});
    ASSERT_TRUE(tapSend());
    ASSERT_TRUE(alertShown(StatusAlert::Kind::Failed, kDeclined, 20000));
    settle();
    EXPECT_EQ(requestsTo("/v2/creditcard/incremental-auth"), 0);
    EXPECT_EQ(requestsTo("/v2/details/send/new"), 0);
    EXPECT_EQ(terminal.frames.size(), 1);
    EXPECT_NE(page()->findChild<QLabel*>("TakingOrderPageAuthBanner")->text(), "VISA (4242) Authorized $60.00")
        << "a declined raise is not shown as held";
}

// ---- the money steps that can fail after the card said yes ----

TEST_F(BarTabSendTest, AnIncrementRecordIsRetriedOnceAndOkOnlyOnceRecorded)
{
    // The fixed rule makes each tap ask for 10 more, so the terminal approves 6000 and what is
    // left to test is the recording of that on the server.
    setRules({{"incrementalAuthTrigger", "fixed"}, {"incrementalAuthTriggerFixAmount", 10}});
    struct Case {
        const char* name;
        int failures;
        bool recorded;
    };
    // One failure lets the retry succeed, two use up both attempts. Either way the server sees
    // exactly two record requests.
    for (const Case& c : {Case{"the retry records it", 1, true}, Case{"both attempts fail", 2, false}}) {
        SCOPED_TRACE(c.name);
        nextCase();
        recordFailures = c.failures;
        openOrder(tabbedOrder(QJsonArray{tabLine("d-1", 12, "new")}, 62));
        terminal.script.append({200, paxApproval(6000, "ecr-1", "9")});
        ASSERT_TRUE(tapSend());
        // The lines are sent in both cases: the card was approved, so a missing record must not
        // hold up the order. It is reported to the staff instead.
        ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("/v2/details/send/new") == 1; }, 20000));
        settle();
        EXPECT_EQ(requestsTo("/v2/creditcard/incremental-auth"), 2);
        EXPECT_EQ(terminal.frames.size(), 1) << "the card is raised once, whatever the record does";
        // Exactly one of the two alerts may show. "Authorization OK" stands for approved and
        // recorded, so an approval without a record gets the failure text.
        EXPECT_EQ(anyAlert(StatusAlert::Kind::Successful, kOk), c.recorded);
        EXPECT_EQ(anyAlert(StatusAlert::Kind::Failed,
                           QStringLiteral("The card authorization was raised, but it could not be recorded on the "
                                          "order server. Please check the tab before closing it.")),
                  !c.recorded);
    }
}

TEST_F(BarTabSendTest, APreAuthorisationTheOrderCannotRecordIsVoidedOnItsTerminal)
{
    // A hold that no order knows of would tie up the guest's money, so a failed record must be
    // followed by a void. The fixed 30 makes the approved amount 3000.
    setRules({{"initailPreAuthorization", "fixed"}, {"initailPreAuthorizationFixAmount", 30}});
    struct Case {
        const char* name;
        int authStatus;
        bool voidApproved;
        const char* message;
    };
    // A 204 counts as a failure just like a 500, because the answer has to contain the updated
    // order. In the last case the terminal refuses the void, and the staff get a different message
    // since the hold is still there.
    for (const Case& c : {Case{"the server fails", 500, true, "barArea.preauthVoided"},
                          Case{"the server answers without the order", 204, true, "barArea.preauthVoided"},
                          Case{"the void fails too", 500, false, "barArea.preauthNotVoided"}}) {
        SCOPED_TRACE(c.name);
        nextCase();
        authStatus = c.authStatus;
        openOrder(order("o-1", "bar", QJsonArray{tabLine("d-1", 12, "new")}, 12));
        // Answers are used in the order they are appended: the first approves the hold, the second
        // answers the void.
        terminal.script.append({200, paxApproval(3000, "ecr-new", "77")});
        terminal.script.append({200, c.voidApproved ? paxApproval(3000, "ecr-new", "77") : paxDecline()});
        ASSERT_TRUE(tapSend());
        ASSERT_TRUE(answer("TwoChoiceDialog", "TwoChoiceDialogFirstButton"));
        ASSERT_TRUE(alertShown(StatusAlert::Kind::Failed, Translator::tr(c.message), 20000));
        settle();
        ASSERT_EQ(terminal.frames.size(), 2);
        const auto voided = frameFields(terminal.frames[1]);
        EXPECT_EQ(voided.value(2), typeCode("Void"));
        // The void names the hold by what the terminal returned, "ecr-new" and "77", so both must
        // be carried over from the approval.
        EXPECT_EQ(voided.value(5).split(PaxUtils::kUs).value(0), "ecr-new");
        EXPECT_TRUE(voided.value(5).endsWith("77")) << "the terminal's own transaction";
        EXPECT_EQ(requestsTo("/v2/details/send/new"), 0);
        EXPECT_FALSE(anyAlert(StatusAlert::Kind::Successful, kOk));
        // A timeout of 0 looks at the present state without waiting. The name dialog belongs to a
        // recorded tab and must not open here.
        EXPECT_EQ(waitForOverlay("BarTabDialog", 0), nullptr);
    }
}

TEST_F(BarTabSendTest, APreAuthorisationOfUnknownOutcomeIsSentAgainUnchanged)
{
    // When the answer is lost, the card may or may not be held. Repeating the same reference and
    // amount lets the terminal recognise the request, whereas a new reference could hold the money
    // twice.
    setRules({{"initailPreAuthorization", "fixed"}, {"initailPreAuthorizationFixAmount", 30}});
    openOrder(order("o-1", "bar", QJsonArray{tabLine("d-1", 12, "new")}, 12));
    terminal.mode = FakePaxTerminal::Mode::Hangup;  // the answer is lost on the way
    ASSERT_TRUE(tapSend());
    ASSERT_TRUE(answer("TwoChoiceDialog", "TwoChoiceDialogFirstButton"));
    ASSERT_TRUE(alertShown(StatusAlert::Kind::Failed, kDeclined, 20000));
    settle();
    // Without an approval in hand nothing is recorded, even though the terminal did receive the
    // frame.
    EXPECT_EQ(requestsTo("/v2/order/auth"), 0);
    ASSERT_EQ(terminal.frames.size(), 1);
    // Kept to check at the end that a later tab does not reuse this reference.
    const QByteArray first = frameFields(terminal.frames[0]).value(5).split(PaxUtils::kUs).value(0);

    // The rules change meanwhile; the same authorisation goes out again, and the terminal's
    // duplicate answer settles it: the card is held once.
    nextCase();
    // A fresh request under this rule would ask for 5000. The frame must still say 3000, which
    // shows that the pending authorisation is repeated as it was and not worked out again.
    setRules({{"initailPreAuthorization", "fixed"}, {"initailPreAuthorizationFixAmount", 50}});
    terminal.mode = FakePaxTerminal::Mode::Answer;
    transactions["tx-new"] = QJsonObject{{"saleAmount", 30.0}, {"cardType", "visa"}, {"cardNum", "4242"}};
    terminal.script.append({200, paxApproval(3000)});
    ASSERT_TRUE(tapSend());
    ASSERT_TRUE(answer("TwoChoiceDialog", "TwoChoiceDialogFirstButton"));
    ASSERT_NE(waitForOverlay(QStringLiteral("BarTabDialog"), 20000), nullptr);
    // The queries are counted across nextCase(), unlike the frames, so the first and the repeated
    // request can be compared as a whole here.
    ASSERT_EQ(terminal.queries.size(), 2);
    EXPECT_EQ(terminal.queries[1], terminal.queries[0]) << "the same reference and amount";
    EXPECT_EQ(frameFields(terminal.frames.last()).value(3), "3000");
    EXPECT_EQ(requestsTo("/v2/order/auth"), 1);

    // Settled: the next new tab gets a reference of its own.
    ASSERT_TRUE(answer("BarTabDialog", "BarTabDialogSendButton"));
    settle();
    nextCase();
    openOrder(order("o-2", "bar", QJsonArray{tabLine("d-9", 12, "new")}, 12));
    // A decline is enough here: the reference is already in the frame, and no record or name
    // dialog has to follow.
    terminal.script.append({200, paxDecline()});
    ASSERT_TRUE(tapSend());
    ASSERT_TRUE(answer("TwoChoiceDialog", "TwoChoiceDialogFirstButton"));
    ASSERT_TRUE(alertShown(StatusAlert::Kind::Failed, kDeclined, 20000));
    settle();
    ASSERT_EQ(terminal.queries.size(), 3);
    EXPECT_NE(frameFields(terminal.frames.last()).value(5).split(PaxUtils::kUs).value(0), first);
}

TEST_F(BarTabSendTest, AHoldApprovedAfterThePageWentIsStillRecordedOrVoided)
{
    // The approval can arrive when the page that asked for it no longer exists. The work of
    // recording or voiding the hold must therefore not depend on the page being alive.
    setRules({{"initailPreAuthorization", "fixed"}, {"initailPreAuthorizationFixAmount", 30}});
    for (const int status : {200, 500}) {
        SCOPED_TRACE(status == 200 ? "recorded" : "the record fails, so it is voided");
        nextCase();
        authStatus = status;
        openOrder(order("o-1", "bar", QJsonArray{tabLine("d-1", 12, "new")}, 12));
        // The terminal takes the frame but keeps its answer back until answerHeld(), which gives
        // the test time to remove the page in between.
        terminal.mode = FakePaxTerminal::Mode::Held;
        terminal.script.append({200, paxApproval(3000, "ecr-new", "77")});
        // This second approval is for the void in the 500 round. In the 200 round no second frame
        // is sent and it goes unused.
        terminal.script.append({200, paxApproval(3000, "ecr-new", "77")});
        ASSERT_TRUE(tapSend());
        ASSERT_TRUE(answer("TwoChoiceDialog", "TwoChoiceDialogFirstButton"));
        // The page may go only after the terminal has the request; popped earlier, the test would
        // not cover an approval that is under way.
        ASSERT_TRUE(testutil::waitUntil([&] { return terminal.frames.size() == 1; }, 20000));

        // The page goes while the card is being read; then the terminal approves.
        QPointer<TakingOrderPage> gone(page());
        ASSERT_TRUE(window->router().pop());
        // A popped page is deleted later, which a bare event pass does not do.
        ASSERT_TRUE(testutil::waitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return gone.isNull();
        }));
        // Switched before the held answer is released, so that the void which may follow is
        // answered at once and not held back as well.
        terminal.mode = FakePaxTerminal::Mode::Answer;
        ASSERT_TRUE(terminal.answerHeld());

        ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("/v2/order/auth") == 1; }, 20000));
        EXPECT_EQ(bodyOf("/v2/order/auth")["POSReferenceNumber"].toString(), "ecr-new");
        if (status == 200) {
            settle();
            EXPECT_EQ(terminal.frames.size(), 1) << "a recorded hold is not voided";
            // The order on the server now refers to the new transaction, so the tab can be found
            // again although no page saw the approval.
            EXPECT_EQ(orders["o-1"]["barTabAuthRef"].toString(), "tx-new");
        } else {
            ASSERT_TRUE(testutil::waitUntil([&] { return terminal.frames.size() == 2; }, 20000));
            const auto voided = frameFields(terminal.frames[1]);
            EXPECT_EQ(voided.value(2), typeCode("Void"));
            EXPECT_EQ(voided.value(5).split(PaxUtils::kUs).value(0), "ecr-new");
        }
        // With the page gone there is nobody to name the tab, so the lines must not be sent on
        // their own.
        EXPECT_EQ(requestsTo("/v2/details/send/new"), 0);
        settle();
    }
}

// ---- adding to an existing tab ----

class ExistingTabTest : public BarTabSendTest {
protected:
    // Sets up a running tab "o-tab" that totals 30 with 50 held, so under "excess" sending it
    // needs no card step. It is entered twice: in orders, which is what gets loaded after the
    // move, and in dayOrders, which feeds the tab list. The order with the lines to be moved is
    // opened last, when all of that is in place.
    void SetUp() override
    {
        BarTabSendTest::SetUp();
        setRules({{"initailPreAuthorization", "first"}, {"incrementalAuthTrigger", "excess"}});
        QJsonObject tab = order("o-tab", "bar", QJsonArray{tabLine("t-1", 8, "sent")}, 30);
        tab["barTabAuthRef"] = "tx-tab";
        tab["customerName"] = "Ann";
        orders["o-tab"] = tab;
        transactions["tx-tab"] = tabTransaction(50);
        // Builds one entry of the day's list. An empty ref leaves barTabAuthRef out altogether,
        // which makes an order without a card.
        auto simple = [](const QString& id, const QString& type, const QString& status, const QString& number,
                         const QString& name, const QString& ref) {
            OrderJson s(id);
            s.type(type).status(status).number(number).set("customerName", name).created("2026-12-15T10:00:00");
            s.set("createdTimeForDisplay", "2026-12-15T10:00:00");
            if (!ref.isEmpty()) s.set("barTabAuthRef", ref);
            return s.json();
        };
        // Just o-tab and o-tab2 belong in the tab list. The other three each miss one condition:
        // o-paid is not open, o-noauth has no card, o-stay is not a bar order.
        dayOrders = QJsonArray{simple("o-tab", "bar", "open", "5", "Ann", "tx-tab"),
                               simple("o-paid", "bar", "paid", "6", "Paid Pat", "tx-p"),
                               simple("o-noauth", "bar", "open", "7", "No Card", ""),
                               simple("o-stay", "stay", "open", "8", "Table", "tx-s"),
                               simple("o-tab2", "bar", "open", "12", "bob", "tx-b")};
        openOrder(order("o-1", "bar",
                        QJsonArray{tabLine("d-1", 10, "new"), tabLine("d-2", 4, "new"), tabLine("d-3", 6, "sent")},
                        20));
    }
    // Waits for the dialog and then for its entries, which are loaded after it opens. If none
    // arrive it still returns the dialog, so null means that the dialog itself did not appear.
    SelectTabDialog* tabs()
    {
        auto* d = qobject_cast<SelectTabDialog*>(waitForOverlay(QStringLiteral("SelectTabDialog")));
        if (d) testutil::waitUntil([&] { return !d->tabs().isEmpty(); });
        return d;
    }
    // Picks the tab's row and confirms. Returns false when the dialog or the row is missing, so
    // callers assert on it.
    bool chooseTab(const QString& id)
    {
        SelectTabDialog* d = tabs();
        if (!d) return false;
        auto* row = d->findChild<QAbstractButton*>(SelectTabDialog::tabButtonName(id));
        if (!row) return false;
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
        return answer("SelectTabDialog", "SelectTabDialogConfirmButton");
    }
    // The ids in the order they were sent, so a comparison checks the sequence as well as the
    // content.
    QStringList movedIds() const
    {
        QStringList ids;
        for (const auto& v : bodyOf("/v2/order/bar-tab-transfer-items")["transferedItems"].toArray())
            ids << v.toString();
        return ids;
    }
};

TEST_F(ExistingTabTest, TheLinesMoveToTheChosenTabWhichIsSentAtOnceDespiteTheThrottle)
{
    ASSERT_TRUE(tapSend());
    ASSERT_TRUE(answer("TwoChoiceDialog", "TwoChoiceDialogSecondButton"));
    SelectTabDialog* dialog = tabs();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isDismissible());
    // The tap's throttle window is still open when the tab is chosen (made long, so that no
    // machine is slow enough to close it).
    Throttle::reset(TakingOrderPage::kSendThrottleTag);
    // This has to follow the tap above, which the throttle would otherwise drop. The reset makes
    // allow() succeed and open a fresh window, and the tab's send must then get through in spite
    // of it.
    ASSERT_TRUE(Throttle::allow(TakingOrderPage::kSendThrottleTag, 600000));
    ASSERT_TRUE(chooseTab("o-tab"));

    // The move, the switch to the tab, and its send, which goes through the increment rules.
    ASSERT_TRUE(testutil::waitUntil([&] { return sentOrders.size() == 1; }, 20000)) << paths().join(' ').toStdString();
    EXPECT_EQ(sentOrders, QStringList{"o-tab"}) << "the order that was on the page is not sent";
    const QJsonObject move = bodyOf("/v2/order/bar-tab-transfer-items");
    EXPECT_EQ(move["transferOrderID"].toString(), "o-tab");
    // d-3 was sent earlier and moves as well: the whole order joins the tab, not just its new
    // lines.
    EXPECT_EQ(movedIds(), (QStringList{"d-1", "d-2", "d-3"})) << "single mode takes every line";
    EXPECT_TRUE(move["receivedItems"].toArray().isEmpty());
    const QList<QString> p = paths();
    // The order of steps matters: the lines must be on the tab before it is loaded, and its hold
    // must be known before the increment rule can decide on the send.
    EXPECT_LT(p.indexOf("/v2/order/bar-tab-transfer-items"), p.indexOf("/api/order/lock/o-tab"));
    EXPECT_LT(p.indexOf("/api/order/lock/o-tab"), p.indexOf("/v2/creditcard/transaction/tx-tab"));
    EXPECT_LT(p.indexOf("/v2/creditcard/transaction/tx-tab"), p.indexOf("/v2/details/send/new"));
    EXPECT_EQ(heldId(), "o-tab");
    EXPECT_TRUE(terminal.frames.isEmpty()) << "the tab's 50 still covers its 30";
    auto* banner = page()->findChild<QLabel*>("TakingOrderPageAuthBanner");
    EXPECT_TRUE(testutil::waitUntil([&] { return banner->isVisible(); }));
    EXPECT_EQ(banner->text(), "VISA (4242) Authorized $50.00");
    settle();

    // A tap inside the throttle's window is still dropped.
    ASSERT_TRUE(tapSend());
    settle();
    EXPECT_EQ(sentOrders.size(), 1);
}

TEST_F(ExistingTabTest, PartialSendMovesOnlyTheSelectedLinesOrAll)
{
    // button is the answer to the "Partial Send" question and moved is the set of lines that
    // answer must take along. d-2 is selected in both cases, so the button alone makes the
    // difference.
    struct Case {
        const char* name;
        const char* button;
        QStringList moved;
    };
    for (const Case& c : {Case{"send selected", "TwoChoiceDialogSecondButton", {"d-2"}},
                          Case{"send all", "TwoChoiceDialogFirstButton", {"d-1", "d-2", "d-3"}}}) {
        SCOPED_TRACE(c.name);
        nextCase();
        // Emptied by hand so that the single entry awaited below comes from this round.
        sentOrders.clear();
        openOrder(order("o-1", "bar",
                        QJsonArray{tabLine("d-1", 10, "new"), tabLine("d-2", 4, "new"), tabLine("d-3", 6, "sent")},
                        20));
        selectLines({"d-2"});
        // A selected modifier is not a line and stays out of the move.
        SelectedOrderItem modifier;
        modifier.type = "modifier";
        modifier.id = "m-1";
        modifier.parentIds = "d-2";
        window->container().notifier(selectedOrderItemsProvider)->addToSelection(modifier);
        ASSERT_TRUE(tapSend());
        // Two dialogs with the same object name follow each other. This answers the offer of a
        // tab; the next call to offer() then gets the partial-send question, which the title check
        // confirms.
        ASSERT_TRUE(answer("TwoChoiceDialog", "TwoChoiceDialogSecondButton"));
        TwoChoiceDialog* partial = offer();
        ASSERT_NE(partial, nullptr);
        EXPECT_EQ(partial->findChild<QLabel*>("TwoChoiceDialogTitle")->text(), "Partial Send");
        EXPECT_EQ(partial->findChild<QLabel*>("TwoChoiceDialogMessage")->text(),
                  "Only the selected items will be added to the existing tab. All unsent items will be deleted.");
        EXPECT_EQ(buttonText(partial, "TwoChoiceDialogFirstButton"), "Send All");
        EXPECT_EQ(buttonText(partial, "TwoChoiceDialogSecondButton"), "Send Selected");
        // There is no way out without a choice, since the question has just these two answers.
        EXPECT_EQ(partial->findChild<QWidget*>("TwoChoiceDialogCloseButton"), nullptr);
        EXPECT_FALSE(partial->isDismissible());
        auto* first = partial->findChild<QWidget*>("TwoChoiceDialogFirstButton");
        auto* second = partial->findChild<QWidget*>("TwoChoiceDialogSecondButton");
        EXPECT_EQ(first->y(), second->y()) << "side by side";
        ASSERT_TRUE(answer("TwoChoiceDialog", c.button));
        ASSERT_TRUE(chooseTab("o-tab"));
        ASSERT_TRUE(testutil::waitUntil([&] { return sentOrders.size() == 1; }, 20000));
        EXPECT_EQ(movedIds(), c.moved);
        // The selection belonged to the order left behind. The send of the tab uses the
        // single-mode path, so all that is new on the tab goes out.
        EXPECT_EQ(requestsTo("/v2/details/send/new"), 1) << "the tab's send runs in single mode";
        settle();
        // Puts the tab back to its one sent line, so that the second round does not start with the
        // lines moved in the first.
        orders["o-tab"]["seatList"] =
            QJsonArray{QJsonObject{{"seat", 0}, {"detailsList", QJsonArray{tabLine("t-1", 8, "sent")}}}};
    }
}

TEST_F(ExistingTabTest, AFailedMoveKeepsTheStaffOnTheirOrderAndNoTabMeansNoMove)
{
    // "back" in the tab list: nothing moves, nothing is said.
    ASSERT_TRUE(tapSend());
    ASSERT_TRUE(answer("TwoChoiceDialog", "TwoChoiceDialogSecondButton"));
    ASSERT_NE(tabs(), nullptr);
    ASSERT_TRUE(answer("SelectTabDialog", "SelectTabDialogBackButton"));
    settle();
    EXPECT_EQ(requestsTo("/v2/order/bar-tab-transfer-items"), 0);
    EXPECT_EQ(window->overlays().top(), nullptr);

    // As with the pre-authorisation record, a 204 is treated as a failure: a success must bring an
    // answer with content.
    for (const int status : {500, 204}) {
        SCOPED_TRACE(status);
        nextCase();
        transferStatus = status;
        // No order is opened again here. The lines are still on the page's order after a cancel or
        // a failed move, and this second attempt relies on it.
        ASSERT_TRUE(tapSend());
        ASSERT_TRUE(answer("TwoChoiceDialog", "TwoChoiceDialogSecondButton"));
        ASSERT_TRUE(chooseTab("o-tab"));
        ASSERT_TRUE(alertShown(
            StatusAlert::Kind::Failed,
            QStringLiteral("The items could not be moved to the tab. They stay on this order; please try again.")));
        settle();
        EXPECT_EQ(heldId(), "o-1");
        // The switch to the tab starts with locking it, so no lock request means that the page did
        // not leave its own order.
        EXPECT_EQ(requestsTo("/api/order/lock/o-tab"), 0);
        EXPECT_TRUE(sentOrders.isEmpty());
    }
}

// ---- the dialogs themselves ----

TEST_F(ExistingTabTest, TheTabListFiltersByLetterAndSearchAndClearsAChoiceItHides)
{
    // The returned record outlives the dialog, so closed and result can still be read after it has
    // shut.
    auto shown = show(new SelectTabDialog(window->context()));
    SelectTabDialog* d = tabs();
    ASSERT_NE(d, nullptr);
    auto ids = [&] {
        QStringList out;
        for (const auto& t : d->shownTabs()) out << t.id;
        return out;
    };
    EXPECT_EQ(ids(), (QStringList{"o-tab", "o-tab2"})) << "open bar orders with a card, in the server's order";
    EXPECT_EQ(d->findChild<QAbstractButton*>(SelectTabDialog::tabButtonName("o-tab"))->text(), "#5 Ann");
    EXPECT_NE(d->findChild<QAbstractButton*>(SelectTabDialog::letterButtonName("a")), nullptr);
    EXPECT_EQ(d->findChild<QAbstractButton*>(SelectTabDialog::letterButtonName("a"))->text(), "A");
    // Nothing is chosen at first, so there is nothing to confirm yet.
    auto* confirm = d->findChild<QAbstractButton*>("SelectTabDialogConfirmButton");
    EXPECT_FALSE(confirm->isEnabled());

    // Looks the button up by name on each tap, after pending events have run, so no pointer is
    // kept across a change of filter. A failed ASSERT in here ends only the lambda, not the test.
    auto tap = [&](const QString& name) {
        QCoreApplication::processEvents();
        auto* b = d->findChild<QAbstractButton*>(name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    };
    tap(SelectTabDialog::letterButtonName("b"));
    EXPECT_EQ(ids(), QStringList{"o-tab2"});
    // A second tap on the same letter switches that filter off.
    tap(SelectTabDialog::letterButtonName("b"));
    EXPECT_EQ(ids(), (QStringList{"o-tab", "o-tab2"})) << "the letter in force again: every tab";

    tap(SelectTabDialog::tabButtonName("o-tab"));
    EXPECT_TRUE(confirm->isEnabled());
    auto* search = d->findChild<QLineEdit*>("InputBoxField");
    ASSERT_NE(search, nullptr);
    // "12" is the number of o-tab2, while o-tab, number 5, drops out of the list although it is
    // the one chosen.
    QTest::keyClicks(search, "12");
    EXPECT_EQ(ids(), QStringList{"o-tab2"}) << "found by its number";
    // Without this, confirming would move the lines to a tab that the staff can no longer see.
    EXPECT_EQ(d->chosenId(), std::nullopt) << "the hidden choice is cleared";
    EXPECT_FALSE(confirm->isEnabled());
    search->clear();
    QTest::keyClicks(search, "ANN");
    EXPECT_EQ(ids(), QStringList{"o-tab"}) << "names match in any case";
    search->clear();
    // Letter and search are both used again after the clear, to show that the dialog still takes a
    // choice and returns its id.
    tap(SelectTabDialog::letterButtonName("b"));
    tap(SelectTabDialog::tabButtonName("o-tab2"));
    screenshot("bar_tab_select_tab_dialog");
    ASSERT_TRUE(answer("SelectTabDialog", "SelectTabDialogConfirmButton"));
    ASSERT_TRUE(testutil::waitUntil([&] { return shown->closed; }));
    EXPECT_EQ(shown->result->toString(), "o-tab2");
}

TEST_F(ExistingTabTest, AFailedLoadLeavesTheListEmptyAndBackStillCloses)
{
    // Each pair makes one of the two loading steps fail. The close-out time is asked for first and
    // the day's orders after it.
    for (const auto& [closeout, day] : {std::pair{500, 200}, std::pair{200, 500}}) {
        SCOPED_TRACE(closeout == 200 ? "the day's orders fail" : "the close-out time fails");
        failure_notice::reset();  // each row is a failure of its own, not a repeat of the last
        closeoutStatus = closeout;
        dayOrdersStatus = day;
        server.clear();
        auto shown = show(new SelectTabDialog(window->context()));
        auto* d = qobject_cast<SelectTabDialog*>(waitForOverlay(QStringLiteral("SelectTabDialog")));
        ASSERT_NE(d, nullptr);
        // If the close-out time fails, the one request is all there is to wait for. Otherwise the
        // second request, for the day's orders, is the one that fails.
        ASSERT_TRUE(server.waitForRequests(closeout == 200 ? 2 : 1));
        // The client's own failure alert comes first; it is answered.
        ASSERT_TRUE(answer("FailedAlert", "StatusAlertOkButton"));
        QCoreApplication::processEvents();
        EXPECT_TRUE(d->tabs().isEmpty());
        EXPECT_TRUE(d->findChildren<QAbstractButton*>(QRegularExpression("^SelectTabDialogTab_")).isEmpty());
        ASSERT_TRUE(answer("SelectTabDialog", "SelectTabDialogBackButton"));
        ASSERT_TRUE(testutil::waitUntil([&] { return shown->closed; }));
        // Closing with back leaves the result unset, which is how a caller tells it from a chosen
        // tab.
        EXPECT_FALSE(shown->result);
    }
}

// The filter rules are static functions on plain data, so this test needs neither a window nor a
// server.
TEST(SelectTabDialogRules, LettersMergeCaseAndAnEmptyNameFiltersNothing)
{
    auto tab = [](const QString& id, const QString& name, const QString& number = "1") {
        SimpleOrder o;
        o.id = id;
        o.customerName = name;
        o.orderNumber = number;
        return o;
    };
    // The entries cover the awkward names: "bob" and "Bea" share a letter in different case, one
    // name is empty, and "120" contains the searched "12".
    const QList<SimpleOrder> all{tab("1", "bob"), tab("2", "Bea"), tab("3", ""), tab("4", "Al"),
                                 tab("5", "zed", "120")};
    // The unnamed tab contributes an empty letter, which comes first; the others are lowercased,
    // merged and sorted.
    EXPECT_EQ(SelectTabDialog::letters(all), (QStringList{"", "a", "b", "z"}));
    auto ids = [](const QList<SimpleOrder>& shown) {
        QStringList out;
        for (const auto& t : shown) out << t.id;
        return out;
    };
    EXPECT_EQ(ids(SelectTabDialog::filtered(all, QString("b"), "")), (QStringList{"1", "2"}));
    EXPECT_EQ(ids(SelectTabDialog::filtered(all, QString(""), "")), ids(all)) << "the empty letter filters nothing";
    // nullopt means that no letter is chosen. The search matches part of a number: "12" is found
    // in "120" but not in the "1" of the others.
    EXPECT_EQ(ids(SelectTabDialog::filtered(all, std::nullopt, "12")), QStringList{"5"});
    // Letter and search must both match: "b" leaves bob and Bea, and "ea" then keeps Bea alone.
    EXPECT_EQ(ids(SelectTabDialog::filtered(all, QString("b"), "ea")), QStringList{"2"});
}

TEST_F(BarTabSendTest, TheNameDialogRefusesAnEmptyNameAndTakesSpacesAsTheyAre)
{
    // Opened without a proposed name, so the field starts empty and both ways of submitting can be
    // refused.
    auto shown = show(new BarTabDialog(window->context(), 24, QString()));
    Overlay* d = waitForOverlay("BarTabDialog");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->findChild<QLabel*>("BarTabDialogTitle")->text(), "Bar Tab");
    EXPECT_EQ(d->findChild<QLabel*>("BarTabDialogAmount")->text(), "$24.00");
    auto* field = d->findChild<QLineEdit*>("BarTabDialogNameField");
    ASSERT_TRUE(testutil::waitUntil([&] { return field->hasFocus(); })) << "the field takes the focus at once";
    // The press itself works, so answer() is true, but the dialog must stay open. The Return key
    // is tried next because it is a second way to submit.
    ASSERT_TRUE(answer("BarTabDialog", "BarTabDialogSendButton"));
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown->closed) << "no name, no close";
    QTest::keyClicks(field, "Kim");
    screenshot("bar_tab_name_dialog");
    // Replaces the typed name with two spaces. The test for emptiness does not trim, so this
    // closes the dialog, and the result is the two spaces unchanged.
    field->setText("  ");
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(testutil::waitUntil([&] { return shown->closed; }));
    EXPECT_EQ(shown->result->toString(), "  ");
}

}  // namespace
