/*
 * Drives the payout page through a real window and checks both what it shows and which requests
 * reach the fake order server. Answers are set up first, then openPayout signs Anne in and waits
 * for a filled form, and from there a test presses buttons or calls the history view's handlers
 * directly. Sending follows one path: amount popup, payout button, confirm question, request,
 * alert, print, blank form. The steps run asynchronously, so tests wait on a visible sign of each
 * one before they go on. Requests that must not happen are checked by count, after something that
 * shows the page has had its turn.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QUrlQuery>

#include "reports_fixture.h"
#include "services/flows/money_posting.h"
#include "support/event_loop_idle.h"
#include "ui/general/landscape_pos/pages/payout_page/payout_page.h"
#include "ui/general/landscape_pos/widgets/report_table.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shared_widgets/number_input_popup.h"
#include "ui/shared_widgets/status_alerts.h"

using namespace reportstest;

namespace {

// The fixed time is what the history table's first column shows as "10:05 AM", so a change here
// also changes that expectation. Only the id, the amount and the void flag vary between rows.
QJsonObject payoutJson(const char* id, double amount, bool deleted = false)
{
    return QJsonObject{{"id", id},
                       {"payoutBy", "Anne"},
                       {"payoutTime", "2026-03-10T10:05:00"},
                       {"paymentType", "cash"},
                       {"payoutCategory", "Supplies"},
                       {"payoutTo", "Florist"},
                       {"amount", amount},
                       {"isDeleted", deleted},
                       {"terminal", "Front Till"}};
}

// Adds payout data to the shared reports fixture, along with helpers that leave the page in a
// known state: form filled, amount accepted, or history loaded. The page pointer is set by
// openPayout, so the other helpers can run only after it.
class PayoutPageTest : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        // Set before any window opens, because the configuration is built when the app asks for
        // it. The third entry is deleted and also repeats the first name, so these three entries
        // give two choices in the form.
        extra["payoutCategories"] =
            QJsonArray{QJsonObject{{"id", 1}, {"name", "Supplies"}}, QJsonObject{{"id", 2}, {"name", "voucher"}},
                       QJsonObject{{"id", 3}, {"name", "Supplies"}, {"isDeleted", true}}};
        // The default day: one live payout first, then a void one. Tests index into this order, so
        // payouts()[0] is p2 unless a test routes its own list.
        routeJson("GET /api/payout", QJsonArray{payoutJson("p2", 7.25), payoutJson("p1", 12.5, true)});
    }
    void TearDown() override
    {
        // The debouncer is reached through static calls and is not owned by the page, so work
        // still waiting under these tags is dropped before the shared teardown starts.
        for (const char* tag : {"payout", "sendPayoutRequest", "updatePayout", "checkPayoutDisable"})
            Debouncer::cancel(QString::fromLatin1(tag));
        ReportsTest::TearDown();
    }
    void openPayout()
    {
        openAs(QStringLiteral("Anne"), QStringLiteral("/payout"));
        // The form and its payout can appear later than the page, so each is tested before the
        // next is used. Without this wait the tests that dereference payout() straight away could
        // read an empty optional.
        ASSERT_TRUE(testutil::waitUntil([this] {
            page = find<PayoutPage>(QStringLiteral("PayoutPage"));
            return page && page->form() && page->form()->payout().has_value();
        }));
    }
    int openConfirms() const
    {
        // An answered question may still be listed among the overlays, so finished ones are left
        // out and the result is the number still waiting for an answer.
        int n = 0;
        for (auto* o : window->overlays().overlays())
            if (qobject_cast<ConfirmAlert*>(o) && !o->isFinished()) ++n;
        return n;
    }
    void setAmount(const QStringList& keys)
    {
        // Keys fill the amount from the cents up: "1", "2", "5", "0" gives $12.50, with no decimal
        // point pressed.
        ASSERT_TRUE(click(QStringLiteral("PayoutAmount")));
        auto* popup = qobject_cast<NumberInputPopup*>(waitForOverlay(QStringLiteral("NumberInputDialog")));
        ASSERT_NE(popup, nullptr);
        for (const QString& k : keys) popup->pressKey(k);
        // Read before the confirm click, while the popup is still open, as it is the text the
        // form's button has to show afterwards.
        const QString expected = popup->entryText();
        ASSERT_TRUE(click(QStringLiteral("NumberInputConfirmButton")));
        // The form takes the amount once the popup's answer is back.
        ASSERT_TRUE(testutil::waitUntil(
            [&] { return shown<SimpleButton>(QStringLiteral("PayoutAmount"))->text() == expected; }));
    }
    PayoutPageHistory* openHistory()
    {
        // Selecting the tab starts the load, and the wait ends once the rows are in, so callers
        // can index payouts(). The pointer is null if the tab never produced a view, which is why
        // callers assert on it.
        page->selectTab(PayoutTab::history);
        PayoutPageHistory* history = nullptr;
        testutil::waitUntil([&] { return (history = page->history()) && history->loaded(); });
        return history;
    }

    PayoutPage* page = nullptr;
};

// Walks a new form through its defaults, a press that is refused at $0.00, an amount entered in
// the popup, and a popup closed without an answer.
TEST_F(PayoutPageTest, TheBlankFormAndItsAmountCheck)
{
    openPayout();
    // A copy, so the checks below all look at one moment of the form.
    const Payout p = *page->form()->payout();
    EXPECT_EQ(p.payoutBy, QStringLiteral("Anne"));
    EXPECT_EQ(p.paymentType, QStringLiteral("cash"));
    EXPECT_EQ(p.payoutTo, QStringLiteral("waiters"));
    // The first configured category is preselected.
    EXPECT_EQ(p.payoutCategory, QStringLiteral("Supplies"));
    EXPECT_EQ(p.terminal, QStringLiteral("Front Till"));
    // A new payout carries no id; the edit test, by contrast, waits for the form to hold "p2".
    EXPECT_FALSE(p.id.has_value());
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("PayoutPayoutBy"))->text(), QStringLiteral("Anne"));
    EXPECT_EQ(find<SimpleButton>(QStringLiteral("PayoutAmount"))->text(), QStringLiteral("$0.00"));
    auto* categories = find<QComboBox>(QStringLiteral("PayoutCategory"));
    EXPECT_EQ(categories->count(), 2) << "each name once";
    // The stored name is the lower-case "voucher", which is also a payment type code, so it takes
    // that type's display name. "Supplies" is no such code and shows unchanged.
    EXPECT_EQ(categories->itemText(1), QStringLiteral("Voucher")) << "shown through the payment-type names";
    EXPECT_EQ(find<QComboBox>(QStringLiteral("PayoutPaymentType"))->currentText(), QStringLiteral("Cash"));
    screenshot(QStringLiteral("counter_payout_form"));
    ASSERT_TRUE(click(QStringLiteral("PayoutButton")));
    auto* info = qobject_cast<StatusAlert*>(waitForOverlay(QStringLiteral("InfoAlert")));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->message(), QStringLiteral("Please add an amount."));
    // Counted once the alert is up, so the refused press has already been handled.
    EXPECT_EQ(countOf("POST /api/payout"), 0);
    // Closing the amount popup keeps the amount.
    info->finish();
    setAmount({"1", "2", "5", "0"});
    EXPECT_DOUBLE_EQ(page->form()->payout()->amount.value_or(0), 12.5) << "after the popup";
    EXPECT_EQ(find<SimpleButton>(QStringLiteral("PayoutAmount"))->text(), QStringLiteral("$12.50"));
    ASSERT_TRUE(click(QStringLiteral("PayoutAmount")));
    ASSERT_NE(waitForOverlay(QStringLiteral("NumberInputDialog")), nullptr);
    // Finishes the popup with no answer, as a dismissal does, instead of pressing its confirm
    // button.
    window->overlays().top()->finish();
    ASSERT_TRUE(testutil::waitUntil([this] { return window->overlays().top() == nullptr; }));
    // Gives a late result from the closed popup time to reach the form; checking at once could
    // pass before a wrong amount arrived.
    testutil::waitUntilIdle(300);
    EXPECT_DOUBLE_EQ(page->form()->payout()->amount.value_or(0), 12.5);
}

// Covers the plain create from end to end, with a double tap at the start: one question, one
// request, one print, then a blank form.
TEST_F(PayoutPageTest, TwoTapsMakeOneQuestionAndOneSendThatPrintsAndResets)
{
    route("POST /api/payout", Answer::empty(200));
    openPayout();
    const auto madeAt = page->form()->payout()->payoutTime;
    setAmount({"1", "2", "5", "0"});
    auto* button = find<QAbstractButton>(QStringLiteral("PayoutButton"));
    // A click on a disabled button does nothing, so the test waits until the button can take it.
    ASSERT_TRUE(testutil::waitUntil([&] { return button->isEnabled(); }));
    // Both clicks go in before the test waits for the question, as a quick double tap would.
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    auto* question = qobject_cast<ConfirmAlert*>(waitForOverlay(QStringLiteral("ConfirmAlert")));
    ASSERT_NE(question, nullptr);
    // Leaves time for a second question to open, so the count of one below means something.
    testutil::waitUntilIdle(500);
    EXPECT_EQ(openConfirms(), 1);
    EXPECT_EQ(question->findChild<QLabel*>(QStringLiteral("ConfirmAlertMessage"))->text(),
              QStringLiteral("Do you want to make a payout of $12.50?"));
    question->answer(true);
    EXPECT_TRUE(testutil::waitUntil([&] { return !button->isEnabled(); })) << "off while the send runs";
    ASSERT_TRUE(testutil::waitUntil([this] { return countOf("POST /api/payout") == 1; }));
    const QJsonObject sent = bodyOf(requestsTo("POST /api/payout")[0]);
    EXPECT_DOUBLE_EQ(sent["amount"].toDouble(), 12.5);
    EXPECT_EQ(sent["payoutTo"].toString(), QStringLiteral("waiters"));
    // Counts the keys, not just their values, so a field dropped from the body fails here even if
    // no other check reads it.
    EXPECT_EQ(sent.keys().size(), 12) << "all twelve keys";
    auto* done = qobject_cast<StatusAlert*>(waitForOverlay(QStringLiteral("SuccessfulAlert")));
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->message(), QStringLiteral("Payout Complete"));
    // No answer is routed for the print, so it gets the fixture's empty 200 fallback.
    EXPECT_EQ(countOf("POST /v3/print/payout"), 1);
    // The reset shows as an amount of exactly 0. A missing amount reads as -1 and keeps the wait
    // going, so an empty field does not count as a fresh form.
    ASSERT_TRUE(testutil::waitUntil(
        [this] { return page->form() && page->form()->payout() && page->form()->payout()->amount.value_or(-1) == 0; }));
    Q_UNUSED(madeAt);
}

// A create whose answer was lost after the server stored it: the form says it is not known and
// keeps its payout; the next press finds it in the day's payouts and sends nothing again.
TEST_F(PayoutPageTest, ALostCreateIsFoundInTheDaysPayoutsAndNotSentAgain)
{
    // The request is still recorded by the server, so it can be counted and its body read, but the
    // page gets no answer.
    route("POST /api/payout", Answer::drop());
    openPayout();
    setAmount({"1", "2", "5", "0"});
    auto* button = find<QAbstractButton>(QStringLiteral("PayoutButton"));
    // One full attempt: wait for the button, press, answer yes. The button is off while a send
    // runs, so the second attempt cannot start until the first has ended. A failed ASSERT inside
    // leaves only this lambda, not the test.
    const auto press = [&] {
        EXPECT_TRUE(testutil::waitUntil([&] { return button->isEnabled(); }));
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        auto* question = qobject_cast<ConfirmAlert*>(waitForOverlay(QStringLiteral("ConfirmAlert")));
        ASSERT_NE(question, nullptr);
        question->answer(true);
    };
    press();
    ASSERT_TRUE(testutil::waitUntil([this] { return countOf("POST /api/payout") == 1; }));
    auto* lost = qobject_cast<StatusAlert*>(waitForOverlay(QStringLiteral("FailedAlert")));
    ASSERT_NE(lost, nullptr);
    EXPECT_TRUE(lost->message().contains(QStringLiteral("$12.50")) &&
                lost->message().contains(QStringLiteral("may have gone through")))
        << lost->message().toStdString();
    // The alert is closed first so that the next press works on the page itself.
    lost->finish();
    EXPECT_DOUBLE_EQ(page->form()->payout()->amount.value_or(0), 12.5) << "the form keeps the payout";

    // The server holds it: the day's payouts list it.
    const QJsonObject stored = bodyOf(requestsTo("POST /api/payout")[0]);
    // The list now returns the very body the page sent, so the page can recognise its own payout.
    // The create route still drops its answers, so a success alert after this can come only from
    // finding the payout in the list.
    routeJson("GET /api/payout", QJsonArray{stored});
    press();
    auto* done = qobject_cast<StatusAlert*>(waitForOverlay(QStringLiteral("SuccessfulAlert")));
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(countOf("POST /api/payout"), 1) << "one payout";
    // Asked through a fresh MoneyPosting, so the list does not live in one object. Once the payout
    // is found, nothing is left marked as unknown.
    EXPECT_TRUE(MoneyPosting().notKnown().isEmpty());
}

// A print that fails after the payout was recorded: the form still moves on, so pressing again
// cannot record the same payout a second time.
TEST_F(PayoutPageTest, APrintThatFailsAfterTheRecordDoesNotLeaveThePayoutToSendAgain)
{
    route("POST /api/payout", Answer::empty(200));
    // The create succeeds and only the print loses its answer, which separates "recorded" from
    // "printed".
    route("POST /v3/print/payout", Answer::drop());
    openPayout();
    setAmount({"1", "2", "5", "0"});
    auto* button = find<QAbstractButton>(QStringLiteral("PayoutButton"));
    ASSERT_TRUE(testutil::waitUntil([&] { return button->isEnabled(); }));
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    auto* question = qobject_cast<ConfirmAlert*>(waitForOverlay(QStringLiteral("ConfirmAlert")));
    ASSERT_NE(question, nullptr);
    question->answer(true);
    // Waits for the print attempt first, so the blank form and the single create are checked with
    // the failure in play.
    ASSERT_TRUE(testutil::waitUntil([this] { return countOf("POST /v3/print/payout") == 1; }));
    ASSERT_TRUE(testutil::waitUntil(
        [this] { return page->form() && page->form()->payout() && page->form()->payout()->amount.value_or(-1) == 0; }));
    EXPECT_EQ(countOf("POST /api/payout"), 1);
}

// Follows an edit from the history row back into the form, through the confirm question, to the
// saved and printed payout, and out of edit mode again.
TEST_F(PayoutPageTest, AnEditIsSavedWithItsEditorAndPrintedWithItsTime)
{
    // Opening a payout for editing can ask for that one record, which has its own path and is not
    // covered by the list route.
    routeJson("GET /api/payout/p2", payoutJson("p2", 7.25));
    route("PUT /api/payout", Answer::empty(200));
    openPayout();
    PayoutPageHistory* history = openHistory();
    ASSERT_NE(history, nullptr);
    history->onEdit(history->payouts()[0]);
    // The form object may be replaced on the way back from history, so page->form() is fetched
    // anew on each try. The id shows that the edited payout, not a blank one, is loaded.
    ASSERT_TRUE(testutil::waitUntil([this] {
        return page->form() && page->form()->payout() && page->form()->payout()->id == QStringLiteral("p2");
    }));
    EXPECT_NE(find(QStringLiteral("PayoutDoneButton")), nullptr);
    ASSERT_TRUE(
        testutil::waitUntil([this] { return find<QAbstractButton>(QStringLiteral("PayoutDoneButton"))->isEnabled(); }));
    ASSERT_TRUE(click(QStringLiteral("PayoutDoneButton")));
    auto* question = qobject_cast<ConfirmAlert*>(waitForOverlay(QStringLiteral("ConfirmAlert")));
    ASSERT_NE(question, nullptr);
    question->answer(true);
    ASSERT_TRUE(testutil::waitUntil([this] { return countOf("PUT /api/payout") == 1; }));
    const auto put = requestsTo("PUT /api/payout")[0];
    // The editor's name travels twice, in the query and in the body.
    EXPECT_EQ(queryValue(put, QStringLiteral("staff")), QStringLiteral("Anne"));
    EXPECT_EQ(bodyOf(put)["modifiedBy"].toString(), QStringLiteral("Anne"));
    ASSERT_TRUE(testutil::waitUntil([this] { return countOf("POST /v3/print/payout") == 1; }));
    const QJsonObject printed = bodyOf(requestsTo("POST /v3/print/payout")[0])["content"].toObject();
    EXPECT_FALSE(printed["lastModified"].isNull()) << "an edit prints with its time";
    // The save is over when no payout is being edited, which brings the page back to new payouts.
    ASSERT_TRUE(testutil::waitUntil([this] { return page->form() && !page->state().editingId; }));
}

// Checks both ends of the selectable days and the form in which the chosen day is sent.
TEST_F(PayoutPageTest, HistoryBoundsTodayBack180Days)
{
    openPayout();
    PayoutPageHistory* history = openHistory();
    ASSERT_NE(history, nullptr);
    // Taken once and used as the base for the comparisons below, so they do not depend on the
    // clock moving during the test.
    const QDateTime opened = history->selectedDate();
    EXPECT_EQ(history->table()->columnTexts(0), (QStringList{"10:05 AM", "10:05 AM"}));
    // The void flag shows in this column: p2 is live and blank, p1 is deleted and reads "Void".
    EXPECT_EQ(history->table()->columnTexts(6), (QStringList{"", "Void"}));
    screenshot(QStringLiteral("counter_payout_history"));
    history->stepForward();
    EXPECT_EQ(history->selectedDate(), opened) << "no day after today";
    history->stepBack();
    EXPECT_EQ(history->selectedDate(), opened.addSecs(-86400));
    // Together with the step above this makes 201 steps, more than the limit allows, so the date
    // must stop at the bound: 15,552,000 seconds is 180 days of 86,400.
    for (int i = 0; i < 200; ++i) history->stepBack();
    EXPECT_EQ(history->selectedDate().date(), opened.addSecs(-15'552'000).date());
    EXPECT_TRUE(PayoutPageHistory::isMinDate(history->selectedDate(), QDateTime::currentDateTime()));
    // Each request names the day with its time of day, no zone.
    const QString day = history->selectedDate().date().toString(Qt::ISODate) + QStringLiteral("T");
    // Not every step need send its own request, and the last one may go out after the loop, so the
    // test waits for one that names the final day.
    ASSERT_TRUE(testutil::waitUntil([&] {
        for (const auto& r : requestsTo("GET /api/payout"))
            if (queryValue(r, QStringLiteral("date")).startsWith(day)) return true;
        return false;
    }));
    for (const auto& r : requestsTo("GET /api/payout"))
        EXPECT_FALSE(queryValue(r, QStringLiteral("date")).endsWith(QStringLiteral("Z")));
}

// Takes voids through their three outcomes: refused for a payout that is already void, declined by
// the user, and two accepted in quick succession.
TEST_F(PayoutPageTest, VoidsAskPassOrRefuseAndEachPayoutKeepsItsOwnRequest)
{
    // Replaces the default list. The indexes used below follow this order: 0 is p3, 1 is p2, and 2
    // is p1, already void.
    routeJson("GET /api/payout", QJsonArray{payoutJson("p3", 3), payoutJson("p2", 7.25), payoutJson("p1", 12.5, true)});
    route("DELETE /api/payout", Answer::empty(200));
    // Read singly, both payouts come back as deleted, the state they have after the void.
    routeJson("GET /api/payout/p2", payoutJson("p2", 7.25, true));
    routeJson("GET /api/payout/p3", payoutJson("p3", 3, true));
    openPayout();
    PayoutPageHistory* history = openHistory();
    ASSERT_NE(history, nullptr);
    // An already void payout says so.
    history->onVoid(history->payouts()[2]);
    auto* failed = qobject_cast<StatusAlert*>(waitForOverlay(QStringLiteral("FailedAlert")));
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->message(), QStringLiteral("Payout has been void"));
    failed->finish();
    // "No" reloads and sends nothing.
    const int loadsBefore = countOf("GET /api/payout");
    history->onVoid(history->payouts()[1]);
    auto* question = qobject_cast<ConfirmAlert*>(waitForOverlay(QStringLiteral("ConfirmAlert")));
    ASSERT_NE(question, nullptr);
    question->answer(false);
    ASSERT_TRUE(testutil::waitUntil([&] { return countOf("GET /api/payout") > loadsBefore; }));
    EXPECT_EQ(countOf("DELETE /api/payout"), 0);
    // Two payouts voided one right after the other both go out.
    history = page->history();
    // The second void starts as soon as the first is answered, without waiting for its request.
    // That is the case where work shared between payouts could lose one of them.
    history->onVoid(history->payouts()[1]);
    qobject_cast<ConfirmAlert*>(waitForOverlay(QStringLiteral("ConfirmAlert")))->answer(true);
    history->onVoid(history->payouts()[0]);
    qobject_cast<ConfirmAlert*>(waitForOverlay(QStringLiteral("ConfirmAlert")))->answer(true);
    ASSERT_TRUE(testutil::waitUntil([this] { return countOf("DELETE /api/payout") == 2; }));
    QStringList voided;
    for (const auto& r : requestsTo("DELETE /api/payout")) {
        voided << queryValue(r, QStringLiteral("payout_id"));
        EXPECT_EQ(queryValue(r, QStringLiteral("staff")), QStringLiteral("Anne"));
    }
    // The arrival order of the two requests is not part of the check.
    voided.sort();
    EXPECT_EQ(voided, (QStringList{"p2", "p3"}));
    ASSERT_TRUE(testutil::waitUntil([this] { return countOf("POST /v3/print/payout") == 2; }));
    // The tag is made per payout, which keeps one void from taking the place of another.
    EXPECT_NE(PayoutPageHistory::voidTag(history->payouts()[0]), PayoutPageHistory::voidTag(history->payouts()[1]));
}

// Plain functions on text, so no window or fixture is needed. The order of the codes is checked
// along with their names.
TEST(PayoutTexts, PaymentTypesShowTheirNames)
{
    const QStringList codes = payouttext::paymentTypes();
    QStringList shown;
    for (const QString& c : codes) shown << payouttext::getDisplayText(c);
    EXPECT_EQ(shown,
              (QStringList{"Cash", "Credit Card", "Gift Card", "Coupon", "Comp", "Voucher", "Gift Certificate"}));
    // Text that is no payment type comes back as it is, which lets category names pass through the
    // same function.
    EXPECT_EQ(payouttext::getDisplayText(QStringLiteral("Supplies")), QStringLiteral("Supplies"));
    // The first occurrence keeps its place and later repeats are dropped.
    EXPECT_EQ(payouttext::categories({"A", "B", "A", "C"}), (QStringList{"A", "B", "C"}));
}

}  // namespace
