// A reservation's card deposit against the fake order server and the fake PAX terminal: each
// step answered, refused (4xx), failed (5xx) or without an answer, on the first try and on a try
// made again from a new dialog. Each row writes what the card, the journal and the order server
// hold afterwards.

#include "flows/card_sale_fixture.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include "extensions/cents.h"
#include "providers/reservations.h"
#include "services/flows/deposit.h"
#include "services/orvo/transaction_service.h"
#include "support/signal_wait.h"

namespace {

using cardsaletest::CardSaleTest;
using cardsaletest::paxAnswer;

// Runs the real deposit flows against two scripted fakes and checks what moved. A test loads
// per-endpoint queues of replies and a card behaviour, then runs DepositRefund or
// DepositCollection to its end. Meanwhile route() answers the HTTP calls, keeps the request bodies
// and counts what the order server accepted, and the terminal keeps the frames it received. The
// journal lives in a temporary folder and carries the state of money that moved from one flow
// object to the next. Queues, counters and frames add up over a whole test, so a test that loops
// over cases has to reset them itself.
enum class Reply { Ok, Refused, Failed, NoAnswer };

enum class Card { Approved, Declined, Silent };

}  // namespace

// GoogleTest finds PrintTo through the namespace of its argument, so this stands outside the
// anonymous namespace. A failed comparison then prints the stage as a number that can be looked up
// in the enum.
void PrintTo(DepositRefund::Stage stage, std::ostream* os)
{
    *os << "stage " << int(stage);
}
void PrintTo(DepositStatus status, std::ostream* os)
{
    *os << "status " << int(status);
}

namespace {

class DepositTest : public CardSaleTest {
protected:
    void SetUp() override
    {
        CardSaleTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        // GoogleTest builds a new fixture for every test, so each test starts on an empty journal
        // in a folder of its own. Within a test all flows share this one object.
        journal = std::make_shared<CardJournal>(folder.filePath("journal"));
        // Installed after the base SetUp, so nothing set there can replace it. The handler reads
        // the fixture's fields at the time of the request, which lets a test change batchClosed or
        // a queue between two calls.
        server.setHandler([this](const FakeOrderServer::Request& r) { return route(r); });
    }
    void TearDown() override
    {
        // The hook is static and may hold a lambda that points into this fixture. Left in place,
        // it would reach the next test with a dangling this.
        PaxApi::setGiveUpForTesting(nullptr);
        CardSaleTest::TearDown();
    }

    static FakeOrderServer::Answer answerOf(Reply reply, const QByteArray& body)
    {
        switch (reply) {
            case Reply::Ok:
                return FakeOrderServer::Answer::json(200, body);
            case Reply::Refused:
                return FakeOrderServer::Answer::json(400, R"({"message":"Refused"})");
            case Reply::Failed:
                return FakeOrderServer::Answer::json(500, R"({"message":"Order server unavailable"})");
            case Reply::NoAnswer:
                return FakeOrderServer::Answer::drop();
        }
        // Reached only by a value outside the enum. It stands after the switch rather than in a
        // default, so the compiler can still warn when a new Reply has no case.
        return FakeOrderServer::Answer::empty(500);
    }
    // Takes the head off the queue, so the caller's list shrinks with each request. An empty queue
    // means Ok: with {Refused} the first request is refused and the retry succeeds, with no second
    // entry in the row.
    static Reply next(QList<Reply>& replies) { return replies.isEmpty() ? Reply::Ok : replies.takeFirst(); }

