/*
 * Checks the reservation preview, the cancellation with the return of a deposit, and the change
 * history. The content tests call static functions on parsed records, while PreviewTest opens a
 * reservation from the book and works the dialogs. A cancellation takes the reason and the
 * withheld share from the prompt, returns the rest of a card deposit on the terminal, and sends
 * the cancellation to the order server last, with the id of the card adjustment. CardCancelTest
 * adds a fake terminal; comparing its frames with the server's requests shows how often the card
 * was touched and whether the cancellation followed.
 */
#include "ui_online_orders/reservation_fixture.h"

#include <QPointer>

#include "extensions/cents.h"
#include "services/flows/deposit.h"
#include "services/http/api_service/pax_api/pax_api.h"
#include "support/fake_pax_terminal.h"
#include "support/signal_wait.h"
#include "ui/shared_widgets/notice_dialogs.h"

using namespace reservationtest;
using boardtest::pressIn;

namespace {

Reservation reservationOf(const QJsonObject& json)
{
    return Reservation::fromJson(parse(compact(json)));
}

}  // namespace

// ---- the preview's content ----

TEST(ReservationPreviewContent, TheActionsFollowStatusDepositAndOrder)
{
    struct Case {
        const char* name;
        QJsonObject fields;
        QStringList keys;
    };
    // One cent of deposit is enough to take away "mark complete". Removing from an order needs
    // both the completed status and an order id that is not empty, so the cancelled row with "o-1"
    // offers just printing.
    const Case cases[] = {
        {"new without deposit",
         {{"status", "new"}, {"deposit", 0}},
         {"reservationPage.cancelReservation", "reservationPage.print", "reservationPage.markComplete"}},
        {"new with a cent of deposit",
         {{"status", "new"}, {"deposit", 0.01}},
         {"reservationPage.cancelReservation", "reservationPage.print"}},
        {"completed on an order",
         {{"status", "completed"}, {"orderId", "o-1"}},
         {"reservationPage.print", "reservationPage.removeFromOrder"}},
        {"completed without order", {{"status", "completed"}}, {"reservationPage.print"}},
        {"completed with an empty order", {{"status", "completed"}, {"orderId", ""}}, {"reservationPage.print"}},
        {"cancelled", {{"status", "cancelled"}, {"orderId", "o-1"}}, {"reservationPage.print"}},
    };
    for (const Case& c : cases) {
        QJsonObject json = c.fields;
        // The same time is added to all cases, which leaves the rows above with the fields that
        // decide the outcome.
        json["reservationTime"] = "2026-12-17T19:30:00.000";
        EXPECT_EQ(ReservationPreviewDialog::actionKeysOf(reservationOf(json)), c.keys) << c.name;
    }
}

TEST(ReservationPreviewContent, TheIdAndReceivedRowsJoinWhatIsThere)
{
    struct Case {
        QJsonObject fields;
        const char* id;
        const char* received;
    };
    // The id loses its dashes, is cut to eight characters and put in capitals: "ab-cd-ef12345"
    // becomes "ABCDEF12". Brackets appear only around something: an empty status adds none, a time
    // without a staff name stands bare, and so does a name without a time. In the last row the
    // missing id leaves the blank in front of "(cancelled)".
    const Case cases[] = {
        {{{"id", "ab-cd-ef12345"}, {"status", "new"}, {"staffName", "Ann"}, {"created", "2026-12-01T09:05:00.000"}},
         "ABCDEF12 (new)",
         "Ann (Dec 01, 2026 09:05 AM)"},
        {{{"id", "abc"}, {"status", ""}, {"created", "2026-12-01T21:00:00.000"}}, "ABC", "Dec 01, 2026 09:00 PM"},
        {{{"status", "cancelled"}, {"staffName", "Ann"}}, " (cancelled)", "Ann"},
    };
    for (const Case& c : cases) {
        QJsonObject json = c.fields;
        json["reservationTime"] = "2026-12-17T19:30:00.000";
        const Reservation r = reservationOf(json);
        EXPECT_EQ(ReservationPreviewDialog::_idValue(r), c.id);
        EXPECT_EQ(ReservationPreviewDialog::_receivedValue(r), c.received);
    }
}

