// A bar tab's card against the fake PAX terminal and the fake order server: its capture,
// pre-authorisation and raise each move the money once, whatever answer was lost, on the same
// screen and after a restart.
#include "flows/card_sale_fixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include "services/flows/bar_tab.h"
#include "services/flows/card_journal.h"
#include "services/flows/card_journal_settler.h"
#include "services/http/order_server.h"
#include "services/orvo/outcome_check.h"
#include "utils/math_utils.h"

using namespace cardsaletest;

namespace {

// Request paths the fake order server matches exactly. They record, in order, a capture, a
// pre-authorisation and a raise, and requestsTo counts requests by the same strings.
const QByteArray kCapture = "/v2/payment/authorized-card";
const QByteArray kSetAuth = "/v2/order/auth";
const QByteArray kRaiseRecord = "/v2/creditcard/incremental-auth";
const QString kTab = QStringLiteral("AUTH-1");
constexpr char kPostAuth[] = "04";

// How the order server answers a request the first time round.
enum class RecordAnswer {
    // No special answer: the handler applies the request and gives its ordinary 200.
    Ok,
    Refused,
    AppliedThenLost,
    // The write is stored, but the 200 body stops part way, so the client gets a success it cannot
    // read.
    AppliedThenCut,
    // Gives the same 503 as Unapplied5xx. The client cannot tell the two apart from the answer and
    // has to look at the order.
    AppliedThen5xx,
    AppliedWrongShape,
    Unapplied5xx
};

// True when the server stores the write before it answers badly, so a look-up of the order will
// find it. The handler uses this to decide whether to change its state first.
bool applies(RecordAnswer f)
{
    return f != RecordAnswer::Refused && f != RecordAnswer::Unapplied5xx;
}

// Builds only the answer and changes no state. An empty optional tells the handler to go on to its
// normal 200. The ok body is used by AppliedThenCut alone, so callers pass {} where nothing was
// applied.
std::optional<FakeOrderServer::Answer> firstAnswer(RecordAnswer f, const QByteArray& ok)
{
    switch (f) {
        case RecordAnswer::Ok:
            return std::nullopt;
        case RecordAnswer::Refused:
            return FakeOrderServer::Answer::json(400, R"({"message":"Order is locked by another device"})");
        case RecordAnswer::AppliedThenLost:
            return FakeOrderServer::Answer::drop();
        case RecordAnswer::AppliedThenCut:
            return FakeOrderServer::Answer::cut(200, ok);
        case RecordAnswer::AppliedThen5xx:
        case RecordAnswer::Unapplied5xx:
            return FakeOrderServer::Answer::json(503, R"({"message":"unavailable"})");
        case RecordAnswer::AppliedWrongShape:
            return FakeOrderServer::Answer::json(200, "[1,2,3]");
    }
    return std::nullopt;
}

class BarTabTest : public CardSaleTest {
protected:
    // The handler captures this and reads first and firstRound on each request, so a test can
    // change the server's behaviour after SetUp without installing a new handler.
    void SetUp() override
    {
        CardSaleTest::SetUp();
        echo = false;
        paxsale::useAsTerminal(terminal);
        journal = std::make_shared<CardJournal>(dir.filePath("journal"));
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            if (r.rawPath == kCapture) {
                const QString number = QJsonDocument::fromJson(r.body).object().value("transactionNumber").toString();
                // These two answers must return before captured is touched, otherwise a later
                // look-up would find a payment the server claims not to have stored.
                if (first == RecordAnswer::Refused || first == RecordAnswer::Unapplied5xx) {
                    if (firstRound) return firstAnswer(first, {});
                }
                // A number sent twice is listed once, as on a server that ignores repeats. A
                // second record request therefore shows in requestsTo(kCapture), not in
                // captured.size().
                if (!captured.contains(number)) captured.append(number);
                if (firstRound) {
                    // heldOrder() runs after the append, so even the body that is cut short is
                    // built from an order that already has the payment.
                    if (auto a = firstAnswer(first, heldOrder())) return a;
                }
                return FakeOrderServer::Answer::json(200, heldOrder());
            }
            if (r.rawPath == kSetAuth) {
                if (firstRound && first == RecordAnswer::Refused) return firstAnswer(first, {});
                authorised = true;
                if (firstRound) {
                    if (auto a = firstAnswer(first, heldOrder())) return a;
                }
                return FakeOrderServer::Answer::json(200, heldOrder());
            }
            if (r.rawPath == kRaiseRecord) {
                if (firstRound && !applies(first)) return firstAnswer(first, {});
                // The amount is the new authorised total in whole currency units, not the
                // increment: a terminal total of 6500 cents arrives here as 65.0.
                raisedTo = QJsonDocument::fromJson(r.body).object().value("amount").toDouble();
                if (firstRound) {
                    if (auto a = firstAnswer(first, "{}")) return a;
                }
                return FakeOrderServer::Answer::json(200, R"({"POSReferenceNumber":"AUTH-1"})");
            }
            // Both the look-up and the lock answer with the order as it stands now. This is how a
            // step whose answer was lost can learn that its write was applied.
            if ((r.rawPath == "/api/order" && r.method == "GET") || r.rawPath == "/api/order/lock/o-1")
                return FakeOrderServer::Answer::json(200, heldOrder());
            return std::nullopt;
        });
        // The held order starts with the tab's reference on it. The detour through text is needed
        // because the order is edited as a QJsonObject while Order::fromJson takes the other JSON
        // type.
        QJsonObject o = QJsonDocument::fromJson(orderJson(30)).object();
        o["barTabAuthRef"] = kTab;
        hold(Order::fromJson(Json::parse(QJsonDocument(o).toJson().toStdString())));
    }

    // Order o-1 as the server has it: its captured payments and its authorisation.
    QByteArray heldOrder() const
    {
        // Rebuilt from captured and authorised on every call, so each answer reflects the writes
        // applied so far. One capture is enough to bring the balance to zero.
        QJsonObject o = QJsonDocument::fromJson(orderJson(30)).object();
        QJsonArray payments;
        for (const QString& n : captured)
            payments.append(QJsonObject{{"paymentType", "credit"}, {"posReferenceNumber", n}});
        o["paymentList"] = payments;
        if (!captured.isEmpty()) o["balanceAmount"] = 0.0;
        if (authorised) o["barTabAuthRef"] = kTab;
        return QJsonDocument(o).toJson(QJsonDocument::Compact);
    }

    // The callbacks through which BarTab reaches the order server and the staff. The tests put
    // real order calls behind record and reload, and a canned reply behind askStaff.
    BarTab::Ledger ledger()
    {
        BarTab::Ledger l;
        auto orders = taking;
        // A coroutine that can suspend at co_await, so number is taken by value: a reference to
        // the caller's string might not outlive the wait.
        l.record = [orders](QString number, double finalAmount, double fees) -> QCoro::Task<std::optional<Order>> {
            auto paying = orders->paySavedCC(std::move(number), finalAmount, fees);
            const OrderPtr paid = co_await paying;
            // A null order means the record did not succeed, and is handed on as an empty
            // optional.
            if (!paid) co_return std::nullopt;
            co_return *paid;
        };
        l.reload = [] { return outcomecheck::reloadHeldOrder(); };
        // Staff's reply is read when the question is put: true means the capture was found on the
        // terminal, false means it was not and may be sent again, empty leaves the question open.
        // Each question is logged in asked, so tests can count them.
        l.askStaff = [this](CardJournal::Entry entry) -> QCoro::Task<std::optional<bool>> {
            asked.append(entry);
            co_return staffSays;
        };
        return l;
    }

    // The amounts belong together: 3000 for the order plus 90 surcharge and no tip gives 3090. The
    // approvals scripted for a capture use the same 3090.
    BarTab::Capture capture() const
    {
        BarTab::Capture c;
        c.reference = kTab;
        c.transactionNumber = QStringLiteral("77");
        c.terminalType = QStringLiteral("pax");
        c.terminalAddress = QStringLiteral("127.0.0.1");
        c.finalCents = 3090;
        c.tipCents = 0;
        c.surchargeCents = 90;
        return c;
    }

    // Drives the coroutine to its end, for at most 20 seconds. A timeout marks the test failed but
    // does not stop it: the caller goes on with a default Outcome, so later failures may only
    // follow from this one.
    BarTab::Outcome run(QCoro::Task<BarTab::Outcome> task)
    {
        const std::optional<BarTab::Outcome> out = testutil::runTask(std::move(task), 20000);
        EXPECT_TRUE(out.has_value()) << "the step did not end in time";
        return out.value_or(BarTab::Outcome{});
    }
    // The program starts again on the same data folder.
    void restart() { journal = std::make_shared<CardJournal>(dir.filePath("journal")); }
    // The settler is given the journal alone, without a Ledger, so it has no way to ask staff. It
    // works on whichever journal is current, hence restart() before settle() when a restart is
    // meant.
    void settle()
    {
        CardJournalSettler settler(journal);
        EXPECT_TRUE(testutil::runTask(settler.settleAll(), 20000).has_value());
    }
    // Queues one approval behind those already scripted. For a raise, cents is the total now
    // authorised, not the amount added.
    void approveNext(qint64 cents)
    {
        terminal.script.append({200, paxAnswer("000000", "APPROVED", cents, 0, "T-9", kTab)});
    }
    // The frames of one transaction type ("04": a capture).
    int framesOf(const char* type) const
    {
        int n = 0;
        // Fields are separated by the byte 0x1c and the transaction type is the third one.
        // value(2) gives an empty array for a shorter frame, which is then simply not counted.
        for (const QByteArray& f : terminal.frames) n += f.mid(1).split(0x1c).value(2) == type ? 1 : 0;
        return n;
    }

    // Declared before journal, so it is destroyed after it and the folder is still there when the
    // fixture lets go of its journal.
    QTemporaryDir dir;
    std::shared_ptr<CardJournal> journal;
    RecordAnswer first = RecordAnswer::Ok;
    // While true, each matching request gets the answer chosen by first, retries included. It does
    // not clear itself: a test sets it to false when the server should recover.
    bool firstRound = true;
    QStringList captured;  // the captures the order server holds
    bool authorised = false;
    double raisedTo = 0;
    std::optional<bool> staffSays;
    QList<CardJournal::Entry> asked;
};