    // Fakes the endpoints the deposit flows call. An empty optional means that this function has
    // no answer of its own for the path.
    std::optional<FakeOrderServer::Answer> route(const FakeOrderServer::Request& r)
    {
        const QByteArray path = r.rawPath;
        // The looked-up sale. isBatchClosed decides how the money goes back: a closed batch leads
        // to a refund, which may be partial, an open one to a void of the whole amount.
        if (path.contains("/transaction/")) {
            QJsonObject t{{"POSReferenceNumber", "DEP-1"},
                          {"isBatchClosed", batchClosed},
                          {"creditTerminalType", "pax"},
                          {"terminalIP", "127.0.0.1"},
                          {"terminalPort", "10009"},
                          {"RefNum", "T-1"},
                          {"cardType", "VISA"},
                          {"totalAmount", 50.0}};
            return FakeOrderServer::Answer::json(200, QJsonDocument(t).toJson(QJsonDocument::Compact));
        }
        // Refund and void records share one queue and one counter, so a row need not know which of
        // them the flow picks. The count goes up on Ok alone: a dropped connection stands for a
        // record that was not made.
        if (path == "/api/creditcard/refund" || path == "/v2/creditcard/void") {
            const Reply reply = next(recordReplies);
            if (reply == Reply::Ok) ++recorded;
            return answerOf(reply, R"({"POSReferenceNumber":"ADJ-1"})");
        }
        if (path.startsWith("/v2/reservation/cancel/")) {
            // The body is kept before the reply is chosen, so refused and unanswered cancellations
            // are in the list too. After one refusal and a good retry, cancelBodies holds two
            // entries while cancelled is 1.
            cancelBodies << QJsonDocument::fromJson(r.body).object();
            const Reply reply = next(cancelReplies);
            if (reply == Reply::Ok) ++cancelled;
            return answerOf(
                reply,
                R"({"id":"r-1","status":"cancelled","deposit":50.0,"reservationTime":"2026-12-17T19:30:00.000"})");
        }
        // The method is checked as well as the path, so that other requests to the same path are
        // not counted as bookings.
        if (path == "/v2/reservation" && r.method == "POST") {
            bookBodies << QJsonDocument::fromJson(r.body).object();
            const Reply reply = next(bookReplies);
            if (reply == Reply::Ok) ++booked;
            return answerOf(
                reply,
                R"({"id":"r-2","status":"new","deposit":50.0,"creditPaymentId":"tx-2","reservationTime":"2026-12-17T19:30:00.000"})");
        }
        if (path.startsWith("/v2/reservation/range/")) return FakeOrderServer::Answer::json(200, "[]");
        return std::nullopt;
    }

    // Sets echo, the terminal's mode and the give-up hook together, so no setting of an earlier
    // call survives. A scripted decline is the exception: it is appended to terminal.script, and
    // nothing here removes it.
    void scriptCard(Card card)
    {
        echo = card == Card::Approved;
        terminal.mode = card == Card::Silent ? FakePaxTerminal::Mode::Silent : FakePaxTerminal::Mode::Answer;
        if (card == Card::Declined) terminal.script.append({200, paxAnswer("100001", "DECLINED")});
        // Ties giving up to the terminal's requestSeen signal instead of the clock. The flow stops
        // waiting once the terminal has the request, so the test is fast and a silent card still
        // counts as one call.
        if (card == Card::Silent)
            PaxApi::setGiveUpForTesting(
                [this] { return testutil::afterNext(&terminal, &FakePaxTerminal::requestSeen); });
        else
            PaxApi::setGiveUpForTesting(nullptr);
    }
    void cardAnswersAgain() { scriptCard(Card::Approved); }

    static Reservation cardDeposit()
    {
        Reservation r;
        r.id = QStringLiteral("r-1");
        r.deposit = 50;
        r.paymentType = QStringLiteral("credit");
        r.creditPaymentId = QStringLiteral("tx-1");
        return r;
    }

    // One cancellation from a dialog of its own: a new flow over the same journal.
    DepositRefund::Outcome cancelOnce(qint64 withheldCents)
    {
        // This flow dies with the call. Whatever the next call knows about a return already made
        // must therefore come from the journal, as it would after the dialog was closed and opened
        // again.
        DepositRefund flow(cardDeposit(), QStringLiteral("pax"), journal);
        auto transactions = window.notifier(transactionServiceProvider);
        auto reservations = window.notifier(reservationsProvider);
        auto read = [transactions](std::optional<QString> id) { return transactions->getTransaction(id); };
        auto cancel = [reservations](CancelReservationRequest request) {
            return reservations->cancelReservation(QStringLiteral("r-1"), std::move(request));
        };
        const auto out = testutil::runTask(flow.run("Ann", "Guest called", withheldCents, read, cancel), 15000);
        // EXPECT, because ASSERT cannot be used in a function that returns a value. On a timeout
        // the default Outcome goes back and the caller's own checks run on it.
        EXPECT_TRUE(out.has_value()) << "the cancellation did not end in time";
        return out.value_or(DepositRefund::Outcome{});
    }

