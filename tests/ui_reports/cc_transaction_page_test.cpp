#include <gtest/gtest.h>

#include <optional>

#include <QLabel>
#include <QUrlQuery>

#include "support/event_loop_idle.h"
#include "support/short_time_out.h"
#include "ui/shared_widgets/layout_helpers.h"

#include "services/flows/card_journal.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/cc_transaction_api/cc_transaction_api.h"
#include "ui/shared_widgets/notice_dialogs.h"

#include "reports_fixture.h"
#include "ui/general/landscape_pos/pages/cc_transaction_page/cc_transaction_action.h"
#include "ui/general/landscape_pos/pages/cc_transaction_page/cc_transaction_page.h"
#include "ui/general/landscape_pos/widgets/report_table.h"
#include "ui/shared_widgets/number_input_popup.h"
#include "ui/shared_widgets/status_alerts.h"

using namespace reportstest;

namespace {

// Builds one transaction record with working defaults: an approved VISA sale by Anne on an open
// batch. The reference doubles as the invoice number, which decides the row's place in the list.
QJsonObject tx(const QString& reference, QJsonObject extra = {})
{
    QJsonObject j{{"POSReferenceNumber", reference},
                  {"invoiceNumber", reference},
                  {"serverName", "Anne"},
                  {"status", "Approved"},
                  {"cardType", "VISA"},
                  {"authCode", "A1"},
                  {"cardNum", "4242"},
                  {"saleAmount", 10.0},
                  {"tipAmount", 1.0},
                  {"totalAmount", 11.0},
                  {"terminalIP", "127.0.0.5"},
                  {"terminalPort", "10009"},
                  {"creditTerminalType", "pax"},
                  {"RefNum", "N-" + reference},
                  {"transactionTime", "2026-03-10T09:00:00"}};
    // Extras are written last, so they replace a default or add a new key. Nothing is recomputed:
    // tx("B", {{"tipAmount", 12.34}}) still carries a totalAmount of 11.0, so a case that depends
    // on the sums must pass every amount it changes.
    for (auto it = extra.begin(); it != extra.end(); ++it) j[it.key()] = it.value();
    return j;
}

// Opens the page and acts on it as a cashier would. openWith has to run first, because table(),
// and the helpers built on it, go through the page pointer that it fills.
class CcTransactionPageTest : public ReportsTest {
protected:
    // The default nick equals the serverName that tx() writes, so the signed-in member owns the
    // listed transactions; passing another nick makes them someone else's. The list is routed
    // before the page opens because the page fetches it while loading.
    void openWith(const QJsonArray& list, const QString& nick = QStringLiteral("Anne"))
    {
        routeJson("GET /v2/creditcard/transactions/unbatched", list);
        openAs(nick, QStringLiteral("/cc-transaction"));
        // The predicate stores the page as it polls, so the pointer is set by the time the wait
        // ends. Finding the page is not enough: rows can be read once loaded() is true.
        ASSERT_TRUE(testutil::waitUntil([this] {
            return (page = find<CcTransactionPage>(QStringLiteral("CcTransactionPage"))) && page->loaded();
        }));
    }
    ReportTable* table() const { return page->list()->table(); }
    void tapRow(int row) { QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, table()->cellCenter(row, 1)); }
    // Sends the press straight to the focused widget. sendEvent returns after the handler has run,
    // so a cell can be checked on the next line without waiting. Something must hold the focus,
    // which a row tap normally sees to.
    void key(Qt::Key k, const QString& text = {})
    {
        auto* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QCoreApplication::sendEvent(focus, &press);
    }
    // Gives an empty string when the overlay does not appear or is not a StatusAlert, so a missing
    // alert fails the text comparison instead of crashing.
    QString alertText(const QString& name) const
    {
        auto* alert = qobject_cast<StatusAlert*>(waitForOverlay(name));
        return alert ? alert->message() : QString();
    }
    // Finds the button by object name, made of a fixed prefix and the name CcTransactionAction
    // gives the enum value, so the two have to stay in step.
    void tapButton(_ActionButton b)
    {
        ASSERT_TRUE(click(QStringLiteral("CcTransactionAction_") + CcTransactionAction::nameOf(b)));
    }

    // Replaced by each openWith call. After window.reset() it must not be used until the page has
    // been opened again.
    CcTransactionPage* page = nullptr;
};