TEST(ReservationCancelContent, TheWithheldChoicesReadPercentageAndAmount)
{
    // 21 choices from 0 to 100 fit steps of five.
    EXPECT_EQ(CancelReservationDialog::percentages().size(), 21);
    EXPECT_EQ(CancelReservationDialog::percentages().first(), 0);
    EXPECT_EQ(CancelReservationDialog::percentages().last(), 100);
    // The arguments are the deposit and the percentage: 25% of 50 is 12.50.
    EXPECT_EQ(CancelReservationDialog::itemText(50, 25), "25% ($12.50)");
    EXPECT_EQ(CancelReservationDialog::itemText(40, 0), "0% ($0.00)");
}

// What a card deposit's rest does: refund after the batch closed, a refund too where a void
// would give back the whole sale, else a void; nothing for a deposit taken offline.
TEST(ReservationCancelContent, TheCardStepFollowsTheBatchAndTheTerminal)
{
    using Step = DepositRefund::CardStep;
    struct Case {
        const char* name;
        bool closed;
        const char* terminal;
        const char* cardType;
        double rest;
        Step step;
    };
    // With the batch open, a rest of 30 out of 40 is a part. On pax and codepay it has to be a
    // refund, while dejavoo and spin take it as a void. The closed batch comes first and gives a
    // refund whatever the terminal.
    const Case cases[] = {
        {"closed batch", true, "pax", "VISA", 30, Step::Refund},
        {"open batch whole deposit", false, "pax", "VISA", 40, Step::Void},
        {"open batch part on pax", false, "pax", "VISA", 30, Step::Refund},
        {"open batch part on codepay", false, "codepay", "VISA", 30, Step::Refund},
        {"open batch part on dejavoo", false, "dejavoo", "VISA", 30, Step::Void},
        {"open batch part on spin", false, "spin", "VISA", 30, Step::Void},
        {"taken offline", false, "", "Offline Payment", 40, Step::None},
    };
    for (const Case& c : cases) {
        CcTransactionResponse t;
        t.isBatchClosed = c.closed;
        t.creditTerminalType = QString::fromLatin1(c.terminal);
        t.cardType = QString::fromLatin1(c.cardType);
        // The last argument is the whole deposit in cents, 40.00. A rest equal to it counts as the
        // whole sale, so 40 gives a void on pax and 30 does not.
        EXPECT_EQ(DepositRefund::cardStepFor(t, Cents::fromAmount(c.rest), 4000), c.step) << c.name;
    }
}

// ---- the preview's actions ----

class PreviewTest : public ReservationTest {
protected:
    // Puts a single reservation into the book and taps row 0, so r-1 is the id in all requests
    // that follow. The fields add to it, such as a deposit. Returns null when no preview opens,
    // which callers check first.
    ReservationPreviewDialog* openPreview(QJsonObject fields = {})
    {
        list = {reservation("r-1", "Dana Reyes", "2026-12-24T19:30:00.000", fields)};
        openBook();
        tapRow(0);
        return qobject_cast<ReservationPreviewDialog*>(waitForOverlay("ReservationPreviewDialog"));
    }
    // Fills in the prompt, presses its complete button and returns without waiting for the
    // outcome, so callers wait for a request or an alert themselves. Null means that the button or
    // the prompt was not there. Pass a percentage only for a reservation with a deposit, since
    // without one the prompt has no withheld box.
    Overlay* cancelWith(ReservationPreviewDialog* preview, const QString& reason, std::optional<int> percentage = {})
    {
        if (!pressIn(preview, "ReservationPreviewCancelReservation")) return nullptr;
        auto* prompt = qobject_cast<CancelReservationDialog*>(waitForOverlay("CancelReservationDialog"));
        if (!prompt) return nullptr;
        auto* field = prompt->findChild<QLineEdit*>("CancelReservationReason");
        field->setFocus();
        QTest::keyClicks(field, reason);
        if (percentage) prompt->choosePercentage(*percentage);
        pressIn(prompt, "CancelReservationComplete");
        return prompt;
    }
};