// One scenario: how the terminal and the order server answer the first attempt, what staff say if
// asked, and whether the program restarts before the next tap.
struct CaptureRow {
    const char* name;
    enum Terminal { Approves, Declines, Lost } terminal;
    RecordAnswer record;
    std::optional<bool> staffSays;  // asked when the capture's outcome is unknown
    bool restart;
    BarTab::Result firstResult;
    // Counts attempts, not money taken: a declined capture that is tapped again gives 2, and so
    // does a lost one that staff did not find.
    int captures;  // capture frames the terminal saw in all
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CaptureRow. Failures then show the row's name instead of raw bytes.
void PrintTo(const CaptureRow& row, std::ostream* out)
{
    *out << row.name;
}

class BarTabCapture : public BarTabTest, public ::testing::WithParamInterface<CaptureRow> {};

}  // namespace

// Runs the capture once under the row's faults, lets everything recover, optionally restarts and
// settles, then taps again if work is left. RecordLost, for example: the terminal approves, the
// server stores the payment and drops the answer, the result is NotRecorded, and the second tap
// finds the payment on the order without a new frame or record.
TEST_P(BarTabCapture, TheCardIsCapturedAndRecordedOnce)
{
    const CaptureRow& row = GetParam();
    first = row.record;
    staffSays = row.staffSays;
    if (row.terminal == CaptureRow::Approves)
        approveNext(3090);
    else if (row.terminal == CaptureRow::Declines)
        terminal.script.append({200, paxAnswer("100001", "CARD DECLINED")});
    else
        terminal.mode = FakePaxTerminal::Mode::Hangup;

    const BarTab::Outcome once = run(BarTab::capture(journal, QStringLiteral("o-1"), capture(), ledger()));
    EXPECT_EQ(once.result, row.firstResult);
    ASSERT_EQ(framesOf(kPostAuth), 1);
    // An entry outlives the attempt only when something is still open: the card's outcome or the
    // record. Done and Declined must leave the journal empty.
    const bool kept = row.firstResult == BarTab::Result::Unknown || row.firstResult == BarTab::Result::NotRecorded;
    EXPECT_EQ(journal->tabEntriesOf(QStringLiteral("o-1")).size(), kept ? 1 : 0);
    // Nothing else takes the order while its capture is not settled.
    EXPECT_EQ(journal->holdsOther(QStringLiteral("o-1"), false, QString()), kept);

    // The server and terminal must recover before restart and settle, since the settler talks to
    // the same order server.
    firstRound = false;
    terminal.mode = FakePaxTerminal::Mode::Answer;
    if (row.restart) {
        restart();
        settle();
    }
    // Taken after the settler has run, so the comparison further down covers the tap alone.
    const int recordsBefore = requestsTo(kCapture);
    // The next tap on the tab's tender, when something is left to do.
    if (!journal->load().isEmpty() || row.terminal == CaptureRow::Declines) {
        // Offered in every row that taps again, even where no capture should be sent. If the code
        // wrongly captured twice, it would be approved and the frame count below would show it.
        approveNext(3090);
        const BarTab::Outcome again = run(BarTab::capture(journal, QStringLiteral("o-1"), capture(), ledger()));
        EXPECT_EQ(again.result, BarTab::Result::Done);
    }
    EXPECT_EQ(framesOf(kPostAuth), row.captures) << "captures on the card";
    EXPECT_EQ(captured.size(), 1) << "one payment on the order";
    // Where the server had already stored the payment, the tap must finish by reading the order.
    // RecordRefused and RecordUnapplied5xx are left out because they do need a second record.
    if (row.terminal == CaptureRow::Approves && applies(row.record) && row.record != RecordAnswer::Ok)
        EXPECT_EQ(requestsTo(kCapture), recordsBefore) << "found by the look-up, not recorded again";
    EXPECT_TRUE(journal->load().isEmpty());
    // The first attempt ends as Unknown without a question and the settler cannot ask, so the one
    // question comes from the second tap.
    EXPECT_EQ(asked.size(), row.terminal == CaptureRow::Lost ? 1 : 0);
    if (!asked.isEmpty()) {
        EXPECT_EQ(asked.first().reference, kTab);
        EXPECT_EQ(asked.first().amountCents + asked.first().tipCents, 3090) << "staff see the amount";
    }
}