    int terminalCalls() const { return int(terminal.frames.size()); }
    QList<CardJournal::Entry> kept() { return journal->load(); }

    // Declared before the journal and so destroyed after it: the directory is still there when the
    // fixture lets go of its journal.
    QTemporaryDir folder;
    std::shared_ptr<CardJournal> journal;
    bool batchClosed = true;
    QList<Reply> recordReplies, cancelReplies, bookReplies;
    int recorded = 0, cancelled = 0, booked = 0;
    QList<QJsonObject> cancelBodies, bookBodies;
};

// ---- giving back the rest on a cancellation: 50.00 with 20 % (10.00) withheld ----

struct RefundRow {
    const char* name;
    Card card;
    QList<Reply> record;
    QList<Reply> cancel;
    // after the first try
    DepositRefund::Stage first;
    // An unanswered return counts as well: 4000 with CardUnknown, since the money may have moved.
    // A decline gives 0.
    qint64 returnedFirst;  // the rest back on the card, as the outcome names it
    int cardCallsFirst;
    int recordedFirst;
    int cancelledFirst;
    // after the retry from a new dialog with 25 % asked: everything answers
    DepositRefund::Stage retry;
    int cardCallsInAll;  // a return reaches the terminal once, never twice
    int recordedInAll;
    double withheldSent;  // the share the last cancellation carried; -1: none was sent
};

class DepositRefundTable : public DepositTest, public ::testing::WithParamInterface<RefundRow> {};

// Both tries go through separate flow objects. The first withholds 1000 of 5000 cents, which
// leaves 4000 for the card; the second asks for 2500, so the share finally sent shows which try
// decided it.
TEST_P(DepositRefundTable, EachStepAndItsRetry)
{
    const RefundRow& row = GetParam();
    scriptCard(row.card);
    recordReplies = row.record;
    cancelReplies = row.cancel;

    const DepositRefund::Outcome first = cancelOnce(1000);
    EXPECT_EQ(first.stage, row.first);
    EXPECT_EQ(first.withheldCents, 1000);
    EXPECT_EQ(first.returnedCents, row.returnedFirst);
    EXPECT_EQ(terminalCalls(), row.cardCallsFirst);
    EXPECT_EQ(recorded, row.recordedFirst);
    EXPECT_EQ(cancelled, row.cancelledFirst);
    // Money that moved stays in the journal until the cancellation is taken.
    EXPECT_EQ(kept().isEmpty(), row.first == DepositRefund::Stage::Done || row.returnedFirst == 0);

    if (row.first == DepositRefund::Stage::Done) return;  // nothing to try again

    cardAnswersAgain();
    // The new share counts only while no money has moved. After a decline 25.00 is withheld; after
    // a return of 40.00 the retry must still send 10.00, or the order server and the card would
    // disagree.
    const DepositRefund::Outcome retry = cancelOnce(2500);
    EXPECT_EQ(retry.stage, row.retry);
    EXPECT_EQ(terminalCalls(), row.cardCallsInAll);
    EXPECT_EQ(recorded, row.recordedInAll);
    // Taken by the silent row: as long as the outcome of the return is unknown, the reservation
    // must not be cancelled, not even by the retry.
    if (row.withheldSent < 0) {
        EXPECT_EQ(cancelled, 0);
    } else {
        ASSERT_FALSE(cancelBodies.isEmpty());
        EXPECT_DOUBLE_EQ(cancelBodies.last().value("depositWithheld").toDouble(), row.withheldSent);
    }
    if (row.retry == DepositRefund::Stage::Done) {
        EXPECT_TRUE(kept().isEmpty());
        // In the "cancel" rows the adjustment was recorded on the first try and is not recorded
        // again, so the retry can send ADJ-1 only if the id was kept across the two flows.
        if (row.recordedInAll > 0) EXPECT_EQ(cancelBodies.last().value("creditAdjustmentId").toString(), "ADJ-1");
    }
}

using S = DepositRefund::Stage;
// Values are positional, in the order of RefundRow. In "card declined" the first try gives 0
// returned, 1 card call and nothing recorded or cancelled; the retry makes card call 2, records 1
// refund and sends 25.0. A 5xx to the cancellation counts as refused, like a 4xx; only a missing
// answer is unknown.
INSTANTIATE_TEST_SUITE_P(
    Steps, DepositRefundTable,
    ::testing::Values(
        // the terminal
        RefundRow{"all answered", Card::Approved, {}, {}, S::Done, 4000, 1, 1, 1, S::Done, 1, 1, 10.0},
        RefundRow{"card declined", Card::Declined, {}, {}, S::CardRefused, 0, 1, 0, 0, S::Done, 2, 1, 25.0},
        RefundRow{"card silent", Card::Silent, {}, {}, S::CardUnknown, 4000, 1, 0, 0, S::CardUnknown, 1, 0, -1},
        // the record of the refund
        RefundRow{
            "record 4xx", Card::Approved, {Reply::Refused}, {}, S::NotRecorded, 4000, 1, 0, 0, S::Done, 1, 1, 10.0},
        RefundRow{
            "record 5xx", Card::Approved, {Reply::Failed}, {}, S::NotRecorded, 4000, 1, 0, 0, S::Done, 1, 1, 10.0},
        RefundRow{"record no answer",
                  Card::Approved,
                  {Reply::NoAnswer},
                  {},
                  S::NotRecorded,
                  4000,
                  1,
                  0,
                  0,
                  S::Done,
                  1,
                  1,
                  10.0},
        // the cancellation after the money went back
        RefundRow{
            "cancel 4xx", Card::Approved, {}, {Reply::Refused}, S::CancelRefused, 4000, 1, 1, 0, S::Done, 1, 1, 10.0},
        RefundRow{
            "cancel 5xx", Card::Approved, {}, {Reply::Failed}, S::CancelRefused, 4000, 1, 1, 0, S::Done, 1, 1, 10.0},
        RefundRow{"cancel no answer",
                  Card::Approved,
                  {},
                  {Reply::NoAnswer},
                  S::CancelUnknown,
                  4000,
                  1,
                  1,
                  0,
                  S::Done,
                  1,
                  1,
                  10.0}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, and names must be unique:
        // "card silent" becomes card_silent. Two rows that differ in punctuation alone would
        // clash.
        QString name = QString::fromLatin1(info.param.name);
        name.replace(QRegularExpression("[^A-Za-z0-9]"), "_");
        return name.toStdString();
    });

TEST_F(DepositTest, TheWithheldShareIsRoundedOnceAndTheRestDerivedFromIt)
{
    // 15 % of 33.33 is 4.9995: the order server is told 5.00 and the card gets 28.33 back.
    auto reservation = cardDeposit();
    reservation.deposit = 33.33;
    DepositRefund flow(reservation, QStringLiteral("pax"), journal);
    auto transactions = window.notifier(transactionServiceProvider);
    auto reservations = window.notifier(reservationsProvider);
    // Worked in whole cents: 15 % of 3333 is 499.95, rounded to 500, and 3333 - 500 = 2833. The
    // fake transaction still reports 50.00, so the result also shows that the rest follows the
    // reservation's deposit and not the transaction's total.
    const qint64 withheld = Cents::shareOf(Cents::fromAmount(reservation.deposit), 15);
    const auto out =
        testutil::runTask(flow.run(
                              "Ann", "Guest called", withheld,
                              [transactions](std::optional<QString> id) { return transactions->getTransaction(id); },
                              [reservations](CancelReservationRequest r) {
                                  return reservations->cancelReservation("r-1", std::move(r));
                              }),
                          15000);
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->stage, S::Done);
    EXPECT_EQ(out->withheldCents, 500);
    EXPECT_EQ(out->returnedCents, 2833);
    ASSERT_EQ(cancelBodies.size(), 1);
    EXPECT_EQ(cancelBodies[0].value("depositWithheld").toDouble(), 5.0);
    ASSERT_EQ(terminal.frames.size(), 1);
    EXPECT_TRUE(terminal.frames[0].contains("2833")) << terminal.frames[0].toStdString();
}