// Tips are entered as cents that shift left. With 1.23 a "4" gives 123 * 10 + 4 = 1234 cents, or
// 12.34, and Backspace drops the last digit, 1234 to 123 cents. Both functions take the old tip
// and return the new one, so no page is needed here.
TEST(CcTransactionKeys, HardwareKeysAndKeypadShiftCents)
{
    struct Case {
        double tip;
        const char* text;
        int key;
        // No value means the key does not edit a tip, as for a letter or Shift. That differs from
        // an unchanged tip: Backspace at 0 answers 0.0, and a digit beyond the limit answers the
        // old amount.
        std::optional<double> after;
    } keys[] = {
        {1.23, "4", Qt::Key_4, 12.34},
        {0, "5", Qt::Key_5, 0.05},
        {12.34, "", Qt::Key_Backspace, 1.23},
        {0, "", Qt::Key_Backspace, 0.0},
        {0.05, "", Qt::Key_Backspace, 0.0},
        {1.0, "a", Qt::Key_A, std::nullopt},
        {1.0, "", Qt::Key_Shift, std::nullopt},
        {999'999'999'999.99, "1", Qt::Key_1, 999'999'999'999.99},  // twelve whole digits at most
    };
    for (const auto& c : keys) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CcTransactionList::tipAfterKey(c.tip, QString::fromLatin1(c.text), c.key), c.after);
    }
    // The on-screen keypad shifts the same way, and its "00" key moves two places: 1.25 is 125
    // cents, which becomes 12500, or 125.00. At the twelve-digit limit it answers no value, where
    // the hardware keys answer the old tip.
    struct Pad {
        double tip;
        const char* key;
        std::optional<double> after;
    } pad[] = {{0, "1", 0.01},      {0.01, "2", 0.12},  {0.12, "5", 1.25},
               {1.25, "00", 125.0}, {1.23, "4", 12.34}, {999'999'999'999.99, "9", std::nullopt}};
    for (const auto& c : pad) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(CcTransactionAction::tipAfterKeypad(c.tip, QString::fromLatin1(c.key)), c.after);
    }
}

// Invoices are compared as text in descending order, so "9" comes before "100" and "100" before
// "10"; a numeric order would put 100 first. The records are passed in another order to show that
// the page sorts them.
TEST_F(CcTransactionPageTest, ListsByInvoiceAsTextWithTenColumns)
{
    openWith(QJsonArray{tx("10", {{"message", "Signature missing"}}), tx("9", {{"creditCardSurchargeCharge", 0.35}}),
                        tx("100", {{"isBatchClosed", true}})});
    EXPECT_EQ(table()->columnCount(), 10);
    EXPECT_EQ(table()->columnTexts(0), (QStringList{"9", "100", "10"}));
    // The surcharge column shows $0.00 for a record without the field, and the batch column reads
    // Open when isBatchClosed is absent.
    EXPECT_EQ(table()->columnTexts(6), (QStringList{"$0.35", "$0.00", "$0.00"}));
    EXPECT_EQ(table()->columnTexts(9), (QStringList{"Open", "Closed", "Open"}));
    // Row 2 is invoice 10, the one record with a message. The message marks the first cell as a
    // warning and becomes its tooltip.
    EXPECT_TRUE(table()->row(2).cells[0].warning);
    EXPECT_EQ(table()->row(2).cells[0].tooltip, QStringLiteral("Signature missing"));
    EXPECT_TRUE(table()->row(0).cells[5].outlined);
}