TEST_F(PreviewTest, MarkingCompleteClosesWithTheReservationAndARefusalStays)
{
    // The preview may be deleted once it has closed; the QPointer then turns null instead of
    // dangling.
    QPointer<ReservationPreviewDialog> preview = openPreview();
    ASSERT_NE(preview, nullptr);
    screenshot(QStringLiteral("reservation_preview"));
    // The server refuses the first attempt, so the same preview can show both outcomes in turn.
    refuseChange = true;
    ASSERT_TRUE(pressIn(preview, "ReservationPreviewMarkComplete"));
    EXPECT_TRUE(alertSays("The action failed"));
    EXPECT_FALSE(preview->isFinished());
    EXPECT_EQ(bodyOf("POST", "/v2/reservation/complete/r-1"), QJsonObject({{"staff", "Ann"}}));
    refuseChange = false;
    // The second press has to wait until the refused request is fully over and the preview accepts
    // input again.
    ASSERT_TRUE(testutil::waitUntil([&] { return !preview->isBusy(); }));
    ASSERT_TRUE(pressIn(preview, "ReservationPreviewMarkComplete"));
    // Both a deleted and a finished preview count as closed, since deletion may already have
    // happened when this is checked.
    ASSERT_TRUE(testutil::waitUntil([&] { return !preview || preview->isFinished(); }));
}

TEST_F(PreviewTest, ACancellationWithoutDepositSendsTheTrimmedReason)
{
    QPointer<ReservationPreviewDialog> preview = openPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(pressIn(preview, "ReservationPreviewCancelReservation"));
    auto* prompt = qobject_cast<CancelReservationDialog*>(waitForOverlay("CancelReservationDialog"));
    ASSERT_NE(prompt, nullptr);
    // Without a deposit there is nothing to withhold, so the choice must be missing altogether and
    // not just be set to zero.
    EXPECT_EQ(prompt->findChild<QComboBox*>("CancelReservationWithheld"), nullptr);
    auto* field = prompt->findChild<QLineEdit*>("CancelReservationReason");
    field->setFocus();
    // Blanks alone count as no reason: the press below leaves the prompt open.
    QTest::keyClicks(field, "   ");
    ASSERT_TRUE(pressIn(prompt, "CancelReservationComplete"));  // a blank reason does nothing
    EXPECT_FALSE(prompt->isFinished());
    // The field now holds "   Sick " and the request must carry "Sick", so both ends are trimmed.
    QTest::keyClicks(field, "Sick ");
    screenshot(QStringLiteral("reservation_cancel"));
    ASSERT_TRUE(pressIn(prompt, "CancelReservationComplete"));
    ASSERT_TRUE(waitForRequest("POST /v2/reservation/cancel/r-1"));
    // Comparing the whole text also proves that the zero share and the null adjustment are sent
    // and not left out.
    EXPECT_EQ(compact(bodyOf("POST", "/v2/reservation/cancel/r-1")),
              compact(QJsonObject{{"staff", "Ann"},
                                  {"cancelReason", "Sick"},
                                  {"depositWithheld", 0.0},
                                  {"creditAdjustmentId", QJsonValue::Null}}));
    ASSERT_TRUE(testutil::waitUntil([&] { return !preview || preview->isFinished(); }));
}

// One way of paying a deposit of 40, with the share to keep, the terminal set on this device and
// the expected results: the withheld amount, and whether staff are told to return the rest by
// hand.
struct CancelCase {
    const char* name;
    const char* paymentType;
    int percentage;
    const char* deviceTerminal;
    double withheld;
    bool byHand;
};

class CancellationTest : public PreviewTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancellationTest, TheWithheldShareAndTheCardStep)
{
    const CancelCase c = GetParam();
    // The device's terminal is set before the preview opens, so the cancellation finds it in the
    // local storage.
    PosTerminalSetting device;
    device.paymentSetting.terminalType = c.deviceTerminal;
    LocalStorage::setPosTerminalSetting(device);
    // The card transaction was taken offline, so in these cases no return can run on a terminal.
    // The cash case has the same record on the server but is paid by another type.
    transaction =
        QJsonObject{{"POSReferenceNumber", "tx-1"}, {"cardType", "Offline Payment"}, {"isBatchClosed", false}};
    ReservationPreviewDialog* preview =
        openPreview({{"deposit", 40}, {"paymentType", c.paymentType}, {"creditPaymentId", "tx-1"}});
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(cancelWith(preview, "Weather", c.percentage), nullptr);
    ASSERT_TRUE(waitForRequest("POST /v2/reservation/cancel/r-1"));
    const QJsonObject body = bodyOf("POST", "/v2/reservation/cancel/r-1");
    // The percentage is turned into an amount: 50% of 40 is 20, and 25% is 10.
    EXPECT_DOUBLE_EQ(body.value("depositWithheld").toDouble(), c.withheld);
    // No money moves through a card here, so the cancellation has no adjustment to point to, and
    // neither a void nor a refund is recorded.
    EXPECT_TRUE(body.value("creditAdjustmentId").isNull());
    EXPECT_EQ(count("POST /v2/creditcard/void"), 0);
    EXPECT_EQ(count("POST /api/creditcard/refund"), 0);
    // For 25% the alert has to name $30.00, the rest of 40 after 10 is kept. A false byHand just
    // skips this check; it does not prove that no such alert appears.
    if (c.byHand)
        EXPECT_TRUE(
            alertSays("Cancelled. Return $" + QString::number(40 - c.withheld, 'f', 2) + " to the guest by hand."));
}