// The terminal never answered the return: every try says so until staff check the terminal and
// say how it went. Then the cancellation goes on from there, and the card gets its rest once.
TEST_F(DepositTest, AReturnTheTerminalNeverAnsweredGoesOnOnceStaffCheckedIt)
{
    struct Case {
        const char* name;
        bool batchClosed;  // a refund; else a void of the whole deposit
        qint64 withheld;
        bool wentBack;
        int cardCallsInAll;
        int recordedInAll;       // the refund or void recorded on the order server
        const char* adjustment;  // sent with the cancellation; empty: none
    } cases[] = {
        // A refund found on the terminal has no answer to record: the cancellation goes alone.
        {"refund went back", true, 1000, true, 1, 0, ""},
        {"void went back", false, 0, true, 1, 1, "ADJ-1"},
        {"refund did not go back", true, 1000, false, 2, 1, "ADJ-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // kept() returns a list of its own, so removing entries from the journal does not disturb
        // the loop.
        for (const CardJournal::Entry& e : kept()) journal->remove(e.id);
        terminal.frames.clear();
        cancelBodies.clear();
        // The cases share one fixture. Without these resets the counts and bodies of one case
        // would be added to the next.
        recorded = cancelled = 0;
        batchClosed = c.batchClosed;
        scriptCard(Card::Silent);
        EXPECT_EQ(cancelOnce(c.withheld).stage, S::CardUnknown);
        // The second try finds the unanswered return in the journal and stops there, which is why
        // the terminal still has a single frame afterwards.
        EXPECT_EQ(cancelOnce(c.withheld).stage, S::CardUnknown) << "a retry alone does not guess";
        EXPECT_EQ(terminalCalls(), 1);

        cardAnswersAgain();
        // Staff's answer goes in through one flow and the cancellation runs in another, so the
        // answer has to pass through the journal.
        DepositRefund checked(cardDeposit(), QStringLiteral("pax"), journal);
        ASSERT_TRUE(checked.returnChecked(c.wentBack));
        EXPECT_FALSE(checked.returnChecked(c.wentBack)) << "checked once";
        const DepositRefund::Outcome out = cancelOnce(c.withheld);
        EXPECT_EQ(out.stage, S::Done);
        EXPECT_EQ(out.withheldCents, c.withheld);
        // "refund did not go back" expects 2: the unanswered request and the new one, allowed once
        // staff said that no money moved. Where it did go back, the first call stays the only one.
        EXPECT_EQ(terminalCalls(), c.cardCallsInAll);
        EXPECT_EQ(recorded, c.recordedInAll);
        EXPECT_EQ(cancelled, 1);
        ASSERT_EQ(cancelBodies.size(), 1);
        EXPECT_DOUBLE_EQ(cancelBodies.last().value("depositWithheld").toDouble(), Cents::toAmount(c.withheld));
        EXPECT_EQ(cancelBodies.last().value("creditAdjustmentId").toString(), QString::fromLatin1(c.adjustment));
        EXPECT_TRUE(kept().isEmpty());
    }
    // The last case ended with an empty journal, so there is nothing for an answer to settle.
    DepositRefund nothing(cardDeposit(), QStringLiteral("pax"), journal);
    EXPECT_FALSE(nothing.returnChecked(true)) << "no return waits";
}

TEST_F(DepositTest, AnOpenBatchVoidsTheWholeRestAndRecordsTheVoid)
{
    batchClosed = false;
    scriptCard(Card::Approved);
    // Nothing is withheld, so the whole 5000 is due back, which is the amount a void returns.
    const DepositRefund::Outcome out = cancelOnce(0);
    EXPECT_EQ(out.stage, S::Done);
    EXPECT_EQ(out.returnedCents, 5000);
    EXPECT_EQ(recorded, 1);
    EXPECT_EQ(cancelBodies.last().value("creditAdjustmentId").toString(), "ADJ-1");
    EXPECT_TRUE(kept().isEmpty());
}

TEST_F(DepositTest, NoCardStepWhereNothingGoesBackOnTheCard)
{
    struct Case {
        const char* name;
        QString terminalType;
        qint64 withheld;
        bool byHand;
    };
    // Withheld in full, nothing is due and byHand stays false. With no terminal, 5000 - 1000 =
    // 4000 is still owed to the guest, so the outcome tells staff to give it back by hand.
    for (const Case& c : {Case{"withheld in full", "pax", 5000, false}, Case{"no terminal here", "none", 1000, true}}) {
        SCOPED_TRACE(c.name);
        cancelBodies.clear();
        DepositRefund flow(cardDeposit(), c.terminalType, journal);
        auto reservations = window.notifier(reservationsProvider);
        // Neither case should get as far as the card, so no transaction reader is passed.
        const auto out = testutil::runTask(flow.run("Ann", "Guest called", c.withheld, {},
                                                    [reservations](CancelReservationRequest r) {
                                                        return reservations->cancelReservation("r-1", std::move(r));
                                                    }),
                                           15000);
        ASSERT_TRUE(out.has_value());
        EXPECT_EQ(out->stage, S::Done);
        EXPECT_EQ(out->byHand, c.byHand);
        EXPECT_EQ(terminal.frames.size(), 0);
        EXPECT_DOUBLE_EQ(cancelBodies.last().value("depositWithheld").toDouble(), Cents::toAmount(c.withheld));
        // Passes when the key is absent and also when it is sent as JSON null.
        EXPECT_FALSE(cancelBodies.last().contains("creditAdjustmentId") &&
                     !cancelBodies.last().value("creditAdjustmentId").isNull());
    }
}

// ---- taking a deposit for a new booking: 50.00 on the card ----

struct TakeRow {
    const char* name;
    Card card;
    Reply booking;
    DepositStatus charged;
    // Read only in rows whose charge is Done. The declined and silent rows repeat the status of
    // the charge here, and the test does not look at it.
    DepositStatus bookedFirst;  // when the sale was approved
    bool journalledAfterFirst;  // the approval waits in the journal
    // the form pressed again: the booking answers
    int salesInAll;  // one sale, however often the booking is sent
    int bookedInAll;
};

class DepositTakeTable : public DepositTest, public ::testing::WithParamInterface<TakeRow> {};

// The 50 matches the 5000 cents that the tests charge, and the fixed time keeps the request the
// same on every run.
NewReservationRequest booking()
{
    return NewReservationRequest("Ann", DateTime::fromMicrosecondsSinceEpoch(1'800'000'000'000'000), "Lee", "", "", "",
                                 50);
}

TEST_P(DepositTakeTable, EachStepAndThePressAgain)
{
    const TakeRow& row = GetParam();
    scriptCard(row.card);
    bookReplies = {row.booking};
    auto reservations = window.notifier(reservationsProvider);
    auto send = [reservations](NewReservationRequest r) { return reservations->createReservation(std::move(r)); };
    // One flow serves both presses, as the form stays open between them. An approval from the
    // first press is thus still held when the second begins.
    DepositCollection flow(journal);

    auto press = [&]() -> std::optional<DepositStatus> {
        const auto charge =
            testutil::runTask(flow.charge(5000, QStringLiteral("A1B2C3"), QStringLiteral("pax")), 15000);
        EXPECT_TRUE(charge.has_value());
        // Without an approval no booking is sent, so an empty result means that the press ended at
        // the card.
        if (!charge || charge->status != DepositStatus::Done) return std::nullopt;
        NewReservationRequest request = booking();
        request.paymentType = QStringLiteral("credit");
        request.transaction = charge->transaction;
        const auto answer = testutil::runTask(flow.book(request, send), 15000);
        EXPECT_TRUE(answer.has_value());
        return answer ? std::optional(answer->status) : std::nullopt;
    };

    const std::optional<DepositStatus> first = press();
    if (row.charged == DepositStatus::Done) {
        ASSERT_TRUE(first.has_value());
        EXPECT_EQ(*first, row.bookedFirst);
    } else {
        EXPECT_FALSE(first.has_value());
        EXPECT_EQ(flow.outcomeUnknown(), row.charged == DepositStatus::Unknown);
    }
    EXPECT_EQ(!kept().isEmpty(), row.journalledAfterFirst);
    // An unknown sale is journalled but does not count as held money: outcomeUnknown() reports
    // that case instead.
    EXPECT_EQ(flow.holdsMoney(), row.charged == DepositStatus::Done && row.bookedFirst != DepositStatus::Done);

    cardAnswersAgain();
    // The second result is not looked at; the counts of sales and bookings below tell whether the
    // press did the right thing.
    press();
    EXPECT_EQ(terminal.frames.size(), row.salesInAll);
    EXPECT_EQ(booked, row.bookedInAll);
    if (row.charged == DepositStatus::Done) {
        // Every booking sent carries the one approval.
        for (const QJsonObject& body : bookBodies) EXPECT_EQ(body.value("paymentType").toString(), "credit");
    }
}

using D = DepositStatus;
// "all answered" ends with 2 sales and 2 bookings, because a press after a finished booking starts
// a new deposit. "booking 5xx" charges once, is refused, then books on the same approval: 1 and 1.
// "card silent" stays at 1 sale and 0 bookings, as the second press must not charge again.
INSTANTIATE_TEST_SUITE_P(
    Steps, DepositTakeTable,
    ::testing::Values(TakeRow{"all answered", Card::Approved, Reply::Ok, D::Done, D::Done, false, 2, 2},
                      TakeRow{"card declined", Card::Declined, Reply::Ok, D::Refused, D::Refused, false, 2, 1},
                      TakeRow{"card silent", Card::Silent, Reply::Ok, D::Unknown, D::Unknown, true, 1, 0},
                      TakeRow{"booking 4xx", Card::Approved, Reply::Refused, D::Done, D::Refused, true, 1, 1},
                      TakeRow{"booking 5xx", Card::Approved, Reply::Failed, D::Done, D::Refused, true, 1, 1},
                      TakeRow{"booking no answer", Card::Approved, Reply::NoAnswer, D::Done, D::Unknown, true, 1, 1}),
    [](const auto& info) {
        QString name = QString::fromLatin1(info.param.name);
        name.replace(QRegularExpression("[^A-Za-z0-9]"), "_");
        return name.toStdString();
    });

// A booking refused and the form closed: the deposit is voided, or stays in the journal (and so
// in front of staff) when the void does not go through, also once the form is gone.
TEST_F(DepositTest, ClosingAfterARefusedBookingVoidsOrKeepsTheDeposit)
{
    struct Case {
        const char* name;
        Card voidAnswer;
        DepositStatus voided;
        bool kept;
    };
    for (const Case& c :
         {Case{"voided", Card::Approved, D::Done, false}, Case{"void declined", Card::Declined, D::Refused, true},
          Case{"void silent", Card::Silent, D::Unknown, true}}) {
        SCOPED_TRACE(c.name);
        for (const auto& e : journal->load()) journal->remove(e.id);
        terminal.frames.clear();
        // A scripted answer left from one case would otherwise be given to the sale of the next.
        terminal.script.clear();
        scriptCard(Card::Approved);
        bookReplies = {Reply::Refused};
        auto reservations = window.notifier(reservationsProvider);
        {
            // The inner block ends the flow before the journal is examined, so the checks after it
            // see what is left once the form is gone.
            DepositCollection flow(journal);
            const auto charge =
                testutil::runTask(flow.charge(5000, QStringLiteral("A1B2C3"), QStringLiteral("pax")), 15000);
            ASSERT_TRUE(charge && charge->status == D::Done);
            const auto answer = testutil::runTask(
                flow.book(booking(),
                          [reservations](NewReservationRequest r) { return reservations->createReservation(r); }),
                15000);
            ASSERT_TRUE(answer && answer->status == D::Refused);
            // Set after the sale and the refused booking, so that the decline or the silence meets
            // the void and not the sale.
            scriptCard(c.voidAnswer);
            const auto voided = testutil::runTask(flow.voidTaken(), 15000);
            ASSERT_TRUE(voided.has_value());
            EXPECT_EQ(*voided, c.voided);
            EXPECT_EQ(flow.holdsMoney(), c.kept);
            // The sale and one attempt to void it, whatever the terminal made of the second.
            EXPECT_EQ(terminal.frames.size(), 2);
        }
        const QList<CardJournal::Entry> left = kept();
        ASSERT_EQ(left.size(), c.kept ? 1 : 0);
        if (c.kept) {
            // What remains is the entry of the sale itself, with its full amount and its own
            // reference, so staff can find the deposit on the terminal.
            EXPECT_EQ(left[0].kind, CardJournal::Kind::DepositTaken);
            EXPECT_EQ(left[0].amountCents, 5000);
            EXPECT_EQ(left[0].reference, "A1B2C3");
        }
    }
}

}  // namespace