// A typed tip stays on the page until the selection moves to another row or the page goes away;
// then one post carries the final amount. The records sort as B in row 0 and A in row 1.
TEST_F(CcTransactionPageTest, TypedTipsArePostedOncePerSelectionChangeAndOnLeaving)
{
    routeJson("POST /v2/creditcard/tip/adjust", tx("B", {{"tipAmount", 12.34}}));
    openWith(QJsonArray{tx("B"), tx("A")});
    // Before any selection the keys do nothing.
    key(Qt::Key_5, "5");
    EXPECT_EQ(table()->cellText(0, 5), QStringLiteral("$1.00"));

    tapRow(0);
    ASSERT_TRUE(table()->row(0).selected);
    // Starting at $1.00, the digits give 10.02, 100.23 and 1002.34; Backspace returns to 100.23
    // and the last 4 restores 1002.34.
    key(Qt::Key_2, "2");
    key(Qt::Key_3, "3");
    key(Qt::Key_4, "4");
    key(Qt::Key_Backspace);
    key(Qt::Key_4, "4");
    EXPECT_EQ(table()->cellText(0, 5), QStringLiteral("$1,002.34"));
    EXPECT_EQ(countOf("POST /v2/creditcard/tip/adjust"), 0) << "typing sends nothing";

    // Neither step changes the selection, so neither may post. The count of exactly one after
    // Key_Down would expose an extra request from here.
    tapRow(0);        // the same row again records nothing
    key(Qt::Key_Up);  // already the first row
    EXPECT_TRUE(table()->row(0).selected);
    key(Qt::Key_Down);
    ASSERT_TRUE(server.waitForRequests(1));
    const bool posted = testutil::waitUntil([this] { return countOf("POST /v2/creditcard/tip/adjust") == 1; });
    // Lists what the server did receive before the assertion ends the test, which tells a request
    // that was never sent from one sent to another route or with another body.
    if (!posted)
        for (const auto& r : server.requests())
            ADD_FAILURE() << r.method.constData() << " " << r.rawPath.constData() << " " << r.body.constData();
    ASSERT_TRUE(posted);
    const QJsonObject body = bodyOf(requestsTo("POST /v2/creditcard/tip/adjust")[0]);
    EXPECT_EQ(body["transactionID"].toString(), QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(body["tip"].toDouble(), 1002.34);
    // The routed answer holds 12.34 instead of the typed 1002.34 on purpose: the cell can show
    // $12.34 only if the page takes over the returned record.
    EXPECT_TRUE(table()->row(1).selected);
    // The server has the request before the page has its answer.
    testutil::waitUntil([this] { return table()->cellText(0, 5) == QStringLiteral("$12.34"); });
    EXPECT_EQ(table()->cellText(0, 5), QStringLiteral("$12.34")) << "the server's record replaces the row";

    // An untouched tip is not sent when the selection moves on; a changed one is sent as the page goes.
    tapRow(0);
    // The tip now starts from the server's 12.34, so a 7 gives 1234 * 10 + 7 = 12347 cents, the
    // 123.47 expected below.
    key(Qt::Key_7, "7");
    // Empties the request log so that the count of one below refers to the post made on leaving,
    // not to the earlier one for the same transaction.
    server.clear();
    window->router().pop();
    // Widgets released with deleteLater are destroyed here at once rather than at some later turn
    // of the event loop. The post and the cleared selection checked below belong to the page's
    // going.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(testutil::waitUntil([this] { return countOf("POST /v2/creditcard/tip/adjust") == 1; }));
    EXPECT_DOUBLE_EQ(bodyOf(requestsTo("POST /v2/creditcard/tip/adjust")[0])["tip"].toDouble(), 123.47);
    EXPECT_FALSE(window->container().read(selectedCcTransactionProvider).has_value());
}

// In descending order the void C is row 0, the closed B row 1 and the open A row 2. Each of the
// first two gets a 9 and is then left for the next row, the moment at which a changed tip would be
// posted.
TEST_F(CcTransactionPageTest, ATipIsNotPostedForAClosedOrVoidedTransaction)
{
    openWith(QJsonArray{tx("C", {{"status", "Void"}}), tx("B", {{"isBatchClosed", true}}), tx("A")});
    for (int row : {0, 1}) {
        tapRow(row);
        key(Qt::Key_9, "9");
    }
    tapRow(2);
    // Nothing can be waited for when no request is expected, so the event loop is given time to
    // run before the count is read.
    testutil::waitUntilIdle(300);
    EXPECT_EQ(countOf("POST /v2/creditcard/tip/adjust"), 0);
}

// Presses Delete on a single record per case and checks which of four things follows: the passcode
// gate, the void question, an alert or nothing. No case answers a question, so the terminal log
// must stay empty throughout.
TEST_F(CcTransactionPageTest, VoidGates)
{
    struct Case {
        const char* name;
        const char* nick;
        QJsonObject record;
        bool gate;      // the passcode gate opens (asks for a code)
        bool confirms;  // the question is asked (the signed-in member passes at once)
        // Read last, after gate and confirms. When both are false and this is null, no overlay may
        // open.
        const char* alert;
    } cases[] = {
        {"already void", "Anne", tx("V", {{"status", "Void"}}), false, false, nullptr},
        {"batch closed", "Anne", tx("V", {{"isBatchClosed", true}}), false, false, nullptr},
        {"returned", "Anne", tx("V", {{"isReturned", true}}), false, false, nullptr},
        {"card order after the gate", "Anne", tx("V", {{"invoiceNumber", "Card Order"}}), false, false,
         "Card order must be voided first"},
        {"another server's needs full access", "Bo", tx("V"), true, false, nullptr},
        {"an EBT sale passes the gate, then nothing", "Anne", tx("V", {{"transactionType", "ebt"}}), false, false,
         nullptr},
        {"own transaction", "Anne", tx("V"), false, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's window together with any gate or dialog left open in it, which
        // would otherwise be found by this case's overlay checks.
        window.reset();
        openWith(QJsonArray{c.record}, QString::fromLatin1(c.nick));
        tapRow(0);
        tapButton(_ActionButton::delete_);
        if (c.gate) {
            EXPECT_TRUE(gatetest::gateAsks(*window));
        } else if (c.confirms) {
            ASSERT_NE(waitForOverlay(QStringLiteral("ConfirmDialog")), nullptr);
            // The question has to be answered with one of its buttons; it cannot be dismissed.
            EXPECT_FALSE(waitForOverlay(QStringLiteral("ConfirmDialog"))->isDismissible());
        } else if (c.alert) {
            EXPECT_EQ(alertText(QStringLiteral("InfoAlert")), QString::fromLatin1(c.alert));
        } else {
            testutil::waitUntilIdle(200);
            EXPECT_EQ(window->overlays().top(), nullptr);
        }
        EXPECT_TRUE(terminals->calls.isEmpty());
    }
}

// The order is terminal first, server second. The first half has both accept; in the second the
// terminal refuses, so nothing is posted and the row keeps its status.
TEST_F(CcTransactionPageTest, AVoidRunsOnTheTerminalThenTheServerOrShowsTheTerminalsMessage)
{
    routeJson("POST /v2/creditcard/void", tx("V", {{"status", "Void"}}));
    openWith(QJsonArray{tx("V")});
    tapRow(0);
    tapButton(_ActionButton::delete_);
    ASSERT_TRUE(answer(QStringLiteral("ConfirmDialog"), QStringLiteral("ConfirmDialogYesButton")));
    EXPECT_EQ(alertText(QStringLiteral("SuccessfulAlert")), QStringLiteral("Void successful : $11.00"));
    EXPECT_EQ(terminals->calls, QStringList{"void pax 127.0.0.5 V 11"});
    ASSERT_EQ(countOf("POST /v2/creditcard/void"), 1);
    EXPECT_EQ(bodyOf(requestsTo("POST /v2/creditcard/void")[0]),
              (QJsonObject{{"staff", "Anne"}, {"transactionID", "V"}}));
    EXPECT_EQ(table()->cellText(0, 8), QStringLiteral("Void"));
    ASSERT_TRUE(answer(QStringLiteral("SuccessfulAlert"), QStringLiteral("StatusAlertOkButton")));

    window.reset();
    server.clear();
    terminals->calls.clear();
    // The refusal is set before the page is opened again. The logs are cleared as well, so the
    // zero count below cannot be confused with the first half's post.
    terminals->voidAccepted = false;
    openWith(QJsonArray{tx("V")});
    tapRow(0);
    tapButton(_ActionButton::delete_);
    ASSERT_TRUE(answer(QStringLiteral("ConfirmDialog"), QStringLiteral("ConfirmDialogYesButton")));
    EXPECT_EQ(alertText(QStringLiteral("FailedAlert")), QStringLiteral("Transaction not found on terminal"));
    EXPECT_EQ(countOf("POST /v2/creditcard/void"), 0);
    EXPECT_EQ(table()->cellText(0, 8), QStringLiteral("Approved"));
}

// The terminal voided the card but the order server did not take the void's record: no success,
// the list still shows the sale, the void is kept, and it is recorded again (from the offer, or a
// second Delete) without a second void on the terminal.
TEST_F(CcTransactionPageTest, AVoidTheServerDidNotRecordIsKeptAndRecordedAgainWithoutASecondTerminalVoid)
{
    struct Case {
        const char* name;
        Answer refusal;
        // Both ways must end alike: two posts, one terminal line, a void row and an empty journal.
        bool againFromTheOffer;  // else No, then Delete again
    } cases[] = {
        {"a 4xx JSON error body", Answer::json(400, R"({"message":"Transaction not found"})"), true},
        {"a 4xx JSON error body, Delete again", Answer::json(400, R"({"message":"Transaction not found"})"), false},
        {"a 5xx", Answer::text(500, "database down"), false},
        {"a time-out", Answer::hang(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        server.clear();
        terminals->calls.clear();
        route("POST /v2/creditcard/void", c.refusal);
        openWith(QJsonArray{tx("V")});
        // Short only for the void that never answers: on a loaded machine it would cut answers too.
        std::optional<ShortTimeOut> records;
        if (c.refusal.action == Answer::Action::Hang) records.emplace(ApiService().ccTransaction().client(), 300);
        tapRow(0);
        tapButton(_ActionButton::delete_);
        ASSERT_TRUE(answer(QStringLiteral("ConfirmDialog"), QStringLiteral("ConfirmDialogYesButton")));
        // The offer has the same object name as the question just answered. Waiting for the
        // refused post first shows that the question has been dealt with, so the dialog looked up
        // next is the offer.
        ASSERT_TRUE(testutil::waitUntil([this] { return countOf("POST /v2/creditcard/void") == 1; }));
        auto* offer = qobject_cast<ConfirmDialog*>(waitForOverlay(QStringLiteral("ConfirmDialog")));
        ASSERT_NE(offer, nullptr);
        QString said;
        for (auto* label : offer->findChildren<QLabel*>()) said += label->text();
        EXPECT_TRUE(said.contains(QStringLiteral("4242"))) << "names the card voided: " << said.toStdString();
        if (std::string(c.name) == "a 5xx") screenshot(QStringLiteral("cc_transaction_void_not_recorded"));
        EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("SuccessfulAlert")), nullptr)
            << "never shown as a success";
        EXPECT_EQ(table()->cellText(0, 8), QStringLiteral("Approved"));
        // The journal entry is what lets the void be recorded later without the terminal, so it
        // must exist while the row still reads Approved.
        EXPECT_EQ(CardJournal::shared()->reversalsOf(CardJournal::Kind::Voided, "V").size(), 1);

        // Has to come before the offer is answered, because saying yes posts at once and would
        // otherwise meet the old refusal.
        routeJson("POST /v2/creditcard/void", tx("V", {{"status", "Void"}}));
        if (c.againFromTheOffer) {
            offer->answer(true);
        } else {
            offer->answer(false);
            // The order server's own failure alert, as the client shows it, goes too.
            while (window->overlays().top() && window->overlays().top()->objectName() == QStringLiteral("FailedAlert"))
                ASSERT_TRUE(answer(QStringLiteral("FailedAlert"), QStringLiteral("StatusAlertOkButton")));
            ASSERT_TRUE(testutil::waitUntil([this] { return window->overlays().top() == nullptr; }));
            // The second Delete asks the same question as the first, but after the yes it posts
            // the kept void instead of calling the terminal. That is why the terminal log still
            // has one line below.
            tapRow(0);
            tapButton(_ActionButton::delete_);
            ASSERT_TRUE(answer(QStringLiteral("ConfirmDialog"), QStringLiteral("ConfirmDialogYesButton")));
        }
        EXPECT_EQ(alertText(QStringLiteral("SuccessfulAlert")), QStringLiteral("Void successful : $11.00"));
        // One refused post and one accepted. Once it is accepted the entry leaves the journal; if
        // it stayed, the void would count as unrecorded still.
        EXPECT_EQ(countOf("POST /v2/creditcard/void"), 2);
        EXPECT_EQ(terminals->calls, QStringList{"void pax 127.0.0.5 V 11"}) << "one Delete reaches the terminal";
        EXPECT_EQ(table()->cellText(0, 8), QStringLiteral("Void"));
        EXPECT_TRUE(CardJournal::shared()->reversalsOf(CardJournal::Kind::Voided, "V").isEmpty());
        ASSERT_TRUE(answer(QStringLiteral("SuccessfulAlert"), QStringLiteral("StatusAlertOkButton")));
    }
}

// "No" at the record-again offer keeps the void; Back then asks before the page goes: Stay keeps
// it open, the other choice records the void and leaves. A record still refused leaves the void
// kept on this device, said, and never voided on the terminal again.
TEST_F(CcTransactionPageTest, LeavingWithAnUnrecordedVoidAsksFirstAndNeverDropsIt)
{
    struct Case {
        const char* name;
        Answer onLeaving;
        // Also the expected state of the journal at the end: empty after an accepted record, still
        // holding the void after a refusal.
        bool recorded;
    } cases[] = {
        {"recorded on leaving", Answer::json(200, compact(tx("V", {{"status", "Void"}}))), true},
        {"still refused", Answer::json(400, R"({"message":"Transaction not found"})"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        server.clear();
        terminals->calls.clear();
        // The journal is shared and outlives the window. An entry left under reference V would be
        // taken for this case's void and spoil the final check, so each case starts with none.
        for (const CardJournal::Entry& e : CardJournal::shared()->load()) CardJournal::shared()->remove(e.id);
        route("POST /v2/creditcard/void", Answer::json(400, R"({"message":"Transaction not found"})"));
        openWith(QJsonArray{tx("V")});
        tapRow(0);
        tapButton(_ActionButton::delete_);
        ASSERT_TRUE(answer(QStringLiteral("ConfirmDialog"), QStringLiteral("ConfirmDialogYesButton")));
        ASSERT_TRUE(testutil::waitUntil([this] { return countOf("POST /v2/creditcard/void") == 1; }));
        ASSERT_TRUE(answerWith<ConfirmDialog>(QStringLiteral("ConfirmDialog"), false));
        while (auto* failed = qobject_cast<StatusAlert*>(window->overlays().top())) failed->finish();
        ASSERT_TRUE(testutil::waitUntil([this] { return window->overlays().top() == nullptr; }));

        ASSERT_TRUE(click(QStringLiteral("AppBarBackButton")));
        auto* asked = qobject_cast<NoticeDialog*>(waitForOverlay(QStringLiteral("NoticeDialog")));
        ASSERT_NE(asked, nullptr);
        QString said;
        for (auto* label : asked->findChildren<QLabel*>()) said += label->text();
        EXPECT_TRUE(said.contains(QStringLiteral("4242")) && said.contains(QStringLiteral("not recorded")))
            << said.toStdString();
        // Staying sends nothing: the route is unchanged and the count remains at the one refused
        // post.
        asked->answer(false);  // stay
        ASSERT_TRUE(testutil::waitUntilIdle());
        EXPECT_EQ(window->router().current()->path, QStringLiteral("/cc-transaction"));
        EXPECT_EQ(countOf("POST /v2/creditcard/void"), 1);

        // Set between the two Back presses, so this answer meets just the post made on leaving.
        route("POST /v2/creditcard/void", c.onLeaving);
        ASSERT_TRUE(click(QStringLiteral("AppBarBackButton")));
        ASSERT_TRUE(answerWith<NoticeDialog>(QStringLiteral("NoticeDialog"), true));  // record and leave
        // The page goes in both cases. A second refusal does not hold the cashier there, because
        // the void is kept in the journal.
        ASSERT_TRUE(waitForRoute(QStringLiteral("/")));
        EXPECT_EQ(countOf("POST /v2/creditcard/void"), 2);
        EXPECT_EQ(terminals->calls, QStringList{"void pax 127.0.0.5 V 11"}) << "the card is voided once";
        EXPECT_EQ(CardJournal::shared()->reversalsOf(CardJournal::Kind::Voided, "V").isEmpty(), c.recorded);
        if (!c.recorded) {
            bool told = false;
            // Looks through all the overlays, since the message need not be on top, and the result
            // is kept in told for the check after the wait.
            testutil::waitUntil([&] {
                for (Overlay* o : window->overlays().overlays())
                    if (auto* a = qobject_cast<StatusAlert*>(o);
                        a && a->message().startsWith(QStringLiteral("Still not recorded")))
                        told = true;
                return told;
            });
            EXPECT_TRUE(told) << "said, and kept";
        }
    }
}

// The missing terminal is reported ahead of the passcode gate and the amount. The setting is
// copied, given an empty type and stored before the page opens.
TEST_F(CcTransactionPageTest, RefundWithoutATerminalSaysSoBeforeAnythingIsAsked)
{
    PosTerminalSetting terminal = *LocalStorage::posTerminalSetting();
    terminal.paymentSetting.terminalType = QString();
    LocalStorage::setPosTerminalSetting(terminal);
    openWith(QJsonArray{tx("A")});
    tapButton(_ActionButton::refund);
    EXPECT_EQ(alertText(QStringLiteral("FailedAlert")),
              QStringLiteral("Credit card terminal have not setup in terminal setting"));
    EXPECT_EQ(gatetest::openGate(*window), nullptr);
    EXPECT_TRUE(terminals->calls.isEmpty());
}

// A second press while a refund runs starts nothing: one amount asked, one refund on the terminal.
TEST_F(CcTransactionPageTest, ASecondRefundPressWaitsForTheFirst)
{
    routeJson("POST /api/creditcard/refund", tx("R-1", {{"status", "Refund"}, {"totalAmount", 12.5}}));
    openWith(QJsonArray{tx("A")});
    tapButton(_ActionButton::refund);
    auto* popup = qobject_cast<NumberInputPopup*>(waitForOverlay(QStringLiteral("NumberInputDialog")));
    ASSERT_NE(popup, nullptr);
    // Pressed while the amount popup is still open. The idle wait gives a second popup time to
    // appear before the popups are counted.
    tapButton(_ActionButton::refund);
    testutil::waitUntilIdle(200);
    int asked = 0;
    for (auto* o : window->overlays().overlays())
        asked += o->objectName() == QStringLiteral("NumberInputDialog") ? 1 : 0;
    EXPECT_EQ(asked, 1);
    // The amount is typed as cents too: 1, 2, 5, 0 makes 12.50, logged by the terminal as 12.5.
    // The two spaces in that line enclose an empty reference.
    for (const char* k : {"1", "2", "5", "0"}) popup->pressKey(QString::fromLatin1(k));
    ASSERT_TRUE(click(QStringLiteral("NumberInputConfirmButton")));
    EXPECT_EQ(alertText(QStringLiteral("SuccessfulAlert")), QStringLiteral("Refund successful : $12.50"));
    EXPECT_EQ(terminals->calls, QStringList{"refund pax  12.5"});
    EXPECT_EQ(countOf("POST /api/creditcard/refund"), 1);
}

// The terminal has refunded the card but the server fails to store it. Accepting the offer must
// post the first body again, byte for byte, and leave the terminal log at one line.
TEST_F(CcTransactionPageTest, ARefundNotRecordedIsOfferedAgainWithTheSameAnswer)
{
    route("POST /api/creditcard/refund", Answer::text(500, "database down"));
    openWith(QJsonArray{tx("A")});
    tapButton(_ActionButton::refund);
    auto* popup = qobject_cast<NumberInputPopup*>(waitForOverlay(QStringLiteral("NumberInputDialog")));
    ASSERT_NE(popup, nullptr);
    for (const char* k : {"1", "2", "5", "0"}) popup->pressKey(QString::fromLatin1(k));
    ASSERT_TRUE(click(QStringLiteral("NumberInputConfirmButton")));
    ASSERT_TRUE(testutil::waitUntil([this] { return countOf("POST /api/creditcard/refund") == 1; }));
    // The server's failure alert, then the offer to record the refund again.
    ASSERT_TRUE(testutil::waitUntil([this] {
        for (auto* o : window->overlays().overlays())
            if (o->objectName() == QStringLiteral("ConfirmDialog") && !o->isFinished()) return true;
        return false;
    }));
    EXPECT_EQ(terminals->calls, QStringList{"refund pax  12.5"}) << "only MagTek refers to a selection";
    routeJson("POST /api/creditcard/refund", tx("R-1", {{"status", "Refund"}, {"totalAmount", 12.5}}));
    ConfirmDialog* offer = nullptr;
    for (auto* o : window->overlays().overlays())
        if (auto* d = qobject_cast<ConfirmDialog*>(o); d && !d->isFinished()) offer = d;
    ASSERT_NE(offer, nullptr);
    offer->answer(true);
    EXPECT_EQ(alertText(QStringLiteral("SuccessfulAlert")), QStringLiteral("Refund successful : $12.50"));
    const auto posts = requestsTo("POST /api/creditcard/refund");
    ASSERT_EQ(posts.size(), 2);
    EXPECT_EQ(posts[0].body, posts[1].body) << "the terminal's answer is recorded unchanged";
    EXPECT_EQ(bodyOf(posts[1])["POSReferenceNumber"].toString(), QStringLiteral("R-1"));
    EXPECT_EQ(terminals->calls.size(), 1) << "the card is refunded once";
}

// Captured, void and refund transactions of two card types.
QJsonArray batchFixture()
{
    return QJsonArray{tx("1", {{"status", "Captured"},
                               {"saleAmount", 20.0},
                               {"tipAmount", 3.0},
                               {"totalAmount", 23.0},
                               {"creditCardSurchargeCharge", 0.6}}),
                      tx("2", {{"status", "Void"}, {"saleAmount", 50.0}, {"totalAmount", 50.0}}),
                      tx("3", {{"status", "Refund"}, {"saleAmount", 5.0}, {"tipAmount", 0.0}, {"totalAmount", 5.0}}),
                      tx("4", {{"cardType", "MASTERCARD"},
                               {"terminalIP", "127.0.0.6"},
                               {"creditTerminalType", "dejavoo"},
                               {"saleAmount", 8.0},
                               {"tipAmount", 2.0},
                               {"totalAmount", 10.0}})};
}

// Each breakdown row reads card type, count, sales, tips, refunds, surcharge and net. VISA counts
// the captured sale and the refund, giving 20 + 3 - 5 = 18.00; the surcharge of 0.60 is shown but
// not added. The void's 50.00 appears nowhere. The total row adds the types: 18.00 + 10.00 =
// 28.00.
TEST_F(CcTransactionPageTest, TheSummaryCountsCapturedAndRefundsButNotVoids)
{
    openWith(batchFixture());
    tapButton(_ActionButton::summary);
    auto* view = qobject_cast<BatchSummaryView*>(waitForOverlay(QStringLiteral("BatchSummaryView")));
    ASSERT_NE(view, nullptr);
    QStringList cells;
    for (auto* l : view->findChild<QWidget*>(QStringLiteral("SummaryBreakdown"))->findChildren<QLabel*>())
        cells << l->text();
    EXPECT_EQ(cells, (QStringList{"VISA", "2", "$20.00", "$3.00", "$5.00", "$0.60", "$18.00", "MASTERCARD", "1",
                                  "$8.00", "$2.00", "$0.00", "$0.00", "$10.00"}));
    QStringList total;
    for (auto* l : view->findChild<QWidget*>(QStringLiteral("SummaryTotal"))->findChildren<QLabel*>())
        total << l->text();
    EXPECT_EQ(total, (QStringList{"Total", "3", "$28.00", "$5.00", "$5.00", "$0.60", "$28.00"}));
    screenshot(QStringLiteral("counter_cc_transaction_summary"));
    ASSERT_TRUE(click(QStringLiteral("BatchSummaryClose")));
    ASSERT_TRUE(testutil::waitUntil([this] { return window->overlays().top() == nullptr; }));
    tapRow(1);
    screenshot(QStringLiteral("counter_cc_transaction"));
}

// The parameter is the store's batch setting: true for "follow", false for "server".
class BatchCloseSetting : public CcTransactionPageTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BatchCloseSetting, TheTerminalsAreAskedOnlyWhenSetToFollow)
{
    const bool follow = GetParam();
    {
        // Must be in place before openWith, which opens the page with the store data built from
        // it.
        extra["posOtherSetting"] = QJsonObject{{"creditCardDeviceBatchCloseSetting", follow ? "follow" : "server"}};
        route("GET /api/report/last-closeout-time", Answer::text(200, "2026-03-09T23:00:00"));
        openWith(batchFixture());
        tapButton(_ActionButton::batch);
        ASSERT_TRUE(answer(QStringLiteral("ConfirmDialog"), QStringLiteral("ConfirmDialogYesButton")));
        auto* view = qobject_cast<BatchSummaryView*>(waitForOverlay(QStringLiteral("BatchSummaryView"), 8000));
        ASSERT_NE(view, nullptr);
        // Confirms that the setting reached the store data. Without this, an empty terminal log in
        // the "server" case could come from a setting that was lost on the way.
        ASSERT_TRUE(currentStoreData()->posOtherSetting.has_value());
        EXPECT_EQ(currentStoreData()->posOtherSetting->creditCardDeviceBatchCloseSetting.value_or("none").toStdString(),
                  std::string(follow ? "follow" : "server"));
        const QStringList asked =
            follow ? QStringList{"batch pax 127.0.0.5", "batch dejavoo 127.0.0.6"} : QStringList{};
        // With "follow" each distinct terminal is asked once, although three records share the
        // first. The server gets both addresses in a single post whichever setting is used.
        EXPECT_EQ(terminals->calls.filter("batch "), asked);
        const auto posts = requestsTo("POST /api/creditcard/batch");
        ASSERT_EQ(posts.size(), 1);
        EXPECT_EQ(QJsonDocument::fromJson(posts[0].body).array(), (QJsonArray{"127.0.0.5", "127.0.0.6"}));
        EXPECT_EQ(queryValue(posts[0], QStringLiteral("staff")), QStringLiteral("Anne"));
        // The batch prints once by itself; the Print button below adds the second request.
        EXPECT_TRUE(testutil::waitUntil([this] { return countOf("POST /v3/print/batch") == 1; }));
        EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("BatchSummaryRetry")), nullptr);
        ASSERT_TRUE(click(QStringLiteral("BatchSummaryPrint")));
        ASSERT_TRUE(testutil::waitUntil([this] { return countOf("POST /v3/print/batch") == 2; }));
        ASSERT_TRUE(click(QStringLiteral("BatchSummaryClose")));
        // Closing the summary makes the page fetch the list again, which shows as further requests
        // to the route that openWith set.
        ASSERT_TRUE(testutil::waitUntil([this] { return countOf("GET /v2/creditcard/transactions/unbatched") >= 4; }));
    }
}

INSTANTIATE_TEST_SUITE_P(FollowOrNot, BatchCloseSetting, ::testing::Bool());

// Two quick presses close the batch once: the second finds the first still waiting.
TEST_F(CcTransactionPageTest, TwoQuickBatchPressesCloseTheBatchOnce)
{
    route("GET /api/report/last-closeout-time", Answer::text(200, "2026-03-09T23:00:00"));
    openWith(batchFixture());
    tapButton(_ActionButton::batch);
    tapButton(_ActionButton::batch);
    ASSERT_TRUE(waitForOverlay(QStringLiteral("ConfirmDialog")));
    ASSERT_TRUE(testutil::waitUntilIdle());
    // Counts unanswered questions. The press that came second must have left none of its own, and
    // the single yes then leads to a single post.
    int asked = 0;
    for (auto* o : window->overlays().overlays())
        asked += o->objectName() == QStringLiteral("ConfirmDialog") && !o->isFinished();
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(answer(QStringLiteral("ConfirmDialog"), QStringLiteral("ConfirmDialogYesButton")));
    ASSERT_TRUE(waitForOverlay(QStringLiteral("BatchSummaryView"), 8000));
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(countOf("POST /api/creditcard/batch"), 1);
}

// The server refuses the list of closed terminals. The summary still opens and prints, and it adds
// a warning and a Retry button that the accepted case does not have.
TEST_F(CcTransactionPageTest, ARefusedTerminalListStillPrintsWarnsAndCanBePostedAgain)
{
    route("GET /api/report/last-closeout-time", Answer::text(200, "2026-03-09T23:00:00"));
    route("POST /api/creditcard/batch", Answer::text(500, "refused"));
    openWith(batchFixture());
    tapButton(_ActionButton::batch);
    ASSERT_TRUE(answer(QStringLiteral("ConfirmDialog"), QStringLiteral("ConfirmDialogYesButton")));
    ASSERT_TRUE(testutil::waitUntil([this] { return find(QStringLiteral("BatchSummaryRetry")) != nullptr; }, 8000));
    EXPECT_TRUE(testutil::waitUntil([this] { return countOf("POST /v3/print/batch") == 1; }));
    auto* warning = find<QLabel>(QStringLiteral("BatchSummaryWarning"));
    ASSERT_NE(warning, nullptr);
    EXPECT_FALSE(warning->text().isEmpty());
    screenshot(QStringLiteral("counter_cc_transaction_batch_unrecorded"));
    // The refusal is lifted before Retry is pressed, so the second post succeeds.
    route("POST /api/creditcard/batch", Answer::empty(200));
    // The server's failure alert sits over the summary: close it first.
    while (auto* failed = qobject_cast<StatusAlert*>(window->overlays().top())) failed->finish();
    ASSERT_TRUE(click(QStringLiteral("BatchSummaryRetry")));
    ASSERT_TRUE(testutil::waitUntil([this] { return countOf("POST /api/creditcard/batch") == 2; }));
    // After success the button is hidden rather than removed, so it can still be found here. The
    // second post must carry the same two addresses as the refused one.
    ASSERT_TRUE(testutil::waitUntil([this] { return find(QStringLiteral("BatchSummaryRetry"))->isHidden(); }));
    EXPECT_EQ(QJsonDocument::fromJson(requestsTo("POST /api/creditcard/batch")[1].body).array(),
              (QJsonArray{"127.0.0.5", "127.0.0.6"}));
}

}  // namespace