// Most faults come with and without a restart, because the same screen and a fresh start finish
// the work by different routes. Row names become test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, BarTabCapture,
    ::testing::Values(
        CaptureRow{"Recorded", CaptureRow::Approves, RecordAnswer::Ok, {}, false, BarTab::Result::Done, 1},
        CaptureRow{"Declined", CaptureRow::Declines, RecordAnswer::Ok, {}, false, BarTab::Result::Declined, 2},
        CaptureRow{
            "RecordRefused", CaptureRow::Approves, RecordAnswer::Refused, {}, false, BarTab::Result::NotRecorded, 1},
        CaptureRow{"RecordRefusedRestart",
                   CaptureRow::Approves,
                   RecordAnswer::Refused,
                   {},
                   true,
                   BarTab::Result::NotRecorded,
                   1},
        CaptureRow{"RecordLost",
                   CaptureRow::Approves,
                   RecordAnswer::AppliedThenLost,
                   {},
                   false,
                   BarTab::Result::NotRecorded,
                   1},
        CaptureRow{"RecordLostRestart",
                   CaptureRow::Approves,
                   RecordAnswer::AppliedThenLost,
                   {},
                   true,
                   BarTab::Result::NotRecorded,
                   1},
        CaptureRow{
            "RecordCut", CaptureRow::Approves, RecordAnswer::AppliedThenCut, {}, false, BarTab::Result::NotRecorded, 1},
        CaptureRow{"RecordApplied5xx",
                   CaptureRow::Approves,
                   RecordAnswer::AppliedThen5xx,
                   {},
                   false,
                   BarTab::Result::NotRecorded,
                   1},
        CaptureRow{"RecordApplied5xxRestart",
                   CaptureRow::Approves,
                   RecordAnswer::AppliedThen5xx,
                   {},
                   true,
                   BarTab::Result::NotRecorded,
                   1},
        CaptureRow{"RecordUnapplied5xx",
                   CaptureRow::Approves,
                   RecordAnswer::Unapplied5xx,
                   {},
                   false,
                   BarTab::Result::NotRecorded,
                   1},
        CaptureRow{"RecordWrongShape",
                   CaptureRow::Approves,
                   RecordAnswer::AppliedWrongShape,
                   {},
                   false,
                   BarTab::Result::NotRecorded,
                   1},
        CaptureRow{"RecordWrongShapeRestart",
                   CaptureRow::Approves,
                   RecordAnswer::AppliedWrongShape,
                   {},
                   true,
                   BarTab::Result::NotRecorded,
                   1},
        CaptureRow{"TerminalLostStaffFoundIt", CaptureRow::Lost, RecordAnswer::Ok, true, false, BarTab::Result::Unknown,
                   1},
        CaptureRow{"TerminalLostStaffFoundItRestart", CaptureRow::Lost, RecordAnswer::Ok, true, true,
                   BarTab::Result::Unknown, 1},
        CaptureRow{"TerminalLostSentAgain", CaptureRow::Lost, RecordAnswer::Ok, false, false, BarTab::Result::Unknown,
                   2},
        CaptureRow{"TerminalLostSentAgainRestart", CaptureRow::Lost, RecordAnswer::Ok, false, true,
                   BarTab::Result::Unknown, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// With no reply from staff, neither repeated taps nor a restart may move the entry on: sending
// again could charge the card twice, and recording could mark an unpaid order as paid.
TEST_F(BarTabTest, ACaptureOfUnknownOutcomeWaitsForStaffAndIsNeverSentOnItsOwn)
{
    terminal.mode = FakePaxTerminal::Mode::Hangup;
    EXPECT_EQ(run(BarTab::capture(journal, QStringLiteral("o-1"), capture(), ledger())).result,
              BarTab::Result::Unknown);
    terminal.mode = FakePaxTerminal::Mode::Answer;
    firstRound = false;
    // Staff leave the question open: nothing goes to the terminal or the order server.
    staffSays.reset();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(run(BarTab::capture(journal, QStringLiteral("o-1"), capture(), ledger())).result,
                  BarTab::Result::Unknown);
    // The settler leaves it to staff too.
    restart();
    settle();
    EXPECT_EQ(framesOf(kPostAuth), 1);
    EXPECT_EQ(requestsTo(kCapture), 0);
    // One question for each of the two taps in the loop; the first attempt and the settler add
    // none.
    EXPECT_EQ(asked.size(), 2);
    ASSERT_EQ(journal->load().size(), 1);
    // Still TabCapturing, meaning sent with no known outcome. TabCaptured would let the settler
    // record it.
    EXPECT_EQ(journal->load().first().kind, CardJournal::Kind::TabCapturing);
}

// A card sale of the order whose outcome is unknown: the tab's card would pay the order as well,
// so the capture is refused before the terminal is asked, and goes once the sale is settled.
TEST_F(BarTabTest, ACaptureWaitsWhileACardSaleOfTheOrderIsOut)
{
    // Written straight into the journal to stand for a sale of the same order that is still open.
    CardJournal::Entry sale =
        CardJournal::newEntry(CardJournal::Kind::Unknown, QStringLiteral("o-1"), QStringLiteral("s-1"), 3090);
    ASSERT_TRUE(journal->store(sale));
    const BarTab::Outcome refused = run(BarTab::capture(journal, QStringLiteral("o-1"), capture(), ledger()));
    EXPECT_EQ(refused.result, BarTab::Result::NotSent);
    // The refusal names the open sale's amount, so staff can tell which payment holds the order
    // up.
    EXPECT_TRUE(refused.message.contains(MathUtils::currencyFormat(30.90))) << refused.message.toStdString();
    EXPECT_EQ(framesOf(kPostAuth), 0) << "the terminal is not asked";
    EXPECT_EQ(requestsTo(kCapture), 0);
    // The entry left is the sale itself; a refused capture must not leave one of its own behind.
    ASSERT_EQ(journal->load().size(), 1) << "nothing of the tab kept";

    journal->remove(sale.id);
    EXPECT_EQ(run(BarTab::capture(journal, QStringLiteral("o-1"), capture(), ledger())).result, BarTab::Result::Done);
    EXPECT_EQ(framesOf(kPostAuth), 1);
    EXPECT_EQ(requestsTo(kCapture), 1);
}

// The cases share one fixture, so the loop resets terminal, server and flags each time. The
// journal is not reset: each case has to leave it empty, or its entry would be picked up by the
// next.
TEST_F(BarTabTest, APreAuthorisationIsHeldOnceAndNeverReleasedWhileTheOrderMayHoldIt)
{
    struct Case {
        const char* name;
        bool terminalLost;
        RecordAnswer record;
        BarTab::Result firstResult;
        int auths;    // pre-authorisation frames in all
        bool voided;  // released on the card
    };
    const QList<Case> cases{
        {"recorded", false, RecordAnswer::Ok, BarTab::Result::Done, 1, false},
        {"terminal lost: the same one again", true, RecordAnswer::Ok, BarTab::Result::Unknown, 2, false},
        {"record lost, applied: found, kept", false, RecordAnswer::AppliedThenLost, BarTab::Result::Done, 1, false},
        {"record refused: released", false, RecordAnswer::Refused, BarTab::Result::Voided, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        terminal.frames.clear();
        terminal.script.clear();
        server.clear();
        authorised = false;
        firstRound = true;
        first = c.record;
        // The tab is new: the order holds no authorisation yet.
        hold(orderOf(orderJson(30)));
        if (c.terminalLost)
            terminal.mode = FakePaxTerminal::Mode::Hangup;
        else
            approveNext(5000);
        // The release takes the second scripted answer, so this must be appended after the
        // approval.
        if (c.voided) terminal.script.append({200, paxAnswer("000000", "APPROVED")});
        const BarTab::Outcome once =
            run(BarTab::authorise(journal, QStringLiteral("o-1"), QStringLiteral("ref-%1").arg(c.auths), 5000));
        EXPECT_EQ(once.result, c.firstResult);
        terminal.mode = FakePaxTerminal::Mode::Answer;
        firstRound = false;
        if (c.terminalLost) {
            restart();
            approveNext(5000);
            // Called with another reference and 9900 on purpose: the journalled request has to win
            // over the new arguments, so ref-2 and 5000 go out again.
            EXPECT_EQ(run(BarTab::authorise(journal, QStringLiteral("o-1"), QStringLiteral("other"), 9900)).result,
                      BarTab::Result::Done);
            // Sent again unchanged: the same reference and amount.
            ASSERT_EQ(terminal.frames.size(), 2);
            EXPECT_EQ(readSale(terminal.frames[1]).reference, readSale(terminal.frames[0]).reference);
            EXPECT_EQ(readSale(terminal.frames[1]).amountCents, 5000);
        }
        // Every frame is counted, not just pre-authorisations: the refused case's 2 is one
        // pre-authorisation and one release.
        EXPECT_EQ(terminal.frames.size(), c.auths);
        // In the case where the record's answer is lost, the order does hold the authorisation;
        // releasing it on the card would leave the order pointing at nothing.
        EXPECT_EQ(authorised, !c.voided) << "the order holds the authorisation";
        EXPECT_TRUE(journal->load().isEmpty());
    }
}

// Covers both halves of a raise in one run: first the terminal's answer is lost, then the order
// server's. Each must be finished from the journal, whatever amount the next call brings.
TEST_F(BarTabTest, ARaiseIsSentAgainUnchangedOrRecordedWithoutASecondRaise)
{
    CcTransactionResponse tab;
    tab.posReferenceNumber = kTab;
    tab.refNum = QStringLiteral("77");
    tab.creditTerminalType = QStringLiteral("pax");
    tab.terminalIP = QStringLiteral("127.0.0.1");

    // The terminal's answer is lost: the next send raises by the same amount, once.
    terminal.mode = FakePaxTerminal::Mode::Hangup;
    EXPECT_EQ(run(BarTab::raise(journal, QStringLiteral("o-1"), tab, 1500, QStringLiteral("Ann"))).result,
              BarTab::Result::Unknown);
    terminal.mode = FakePaxTerminal::Mode::Answer;
    restart();
    // The terminal reports the total after the raise, and that 6500 is what must reach both the
    // outcome and the order server.
    approveNext(6500);
    firstRound = true;
    first = RecordAnswer::AppliedThen5xx;
    // Raised on the card; its record fails twice (both first-round answers): kept.
    const BarTab::Outcome raised = run(BarTab::raise(journal, QStringLiteral("o-1"), tab, 4000, QStringLiteral("Ann")));
    EXPECT_EQ(raised.result, BarTab::Result::NotRecorded);
    EXPECT_EQ(raised.authorisedCents, 6500);
    ASSERT_EQ(terminal.frames.size(), 2);
    EXPECT_EQ(readSale(terminal.frames[1]).amountCents, readSale(terminal.frames[0]).amountCents);
    ASSERT_EQ(journal->load().size(), 1);
    // TabRaised means the card's part is finished and only the record is missing, so the settler
    // can complete it without staff or terminal.
    EXPECT_EQ(journal->load().first().kind, CardJournal::Kind::TabRaised);

    // Recorded by the settler while the program runs; never raised again.
    firstRound = false;
    settle();
    EXPECT_NEAR(raisedTo, 65.0, 1e-9);
    EXPECT_EQ(requestsTo(kRaiseRecord), 3) << "two refused records, then the settler's";
    EXPECT_TRUE(journal->load().isEmpty());
    EXPECT_EQ(terminal.frames.size(), 2);
}

namespace {

// The program that is killed: it captures order o-1's tab with its journal in the folder it is
// given. Runs only when started by the test below.
constexpr char kTabChildVariable[] = "KORVESSA_TAB_CHILD";

}  // namespace

// Skipped in a normal run. When started as the child it gets its own fixture, but takes the
// journal folder and both ports from the parent, so its requests reach the parent's fakes.
TEST_F(BarTabTest, ChildCapturesTheTab)
{
    if (!qEnvironmentVariableIsSet(kTabChildVariable))
        GTEST_SKIP() << "the killed program of KilledBetweenCaptureAndRecord";
    // Three parts in a fixed order: journal folder, terminal port, order server port. The folder's
    // path must not contain a semicolon.
    const QStringList args = qEnvironmentVariable(kTabChildVariable).split(QLatin1Char(';'));
    ASSERT_EQ(args.size(), 3);
    // Has to come after SetUp, which has just pointed this process at its own fake terminal.
    PaxApi::setPortForTesting(quint16(args[1].toUInt()));
    orderserver::setPortOverrideForTests(orderserver::kOrderPort, quint16(args[2].toUInt()));
    run(BarTab::capture(std::make_shared<CardJournal>(args[0]), QStringLiteral("o-1"), capture(), ledger()));
}

// A real process is killed, so only what the journal had put on disk survives. That shows the
// capture is saved before its record is sent, which an in-process restart cannot prove.
TEST_F(BarTabTest, KilledBetweenCaptureAndRecordTheRestartRecordsItOnce)
{
    const QString folder = dir.filePath("killed");
    QProcess child;
    bool killed = false;
    // Replaces the handler from SetUp. The lambda holds references to child and killed, so both
    // are declared before it.
    server.setHandler([&](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
        if (r.rawPath == kCapture && !killed) {
            // The capture is on its way to the order server: the program dies now.
            killed = true;
            child.kill();
            // The request is neither stored nor answered, so the order has no payment and the
            // restart really has to record one.
            return FakeOrderServer::Answer::hang();
        }
        if (r.rawPath == kCapture) {
            // Appended without a check for repeats, unlike the handler in SetUp, so a second
            // record would show up in captured.
            captured.append(QJsonDocument::fromJson(r.body).object().value("transactionNumber").toString());
            return FakeOrderServer::Answer::json(200, heldOrder());
        }
        if (r.rawPath == "/api/order/lock/o-1" || (r.rawPath == "/api/order" && r.method == "GET"))
            return FakeOrderServer::Answer::json(200, heldOrder());
        return std::nullopt;
    });
    approveNext(3090);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kTabChildVariable),
                       QStringLiteral("%1;%2;%3").arg(folder).arg(terminal.port()).arg(server.port()));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // Starts this same test program with a filter that lets only the child's test run.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=BarTabTest.ChildCapturesTheTab")});
    ASSERT_TRUE(child.waitForStarted(10000));
    // A QProcess updates its state as events are handled, so the wait has to keep the event loop
    // turning.
    ASSERT_TRUE(testutil::waitUntil([&] { return child.state() == QProcess::NotRunning; }, 60000));
    ASSERT_TRUE(killed) << "the program ended before its record";
    // A normal exit would mean the child got past its record, and the test would then prove
    // nothing about the kill.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    ASSERT_EQ(framesOf(kPostAuth), 1);
    EXPECT_TRUE(captured.isEmpty());

    // The next start: the capture is on disk, recorded once the order server answers.
    journal = std::make_shared<CardJournal>(folder);
    ASSERT_EQ(journal->load().size(), 1);
    // TabCaptured, not TabCapturing: the terminal's approval was already on disk, so the settler
    // may record it without asking staff.
    EXPECT_EQ(journal->load().first().kind, CardJournal::Kind::TabCaptured);
    settle();
    // The number recorded is the tab's reference, AUTH-1, and not the 77 that capture() sets as
    // transactionNumber.
    EXPECT_EQ(captured, QStringList{kTab});
    EXPECT_TRUE(journal->load().isEmpty());
    // Started once more: nothing is recorded twice.
    settle();
    EXPECT_EQ(requestsTo(kCapture), 2) << "the killed record and the restart's, no third";
    EXPECT_EQ(framesOf(kPostAuth), 1) << "one capture on the card";
}