// The first two cases need no return by hand, being cash and a card deposit kept in full. The
// names become part of the Google Test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Deposits, CancellationTest,
                         ::testing::Values(CancelCase{"CashHalfWithheld", "cash", 50, "pax", 20, false},
                                           CancelCase{"CardAllWithheld", "credit", 100, "pax", 40, false},
                                           CancelCase{"CardOnADeviceWithoutTerminal", "credit", 25, "none", 10, true},
                                           CancelCase{"CardTakenOffline", "credit", 0, "pax", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreviewTest, ADepositTransactionThatCannotBeReadCancelsNothing)
{
    // A terminal is set up and the deposit names "tx-1", but this test never fills transaction, so
    // the card payment cannot be looked up.
    PosTerminalSetting pax;
    pax.paymentSetting.terminalType = "pax";
    LocalStorage::setPosTerminalSetting(pax);
    ReservationPreviewDialog* preview =
        openPreview({{"deposit", 40}, {"paymentType", "credit"}, {"creditPaymentId", "tx-1"}});
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(cancelWith(preview, "Weather", 0), nullptr);
    EXPECT_TRUE(alertSays("Void failed"));
    // The zero count below is reliable only once nothing is running any more.
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(count("POST /v2/reservation/cancel/"), 0);
    // The preview stays open, so staff can try again.
    EXPECT_FALSE(preview->isFinished());
}

TEST_F(PreviewTest, WithoutAStaffMemberNoPromptOpens)
{
    // Opens the book itself because openPreview() uses the default sign-in, whereas the empty name
    // here leaves nobody signed in.
    list = {reservation("r-1", "Dana Reyes", "2026-12-24T19:30:00.000")};
    openBook(QString());
    tapRow(0);
    auto* preview = waitForOverlay("ReservationPreviewDialog");
    ASSERT_TRUE(pressIn(preview, "ReservationPreviewCancelReservation"));
    EXPECT_TRUE(alertSays("Please sign in as a staff member first"));
    // A prompt that was closed may still be a child of the window until it is deleted, so the
    // check asks whether it has finished and not whether it exists.
    for (auto* prompt : window->findChildren<CancelReservationDialog*>()) EXPECT_TRUE(prompt->isFinished());
}

// ---- the history ----

TEST(ReservationAuditContent, RecordsGroupByPerformerAndMinuteNewestFirst)
{
    // A null performer or time leaves the field out of the JSON, which is not the same as sending
    // an empty text.
    auto record = [](const char* by, const char* created, const char* action) {
        QJsonObject r{{"action", action}};
        if (by) r["performedBy"] = by;
        if (created) r["created"] = created;
        return AuditRecord::fromJson(parse(compact(r)));
    };
    // Grouping goes by performer and calendar minute, not by distance in time: a and b are 45
    // seconds apart within 10:15 and belong together, while c follows b by 11 seconds but falls
    // into 10:16. Bob's record in the same minute gets a group of its own.
    const QList<AuditRecord> records{record("Ann", "2026-12-01T10:15:05.000", "a"),
                                     record("Ann", "2026-12-01T10:15:50.000", "b"),
                                     record("Ann", "2026-12-01T10:16:01.000", "c"),
                                     record("Bob", "2026-12-01T10:15:20.000", "d"),
                                     record(nullptr, nullptr, "e"),
                                     record("Ann", "2026-12-02T08:00:00.000", "f")};
    QStringList groups;
    for (const auto& g : ReservationAuditDialog::_group(records)) {
        // Writes a group as "performer:actions", with "-" for a missing performer, so that one
        // list comparison covers the order of the groups, their members and the order within them.
        QStringList actions;
        for (const auto& r : g.records) actions << r.action.value_or(QString());
        groups << g.performer.value_or("-") + ":" + actions.join(',');
    }
    // Newest groups come first, and within a group the records keep their given order. Bob's
    // 10:15:20 stands before Ann's group, which begins at 10:15:05 although its last record is
    // from 10:15:50. The record without a time goes last.
    EXPECT_EQ(groups, QStringList({"Ann:f", "Ann:c", "Bob:d", "Ann:a,b", "-:e"}));
}

TEST(ReservationAuditContent, LabelsAndValuesShowWhatTheRecordHolds)
{
    auto record = [](QJsonObject json) { return AuditRecord::fromJson(parse(compact(json))); };
    // The colon announces a value and so appears only when a field is named; an action alone
    // stands without it.
    EXPECT_EQ(ReservationAuditDialog::_label(record({{"action", "Updated"}, {"field", "name"}})), "Updated name:");
    EXPECT_EQ(ReservationAuditDialog::_label(record({{"field", "name"}})), "name:");
    EXPECT_EQ(ReservationAuditDialog::_label(record({{"action", "Created"}})), "Created");
    // An empty text counts as no value, just like a missing one, while numbers and booleans are
    // turned into text.
    EXPECT_EQ(ReservationAuditDialog::_stringValue(record({{"oldValue", ""}}).oldValue), std::nullopt);
    EXPECT_EQ(ReservationAuditDialog::_stringValue(record({{"oldValue", 25}}).oldValue), QString("25"));
    EXPECT_EQ(ReservationAuditDialog::_stringValue(record({{"oldValue", true}}).oldValue), QString("true"));
    EXPECT_EQ(ReservationAuditDialog::_stringValue(record({{"newValue", "Dana"}}).newValue), QString("Dana"));
    EXPECT_EQ(ReservationAuditDialog::_stringValue(record({}).newValue), std::nullopt);
}

TEST_F(PreviewTest, TheHistoryIsReadAgainFromTheServer)
{
    QJsonObject fresh = reservation("r-1", "Dana Reyes", "2026-12-24T19:30:00.000");
    fresh["auditRecords"] =
        QJsonArray{QJsonObject{{"action", "Created"}, {"performedBy", "Ann"}, {"created", "2026-12-01T10:15:05.000"}},
                   QJsonObject{{"action", "Updated"},
                               {"field", "name"},
                               {"oldValue", "Dan"},
                               {"newValue", "Dana"},
                               {"performedBy", "Bob"},
                               {"created", "2026-12-02T11:00:00.000"}}};
    // The records are put into the copy the server returns for a single reservation. The list
    // entry made by openPreview() is not given them, so they can reach the dialog only through a
    // new read.
    single["r-1"] = fresh;
    ReservationPreviewDialog* preview = openPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(pressIn(preview, "ReservationPreviewAudit"));
    auto* audit = qobject_cast<ReservationAuditDialog*>(waitForOverlay("ReservationAuditDialog"));
    ASSERT_NE(audit, nullptr);
    // The dialog opens before its data has arrived, so the groups are read only after loading is
    // done.
    ASSERT_TRUE(testutil::waitUntil([&] { return audit->isLoaded(); }));
    ASSERT_EQ(audit->groups().size(), 2);
    // Bob's change of 2 December is newer than Ann's entry of 1 December and therefore comes
    // first.
    EXPECT_EQ(audit->groups()[0].performer, QString("Bob"));
    EXPECT_EQ(count("GET /v2/reservation/r-1"), 1);
    screenshot(QStringLiteral("reservation_audit"));
}

// ---- a card deposit given back on the terminal ----

class CardCancelTest : public PreviewTest {
protected:
    // The terminal has to be started before its port is read, and PaxApi is then pointed at that
    // port. The device setting names this machine as the terminal's address, so voids and refunds
    // reach the fake.
    void SetUp() override
    {
        PreviewTest::SetUp();
        ASSERT_TRUE(terminal.start());
        PaxApi::setPortForTesting(terminal.port());
        PosTerminalSetting pax;
        pax.paymentSetting.terminalType = QStringLiteral("pax");
        pax.paymentSetting.ipAddress = QStringLiteral("127.0.0.1");
        LocalStorage::setPosTerminalSetting(pax);
    }
    void TearDown() override
    {
        // These settings live in PaxApi and not in the fixture, so they would carry over into the
        // next test. The give-up callback may also hold a pointer to this fixture and must be gone
        // before it is destroyed.
        PaxApi::setGiveUpForTesting(nullptr);
        PaxApi::setPortForTesting(0);
        PreviewTest::TearDown();
    }
    // The card payment the server returns for "tx-1". The batch flag decides between void and
    // refund when the whole deposit goes back. The port in the record is not the fake's; SetUp has
    // already sent PaxApi to the right one.
    void depositOnCard(bool batchClosed, const char* terminalType = "pax")
    {
        transaction = QJsonObject{{"POSReferenceNumber", "tx-1"},
                                  {"cardType", "VISA"},
                                  {"isBatchClosed", batchClosed},
                                  {"creditTerminalType", terminalType},
                                  {"terminalIP", "127.0.0.1"},
                                  {"terminalPort", "10009"},
                                  {"RefNum", "77"},
                                  {"totalAmount", 40}};
    }
    // Keeps the frames it received, and their number tells how often money was asked to move.
    FakePaxTerminal terminal;
};

TEST_F(CardCancelTest, AWholeRestInAnOpenBatchIsVoidedAndItsRecordIsTheAdjustment)
{
    // With the batch open and nothing withheld, the whole 40 goes back, which makes the return a
    // void.
    depositOnCard(false);
    ReservationPreviewDialog* preview =
        openPreview({{"deposit", 40}, {"paymentType", "credit"}, {"creditPaymentId", "tx-1"}});
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(cancelWith(preview, "Weather", 0), nullptr);
    ASSERT_TRUE(waitForRequest("POST /v2/reservation/cancel/r-1"));
    // The terminal is asked once; the void is then recorded on the order server, and the id of
    // that record goes into the cancellation.
    EXPECT_EQ(terminal.frames.size(), 1);
    EXPECT_EQ(count("POST /v2/creditcard/void"), 1);
    EXPECT_EQ(bodyOf("POST", "/v2/creditcard/void").value("transactionID").toString(), "tx-1");
    const QJsonObject body = bodyOf("POST", "/v2/reservation/cancel/r-1");
    EXPECT_EQ(body.value("creditAdjustmentId").toString(), "adj-1");
    EXPECT_EQ(body.value("depositWithheld").toDouble(), 0.0);
}

TEST_F(CardCancelTest, APartOfTheDepositIsRefundedWhereAVoidWouldGiveBackEverything)
{
    depositOnCard(false);  // a pax void carries no amount
    ReservationPreviewDialog* preview =
        openPreview({{"deposit", 40}, {"paymentType", "credit"}, {"creditPaymentId", "tx-1"}});
    ASSERT_NE(preview, nullptr);
    // 25% of 40 keeps 10, so 30 has to go back. A void would return all 40, hence the refund in
    // spite of the open batch.
    ASSERT_NE(cancelWith(preview, "Weather", 25), nullptr);
    ASSERT_TRUE(waitForRequest("POST /v2/reservation/cancel/r-1"));
    EXPECT_EQ(count("POST /v2/creditcard/void"), 0);
    EXPECT_EQ(count("POST /api/creditcard/refund"), 1);
    ASSERT_EQ(terminal.frames.size(), 1);
    // The amount travels in cents without a decimal point.
    EXPECT_TRUE(terminal.frames[0].contains("3000")) << "30.00 goes back";
    EXPECT_EQ(bodyOf("POST", "/v2/reservation/cancel/r-1").value("depositWithheld").toDouble(), 10.0);
}

TEST_F(CardCancelTest, ARefusedCancellationKeepsTheAdjustmentAndTheRetryOnlyCancels)
{
    // In a closed batch the return is a refund, and refuseChange then makes the server reject the
    // cancellation after the money has gone back.
    depositOnCard(true);
    refuseChange = true;
    ReservationPreviewDialog* preview =
        openPreview({{"deposit", 40}, {"paymentType", "credit"}, {"creditPaymentId", "tx-1"}});
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(cancelWith(preview, "Weather", 50), nullptr);
    ASSERT_TRUE(waitForRequest("POST /v2/reservation/cancel/r-1"));
    // The refusal names the money already back on the card.
    EXPECT_TRUE(
        alertSays("$20.00 went back to the card, but the reservation was not cancelled. Cancel again: only the "
                  "cancellation is sent, keeping $20.00."));
    EXPECT_EQ(count("POST /api/creditcard/refund"), 1);
    // The refused attempt must be over before the same preview takes the next press.
    ASSERT_TRUE(testutil::waitUntil([&] { return !preview->isBusy(); }));

    // The retry, with another share chosen: no second refund, the first share and adjustment.
    refuseChange = false;
    ASSERT_NE(cancelWith(preview, "Weather", 0), nullptr);
    // The 2 counts the refused request as well; without it the wait would end at once on the first
    // one.
    ASSERT_TRUE(waitForRequest("POST /v2/reservation/cancel/r-1", 2));
    // Still one frame: the retry must not reach the terminal.
    EXPECT_EQ(terminal.frames.size(), 1);
    EXPECT_EQ(count("POST /api/creditcard/refund"), 1);
    const QJsonObject body = bodyOf("POST", "/v2/reservation/cancel/r-1");
    EXPECT_EQ(body.value("creditAdjustmentId").toString(), "adj-1");
    // The retry asked to keep 0%, but 20.00 went back already, so the first share of 20.00 is what
    // has to be reported.
    EXPECT_EQ(body.value("depositWithheld").toDouble(), 20.0);
}

// The refund outlives the preview: closed and opened again, Cancel sends only the cancellation,
// with the first withheld share, and the card is not refunded a second time.
TEST_F(CardCancelTest, APreviewOpenedAgainAfterARefusedCancellationDoesNotRefundAgain)
{
    depositOnCard(true);
    refuseChange = true;
    // With a deposit of 50, keeping 20% is 10.00 and 40.00 goes back to the card.
    ReservationPreviewDialog* preview =
        openPreview({{"deposit", 50}, {"paymentType", "credit"}, {"creditPaymentId", "tx-1"}});
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(cancelWith(preview, "Weather", 20), nullptr);
    ASSERT_TRUE(waitForRequest("POST /v2/reservation/cancel/r-1"));
    EXPECT_TRUE(
        alertSays("$40.00 went back to the card, but the reservation was not cancelled. Cancel again: only the "
                  "cancellation is sent, keeping $10.00."));
    // Once the preview is idle, the alerts lying above it are finished one by one, so that its
    // close button can be pressed.
    ASSERT_TRUE(testutil::waitUntil([&] { return !preview->isBusy(); }));
    while (auto* alert = qobject_cast<StatusAlert*>(window->overlays().top())) alert->finish();
    // The closed preview may be deleted while the test still refers to it, so it is watched
    // through a QPointer from here on.
    QPointer<ReservationPreviewDialog> first(preview);
    ASSERT_TRUE(pressIn(preview, "ReservationPreviewDialogCloseButton"));
    ASSERT_TRUE(testutil::waitUntil([&] { return !first || first->isFinished(); }));

    refuseChange = false;
    tapRow(0);
    auto* again = qobject_cast<ReservationPreviewDialog*>(waitForOverlay("ReservationPreviewDialog"));
    ASSERT_NE(again, nullptr);
    // A different dialog object proves that the earlier refund is remembered outside the preview.
    ASSERT_NE(again, first.data());
    // 50% would keep 25.00, but the refund already made fixes the share at 10.00.
    ASSERT_NE(cancelWith(again, "Weather", 50), nullptr);
    ASSERT_TRUE(waitForRequest("POST /v2/reservation/cancel/r-1", 2));
    EXPECT_EQ(terminal.frames.size(), 1);
    EXPECT_EQ(count("POST /api/creditcard/refund"), 1);
    const QJsonObject body = bodyOf("POST", "/v2/reservation/cancel/r-1");
    EXPECT_EQ(body.value("creditAdjustmentId").toString(), "adj-1");
    EXPECT_EQ(body.value("depositWithheld").toDouble(), 10.0);
}

// 15 % of 33.33 is 4.9995: the order server is told 5.00 and the card gets 28.33 back.
TEST_F(CardCancelTest, TheWithheldShareIsRoundedToTheCentOnceAndTheRestFollows)
{
    depositOnCard(true);
    ReservationPreviewDialog* preview =
        openPreview({{"deposit", 33.33}, {"paymentType", "credit"}, {"creditPaymentId", "tx-1"}});
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(cancelWith(preview, "Weather", 15), nullptr);
    ASSERT_TRUE(waitForRequest("POST /v2/reservation/cancel/r-1"));
    EXPECT_EQ(bodyOf("POST", "/v2/reservation/cancel/r-1").value("depositWithheld").toDouble(), 5.0);
    ASSERT_EQ(terminal.frames.size(), 1);
    // In cents, 3333 less the rounded 500 leaves 2833, so the two amounts add up to the deposit
    // again.
    EXPECT_TRUE(terminal.frames[0].contains("2833")) << "28.33 goes back";
}

// The terminal never answered the return: staff are asked what the terminal shows, and once
// they say it went back the cancellation goes on with the void recorded, never returned again.
TEST_F(CardCancelTest, AReturnTheTerminalNeverAnsweredIsCheckedThenTheCancellationGoesOn)
{
    depositOnCard(false);
    // The terminal takes the request but sends no answer, which leaves open whether the money went
    // back.
    terminal.mode = FakePaxTerminal::Mode::Silent;
    // Ends PaxApi's wait as soon as the terminal has seen the request, so the test does not sit
    // through a real timeout and the request is certain to have arrived.
    PaxApi::setGiveUpForTesting([this] { return testutil::afterNext(&terminal, &FakePaxTerminal::requestSeen); });
    ReservationPreviewDialog* preview =
        openPreview({{"deposit", 40}, {"paymentType", "credit"}, {"creditPaymentId", "tx-1"}});
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(cancelWith(preview, "Weather", 0), nullptr);
    auto* asked = qobject_cast<TwoChoiceDialog*>(waitForOverlay("TwoChoiceDialog", 10000));
    ASSERT_NE(asked, nullptr);
    QString said;
    // The text is gathered from all labels, so the check does not depend on how the dialog splits
    // its wording.
    for (auto* label : asked->findChildren<QLabel*>()) said += label->text();
    EXPECT_TRUE(said.contains("$40.00") && said.contains("terminal")) << said.toStdString();
    // Until staff have answered, nothing is cancelled and the return is not repeated.
    EXPECT_EQ(count("POST /v2/reservation/cancel/"), 0);
    EXPECT_EQ(terminal.frames.size(), 1);

    // The terminal answers again from here on, so a return sent a second time would appear as a
    // second frame.
    terminal.mode = FakePaxTerminal::Mode::Answer;
    PaxApi::setGiveUpForTesting(nullptr);
    ASSERT_TRUE(pressIn(asked, "TwoChoiceDialogFirstButton"));  // it went back
    ASSERT_TRUE(waitForRequest("POST /v2/reservation/cancel/r-1"));
    EXPECT_EQ(terminal.frames.size(), 1) << "not returned again";
    // The void is recorded on the word of the staff, and its id goes into the cancellation as
    // after an answered return.
    EXPECT_EQ(count("POST /v2/creditcard/void"), 1);
    EXPECT_EQ(bodyOf("POST", "/v2/reservation/cancel/r-1").value("creditAdjustmentId").toString(), "adj-1");
}

TEST_F(CardCancelTest, ADeclinedVoidSaysSoAndCancelsNothing)
{
    depositOnCard(false);
    // The terminal does answer this time, but with a decline. The outcome is known, so the test
    // expects the failure alert and not the question about what the terminal shows.
    terminal.script.append({200, FakePaxTerminal::answerFrame({"0", "T01", "1.28", "100023", "DECLINE"})});
    ReservationPreviewDialog* preview =
        openPreview({{"deposit", 40}, {"paymentType", "credit"}, {"creditPaymentId", "tx-1"}});
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(cancelWith(preview, "Weather", 0), nullptr);
    EXPECT_TRUE(alertSays("Void failed"));
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(count("POST /v2/reservation/cancel/"), 0);
    // No money moved, so there is no void to record either.
    EXPECT_EQ(count("POST /v2/creditcard/void"), 0);
}
