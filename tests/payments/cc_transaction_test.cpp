/*
 * Tests the card transaction notifier: listing, searching, tip adjustment, batch close and voids.
 * The fixture puts RecordingTerminals in place of the card terminals and routes a fake server, so
 * a test can compare what the terminals were told with what the server was told. Most tests sign
 * in a staff member, route a list of transactions built by tx(), run one operation on the notifier
 * and then read the terminal calls, server requests, messages and provider state. The last test
 * uses the real terminal operations against a fake Dejavoo device instead.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "payments/payments_fixture.h"
#include "providers/cc_transaction.h"
#include "services/flows/reversal.h"
#include "services/http/api_service/dejavoo_api/dejavoo_api.h"
#include "support/fake_dejavoo_terminal.h"

using namespace paytest;
using Answer = FakeOrderServer::Answer;

namespace {

// Card terminals that record every call with the payment clock's time and answer from tables.
class RecordingTerminals : public CardTerminalOperations {
public:
    explicit RecordingTerminals(ManualEventClock& clock) : m_clock(clock) {}

    QCoro::Task<bool> tipAdjust(QString type, QString address, QString reference, QString number, double tip,
                                double total) override
    {
        // The first arg() fills %1 to %6 in one go and the second fills the remaining %7 with the
        // clock's time. QString::number prints up to six significant digits, so 11.0 appears as
        // "11", while an unrounded 12.005 would still show up as such.
        calls << QStringLiteral("tip %1 %2 %3 %4 %5/%6 at %7")
                     .arg(type, address, reference, number, QString::number(tip), QString::number(total))
                     .arg(m_clock.nowMs());
        co_return !failingTips.contains(reference);
    }
    QCoro::Task<bool> doBatch(QString type, QString address, QString info) override
    {
        calls << QStringLiteral("batch %1 %2 %3").arg(type, address, info);
        // The counter goes up before the suspension and down after it, so batches started together
        // overlap here and the maximum records how many ran at once. Without the yield each call
        // would finish before the next began and the maximum would stay at 1.
        ++batchesRunning;
        maxBatchesRunning = std::max(maxBatchesRunning, batchesRunning);
        co_await yield();
        --batchesRunning;
        co_return !failingBatches.contains(address);
    }
    QCoro::Task<std::optional<CreditCardSummary>> getSummary(QString type, QString address) override
    {
        calls << QStringLiteral("summary %1 %2").arg(type, address);
        const auto it = openCounts.find(address);
        // Only a Dejavoo address listed in openCounts gets a report. Other types and unlisted
        // addresses give none, meaning the count is unknown, which is different from a count of 0.
        if (type != QLatin1String("dejavoo") || it == openCounts.end()) co_return std::nullopt;
        CreditCardSummary s;
        s.count = it->second;
        co_return s;
    }
    QCoro::Task<PaymentResult> voidCC(QString type, QString address, QString reference, QString number,
                                      double amount) override
    {
        calls << QStringLiteral("void %1 %2 %3 %4 %5").arg(type, address, reference, number, QString::number(amount));
        co_return answer();
    }
    QCoro::Task<PaymentResult> returnCC(QString type, QString capture, double amount) override
    {
        calls << QStringLiteral("return %1 %2 %3").arg(type, capture, QString::number(amount));
        co_return answer();
    }
    // Shared by void and return, so one flag decides both. An accepted answer carries an empty
    // response, and a refused one carries the text that the void test expects to get back.
    PaymentResult answer() const
    {
        return terminalAccepts ? PaymentResult::ok(std::make_shared<PaymentResponse>())
                               : PaymentResult::failed(QStringLiteral("Declined by terminal"));
    }
    QCoro::Task<bool> captureMagtek(MagtekReferenceTransactionRequest request) override
    {
        ++capturesRunning;
        // Recorded after the increment, so the count includes the capture itself: the first of a
        // group reads "1 running". A request without an amount would show as -1.
        captureStarts << QStringLiteral("%1 with %2 running, amount %3")
                             .arg(request.referenceMagTranID)
                             .arg(capturesRunning)
                             .arg(request.amount.value_or(-1));
        co_await yield();
        --capturesRunning;
        co_return !failingCaptures.contains(request.referenceMagTranID);
    }

    QStringList calls;
    QStringList captureStarts;
    std::set<QString> failingTips, failingBatches, failingCaptures;
    std::map<QString, int> openCounts;  // Dejavoo reports by address
    bool terminalAccepts = true;
    int batchesRunning = 0, maxBatchesRunning = 0, capturesRunning = 0;

private:
    // Back to the event loop once, so that work started together is seen together.
    static QCoro::Task<> yield()
    {
        // The queued call runs only when control is back in the event loop, so the coroutine
        // really suspends. The latch is shared between the lambda and this coroutine, which keeps
        // it alive whichever of them finishes last.
        auto latch = std::make_shared<EventLatch>();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [latch] { latch->set(1); }, Qt::QueuedConnection);
        co_await latch->wait();
    }
    ManualEventClock& m_clock;
};

// An approved PAX sale of 10 plus 1 tip, with the invoice and RefNum derived from the reference:
// "A" gives "INV-A" and "N-A". Terminal calls show both the reference and the N- number, so a
// mix-up of the two would be visible.
Json tx(const char* reference, Json extra = Json::object())
{
    Json j{{"POSReferenceNumber", reference},
           {"invoiceNumber", std::string("INV-") + reference},
           {"serverName", "Ann"},
           {"status", "Approved"},
           {"cardType", "VISA"},
           {"saleAmount", 10.0},
           {"tipAmount", 1.0},
           {"totalAmount", 11.0},
           {"terminalIP", "10.0.0.1"},
           {"creditTerminalType", "pax"},
           {"RefNum", std::string("N-") + reference},
           {"transactionTime", "2026-03-10T09:00:00"}};
    // Applied last, so a test can replace a default or add a key. Passing nullptr keeps the key
    // with a JSON null, which is how a transaction without a server name is made.
    for (auto& [k, v] : extra.items()) j[k] = v;
    return j;
}

QStringList references(const QList<CcTransactionResponse>& list)
{
    QStringList out;
    for (const auto& t : list) out << t.posReferenceNumber;
    return out;
}

// Common setup for the notifier tests. Routes given in SetUp are defaults; a test that routes the
// same path again replaces the answer from then on, as the refused batch close does.
class CardTransactions : public PaymentTest {
protected:
    void SetUp() override
    {
        PaymentTest::SetUp();
        setPosMode("pos");
        // The recording terminals go in before the notifier is fetched. What they record is then
        // read through the terminals member, which shares the same object.
        window.set(cardTerminalOperationsProvider, std::shared_ptr<CardTerminalOperations>(terminals));
        holder = window.notifier(ccTransactionProvider);
        route("POST /api/creditcard/tip/mark-adjusted", Answer::empty(200));
        route("POST /api/creditcard/batch", Answer::empty(200));
        route("GET /api/report/last-closeout-time", Answer::text(200, "2026-03-09T23:00:00"));
        server.setFallback(Answer::empty(200));
    }
    void TearDown() override
    {
        // The handle is let go before the base fixture tears down, because it came from that
        // fixture's window.
        holder = {};
        PaymentTest::TearDown();
    }
    void unbatched(const Json& list) { route("GET /v2/creditcard/transactions/unbatched", ok(list)); }
    // Signs in staff 11 under the given nickname. The name matters twice: it is matched against
    // serverName to decide which transactions are visible, and it is the staff value sent with
    // batch closes and voids. viewAll lifts the visibility limit.
    void signInAs(const char* nick, bool viewAll)
    {
        Json staff{{"id", 11}, {"nickName", nick}};
        staff["permissionsList"] = Json::array({{{"staffType", {{"viewAllTransactions", viewAll}}}}});
        // setStaff is asynchronous, so it is run to completion here; otherwise a test could ask
        // for the list before the new staff member is in place.
        testutil::runTask(window.notifier(staffServiceProvider)->setStaff(Staff::fromJson(staff)));
    }
    void select(const Json& j)
    {
        window.set(selectedCcTransactionProvider, std::optional(CcTransactionResponse::fromJson(j)));
    }
    // Drops the reloads of the unbatched list, which may accompany a void, so a test can compare
    // the requests that change something as an exact, ordered list.
    QList<QByteArray> serverTargets() const
    {
        QList<QByteArray> out;
        for (const auto& t : targets())
            if (!t.startsWith("GET /v2/creditcard/transactions/unbatched")) out << t;
        return out;
    }

    // The terminals are bound to the payment clock by reference. This works because the base
    // fixture, which holds the clock, is constructed before this member.
    std::shared_ptr<RecordingTerminals> terminals = std::make_shared<RecordingTerminals>(*clock);
    NotifierHandle<CcTransaction> holder;
};

TEST_F(CardTransactions, ListModesAndWhatEachStaffMemberSees)
{
    // Three owners: Ann by default, Bob, and nobody. The null name is what lets the signed-out
    // case be told apart from the others, as it is expected to see C and neither A nor B.
    unbatched(Json::array({tx("A"), tx("B", {{"serverName", "Bob"}}), tx("C", {{"serverName", nullptr}})}));
    route("GET /api/creditcard/transactions/date", ok(Json::array({tx("D"), tx("E", {{"serverName", "Bob"}})})));
    struct Case {
        const char* name;
        const char* nick;  // nullptr: nobody signed in
        bool viewAll;
        bool dayMode;
        QStringList shown;
    } cases[] = {
        {"own unbatched only", "Ann", false, false, {"A"}},
        {"view all", "Ann", true, false, {"A", "B", "C"}},
        {"another server", "Bob", false, false, {"B"}},
        {"nobody signed in sees the unnamed", nullptr, false, false, {"C"}},
        {"one business day", "Ann", false, true, {"D"}},
    };
    // The hour is 15:00 on purpose: the requested range must still begin at 06:00 that day and end
    // at 06:00 the next, so the time within the day does not shift it.
    const auto day = *DateTime::fromParts(2026, 3, 8, 15);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.nick)
            signInAs(c.nick, c.viewAll);
        else
            signOut();
        // Clears the recorded requests but not the routes, so lastCall() below belongs to the
        // current case.
        server.clear();
        const auto list = run(holder->getTransactions(c.dayMode ? std::optional(day) : std::nullopt));
        ASSERT_TRUE(list.value.has_value()) << list.error.toStdString();
        EXPECT_EQ(references(*list.value), c.shown);
        // The returned list and the provider's state are checked separately, since the page shows
        // the state and both must carry the same filtering.
        EXPECT_EQ(references(window.read(ccTransactionProvider)), c.shown);
        EXPECT_EQ(holder->isDayMode(), c.dayMode);
        if (c.dayMode)
            EXPECT_EQ(lastCall().target().toStdString(),
                      "/api/creditcard/transactions/date?start=2026-03-08%2006%3A00%3A00.000&end="
                      "2026-03-09%2006%3A00%3A00.000");
    }
}

TEST_F(CardTransactions, InvoiceSearchStaysWithinThePermittedList)
{
    unbatched(
        Json::array({tx("A", {{"invoiceNumber", "1042"}}), tx("B", {{"invoiceNumber", "1043"}, {"serverName", "Bob"}}),
                     tx("C", {{"invoiceNumber", "2042"}}), tx("D", {{"invoiceNumber", ""}})}));
    signInAs("Ann", false);
    ASSERT_TRUE(run(holder->getTransactions()).value.has_value());
    struct Case {
        const char* text;
        // Matching is by substring: "42" finds 1042 and 2042. "1043" exists but belongs to Bob, so
        // Ann gets nothing. The empty text after "x" brings back A, C and D, which shows that each
        // search starts from the whole permitted list and not from the previous result.
        QStringList shown;
    } cases[] = {{"42", {"A", "C"}}, {"104", {"A"}}, {"1043", {}}, {"x", {}}, {"", {"A", "C", "D"}}};
    for (const auto& c : cases) {
        holder->searchByInvoiceNumber(c.text);
        EXPECT_EQ(references(window.read(ccTransactionProvider)), c.shown) << c.text;
    }
}

TEST_F(CardTransactions, SummaryPeriodByMode)
{
    signInAs("Ann", true);
    unbatched(Json::array());
    ASSERT_TRUE(run(holder->getTransactions()).value.has_value());
    // With no transactions there is no earliest time to start from, so both ends of the period
    // fall on the current time.
    const BatchSummary empty = holder->getSummary();
    EXPECT_EQ(empty.from, wallClock.now());
    EXPECT_EQ(empty.to, wallClock.now());
    EXPECT_FALSE(empty.isBatch);

    unbatched(Json::array({tx("A", {{"transactionTime", "2026-03-10T08:00:00"}}),
                           tx("B", {{"transactionTime", "2026-03-09T20:15:00"}, {"cardType", "MC"}}), tx("C")}));
    ASSERT_TRUE(run(holder->getTransactions()).value.has_value());
    const BatchSummary open = holder->getSummary();
    // The period starts at the earliest transaction, not at the first in the list: A is from 08:00
    // and C from 09:00 on the 10th, but B is from 20:15 the evening before. The groups below
    // follow the order in which card types first appear, with A and C counted together under VISA.
    EXPECT_EQ(open.from, DateTime::fromParts(2026, 3, 9, 20, 15));
    ASSERT_EQ(open.details.size(), 2);
    EXPECT_EQ(open.details[0].name, "VISA");
    EXPECT_EQ(open.details[0].count, 2);
    EXPECT_EQ(open.details[1].name, "MC");

    route("GET /api/creditcard/transactions/date", ok(Json::array()));
    // 01:00 lies before the 06:00 start of the business day, yet the 8th is still the day used,
    // giving 8 March 06:00 to 9 March 06:00. The list is empty here, so in day mode the period
    // comes from the chosen day and not from the transactions.
    ASSERT_TRUE(run(holder->getTransactions(*DateTime::fromParts(2026, 3, 8, 1))).value.has_value());
    const BatchSummary day = holder->getSummary();
    EXPECT_EQ(day.from, DateTime::fromParts(2026, 3, 8, 6));
    EXPECT_EQ(day.to, DateTime::fromParts(2026, 3, 9, 6));
}

TEST_F(CardTransactions, TipAdjustmentsGoOneAtATime100msApartPerTerminal)
{
    signInAs("Ann", true);
    // Each row tests one branch: P1 needs rounding, A1 is not pending, P2 is on another terminal,
    // P3 will fail, P4 has no address, and P5 goes through CardConnect without a RefNum.
    unbatched(Json::array({
        tx("P1", {{"status", "Pending Adjust"}, {"tipAmount", 2.005}, {"totalAmount", 12.005}}),
        tx("A1"),
        tx("P2", {{"status", "Pending Adjust"}, {"terminalIP", "10.0.0.2"}, {"creditTerminalType", "dejavoo"}}),
        tx("P3", {{"status", "Pending Adjust"}}),
        tx("P4", {{"status", "Pending Adjust"}, {"terminalIP", ""}}),
        tx("P5", {{"status", "Pending Adjust"}, {"creditTerminalType", "cardconnect"}, {"RefNum", nullptr}}),
    }));
    route("POST /api/cardconnect/capture", Answer::empty(200));
    terminals->failingTips = {"P3"};
    const auto failures = run(holder->tipAdjust());
    ASSERT_TRUE(failures.value.has_value()) << failures.error.toStdString();
    // Only P3 counts as a failure. P4 cannot be sent to a terminal, but is left out rather than
    // reported as failed.
    EXPECT_EQ(*failures.value, 1);
    // Grouped by terminal in order of first appearance; amounts rounded; no terminal for an empty address.
    EXPECT_EQ(terminals->calls,
              (QStringList{"tip pax 10.0.0.1 P1 N-P1 2.01/12.01 at 0", "tip pax 10.0.0.1 P3 N-P3 1/11 at 200",
                           "tip dejavoo 10.0.0.2 P2 N-P2 1/11 at 400"}));
    EXPECT_EQ(clock->intervals("tip adjust spacing"), (QList<int>{100, 100, 100, 100, 100}));
    const Json capture = bodyOf("/api/cardconnect/capture");
    // P5 has a null RefNum, and the capture then sends "0" as its transaction id. It also goes to
    // the server's gateway, which is why it is missing from the terminal calls.
    EXPECT_EQ(capture["transactionID"], "0");
    EXPECT_EQ(capture["amount"], 11.0);
    // Only the adjusted ones are marked on the server.
    QList<QByteArray> marked;
    for (const auto& t : targets())
        if (t.contains("mark-adjusted")) marked << t;
    // P5 comes before P2 because it shares the first terminal's address. P3 is absent as its
    // adjustment failed, so it remains pending on the server.
    EXPECT_EQ(marked, (QList<QByteArray>{"POST /api/creditcard/tip/mark-adjusted?transaction_id=P1",
                                         "POST /api/creditcard/tip/mark-adjusted?transaction_id=P5",
                                         "POST /api/creditcard/tip/mark-adjusted?transaction_id=P2"}));
    ASSERT_EQ(ui->loadings.size(), 1);
    EXPECT_EQ(ui->loadings[0].message, "Waiting for card terminal");
    EXPECT_EQ(ui->loadings[0].mask, LoadingMask::Black);
    EXPECT_EQ(ui->dismissCount, 1);
}

TEST_F(CardTransactions, TheSelectedTipIsRecordedFirstUnlessVoidOrAlreadyPending)
{
    signInAs("Ann", true);
    // With nothing unbatched there are no terminal adjustments to make, so the result is 0 in each
    // case and only the recording of the selected tip varies.
    unbatched(Json::array());
    route("POST /v2/creditcard/tip/adjust", ok(tx("S", {{"tipAmount", 3.0}})));
    struct Case {
        const char* name;
        const char* status;
        double tip;
        // Chooses between the two entry points. They differ for a pending transaction: the page's
        // own adjustment records its tip, the one before a batch close leaves it alone. Void is
        // skipped by both.
        bool beforeBatchClose;
        bool recorded;
    } cases[] = {
        {"approved", "Approved", 3, false, true},
        {"void is never adjusted", "Void", 3, false, false},
        {"no tip", "Approved", 0, false, false},
        {"pending adjust on the page", "Pending Adjust", 3, false, true},
        {"pending adjust before a batch close", "Pending Adjust", 3, true, false},
        {"approved before a batch close", "Approved", 3, true, true},
        {"void before a batch close", "Void", 3, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clear();
        select(tx("S", {{"status", c.status}, {"tipAmount", c.tip}}));
        const auto r = c.beforeBatchClose ? run(holder->handleTipAdjustBeforeBatchClose()) : run(holder->tipAdjust());
        ASSERT_EQ(r.value, 0);
        const bool recorded = targets().contains("POST /v2/creditcard/tip/adjust");
        EXPECT_EQ(recorded, c.recorded);
        if (recorded) EXPECT_EQ(bodyOf("/v2/creditcard/tip/adjust")["tip"], 3.0);
    }
    // The overlays are not cleared between cases, so 4 is the total for the four rows that go
    // through tipAdjust; the three before a batch close add none.
    EXPECT_EQ(ui->loadings.size(), 4) << "no overlay before a batch close";
}

TEST_F(CardTransactions, MagtekCapturesRunInSlicesOfFive)
{
    signInAs("Ann", true);
    Json list = Json::array();
    // Seven MagTek sales on one gateway, of which M7 is turned into a refund below, plus a voided
    // M8. Six remain to capture, one more than a slice holds, so the second slice is exercised as
    // well.
    for (int i = 1; i <= 7; ++i)
        list.push_back(tx(QString("M%1").arg(i).toLatin1().constData(),
                          {{"creditTerminalType", "magtek"}, {"terminalIP", "gateway"}, {"totalAmount", 10.005}}));
    list[6]["status"] = "Refund";
    list.push_back(tx("M8", {{"creditTerminalType", "magtek"}, {"status", "Void"}}));
    unbatched(list);
    const auto summary = run(holder->batchClose(false));
    ASSERT_TRUE(summary.value.has_value()) << summary.error.toStdString();
    ASSERT_TRUE(summary.value->has_value());
    // The running count climbs to 5 and falls back to 1 for M6, so the second slice starts only
    // after the whole first one has finished. Amounts are rounded before capture, 10.005 to 10.01.
    EXPECT_EQ(terminals->captureStarts,
              (QStringList{"N-M1 with 1 running, amount 10.01", "N-M2 with 2 running, amount 10.01",
                           "N-M3 with 3 running, amount 10.01", "N-M4 with 4 running, amount 10.01",
                           "N-M5 with 5 running, amount 10.01", "N-M6 with 1 running, amount 10.01"}));
    // These requests may still be on their way when batchClose returns, so the test waits for
    // them. The trailing slash keeps the batch close request itself out of the count; the six
    // match the six captures.
    testutil::waitUntil([&] { return requestsTo("/api/creditcard/batch/") >= 6; });
    EXPECT_EQ(requestsTo("/api/creditcard/batch/"), 6);
    EXPECT_EQ(clock->intervals("batch close pause"), QList<int>{1000});
}

TEST_F(CardTransactions, BatchCloseMatrix)
{
    signInAs("Ann", true);
    unbatched(Json::array({
        tx("A", {{"creditTerminalType", "pax"}, {"terminalIP", "10.0.0.1"}, {"additionalInfo", "pax-info"}}),
        tx("B", {{"creditTerminalType", "dejavoo"}, {"terminalIP", "10.0.0.2"}, {"cardType", "MC"}}),
        tx("C", {{"creditTerminalType", "pax"}, {"terminalIP", "10.0.0.3"}}),
        tx("D", {{"creditTerminalType", "magtek"}, {"terminalIP", "gateway"}}),
        tx("E", {{"creditTerminalType", "cardconnect"}, {"terminalIP", "10.0.0.5"}}),
        tx("F", {{"creditTerminalType", "pax"}, {"terminalIP", "10.0.0.1"}}),
    }));
    struct Case {
        const char* name;
        bool skip;
        // Addresses of terminals whose batch fails. A failure prompts a summary request, and open
        // decides what that reports: an address missing there gives no report, so the terminal is
        // treated as still open.
        std::set<QString> failing;
        std::map<QString, int> open;
        // RefNum values, not references, because that is what the capture request carries:
        // transaction D is named here as "N-D".
        std::set<QString> failingCaptures;
        // The addresses posted to the server, in order: PAX terminals, then Dejavoo, MagTek and
        // CardConnect. A Dejavoo that failed but reports 0 open is added at the end, after its
        // summary has come in.
        std::optional<Json> closed;  // none: stopped before the server
        QStringList terminalCalls;
        QStringList toasts;
    } cases[] = {
        {"every terminal closes",
         false,
         {},
         {},
         {},
         Json::array({"10.0.0.1", "10.0.0.3", "10.0.0.2", "gateway", "10.0.0.5"}),
         {"batch pax 10.0.0.1 pax-info", "batch pax 10.0.0.3 ", "batch dejavoo 10.0.0.2 "},
         {}},
        {"skip flag: nothing contacted, all closed",
         true,
         {"10.0.0.1"},
         {},
         {},
         Json::array({"10.0.0.1", "10.0.0.3", "10.0.0.2", "gateway", "10.0.0.5"}),
         {},
         {}},
        {"a failed PAX stays open",
         false,
         {"10.0.0.3"},
         {},
         {},
         Json::array({"10.0.0.1", "10.0.0.2", "gateway", "10.0.0.5"}),
         {"batch pax 10.0.0.1 pax-info", "batch pax 10.0.0.3 ", "batch dejavoo 10.0.0.2 ", "summary pax 10.0.0.3"},
         {}},
        {"a failed Dejavoo with nothing open counts as closed",
         false,
         {"10.0.0.2"},
         {{"10.0.0.2", 0}},
         {},
         Json::array({"10.0.0.1", "10.0.0.3", "gateway", "10.0.0.5", "10.0.0.2"}),
         {"batch pax 10.0.0.1 pax-info", "batch pax 10.0.0.3 ", "batch dejavoo 10.0.0.2 ", "summary dejavoo 10.0.0.2"},
         {}},
        {"a failed Dejavoo with open transactions stays open",
         false,
         {"10.0.0.2"},
         {{"10.0.0.2", 2}},
         {},
         Json::array({"10.0.0.1", "10.0.0.3", "gateway", "10.0.0.5"}),
         {"batch pax 10.0.0.1 pax-info", "batch pax 10.0.0.3 ", "batch dejavoo 10.0.0.2 ", "summary dejavoo 10.0.0.2"},
         {}},
        {"a failed MagTek capture stops the close",
         false,
         {},
         {},
         {"N-D"},
         std::nullopt,
         {},
         {"1 transactions failed to capture"}},
        {"even with the skip flag", true, {}, {}, {"N-D"}, std::nullopt, {}, {"1 transactions failed to capture"}},
    };
    // The cases share one fixture, so requests, messages and terminal settings are reset at the
    // start of each. The skip case also lists a failing terminal; it is closed all the same since
    // nobody contacts it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clear();
        ui->messages.clear();
        terminals->calls.clear();
        terminals->failingBatches = c.failing;
        terminals->openCounts = c.open;
        terminals->failingCaptures = c.failingCaptures;
        terminals->maxBatchesRunning = 0;
        const auto summary = run(holder->batchClose(c.skip));
        ASSERT_TRUE(summary.value.has_value()) << summary.error.toStdString();
        EXPECT_EQ(terminals->calls, c.terminalCalls);
        EXPECT_EQ(ui->messageTexts(), c.toasts);
        const bool sent = targets().contains("POST /api/creditcard/batch?staff=Ann");
        EXPECT_EQ(sent, c.closed.has_value());
        // Two layers again: the call itself must succeed in every case, while the inner summary is
        // missing when a failed capture stopped the close before the server was told.
        EXPECT_EQ(summary.value->has_value(), c.closed.has_value());
        if (!c.closed) continue;
        EXPECT_EQ(bodyOf("/api/creditcard/batch"), *c.closed);
        // Three because two PAX and one Dejavoo are batched by terminal. MagTek and CardConnect
        // make no doBatch call, and under the skip flag there is none at all.
        if (!c.skip) EXPECT_EQ(terminals->maxBatchesRunning, 3) << "the terminals batch in parallel";
        const BatchSummary& s = **summary.value;
        EXPECT_TRUE(s.isBatch);
        // A batch summary runs from the last closeout time, which the fixture routes as 9 March
        // 23:00, up to now. It does not start at the earliest transaction as the open list's
        // summary does.
        EXPECT_EQ(s.from, DateTime::fromParts(2026, 3, 9, 23));
        EXPECT_EQ(s.to, wallClock.now());
    }
}

TEST_F(CardTransactions, AnEmptyBatchCloseAndARefusedUpdate)
{
    signInAs("Ann", true);
    unbatched(Json::array());
    const auto empty = run(holder->batchClose(false));
    ASSERT_TRUE(empty.value.has_value() && empty.value->has_value());
    // Closing with nothing to close still posts, with an empty array as the body, and still yields
    // a summary starting at the last closeout.
    EXPECT_EQ(bodyOf("/api/creditcard/batch"), Json::array());
    EXPECT_TRUE((*empty.value)->details.isEmpty());
    EXPECT_EQ((*empty.value)->from, DateTime::fromParts(2026, 3, 9, 23));

    // A refused list still gives the summary of the closed terminals, marked unrecorded, and the
    // list can be posted again.
    unbatched(Json::array({tx("A"), tx("B", {{"terminalIP", "10.0.0.2"}})}));
    route("POST /api/creditcard/batch", Answer::text(400, "refused"));
    // The skip flag keeps the terminals out of it, so the refused server update is the only thing
    // that can go wrong here.
    const auto refused = run(holder->batchClose(true));
    ASSERT_TRUE(refused.value.has_value() && refused.value->has_value());
    EXPECT_FALSE(holder->lastBatchClose().recorded);
    EXPECT_EQ(holder->lastBatchClose().closedTerminals, (QList<QString>{"10.0.0.1", "10.0.0.2"}));
    ASSERT_EQ((*refused.value)->details.size(), 1);
    // Both sales are VISA and are counted although the server refused the list: the terminals
    // count as closed either way, and the summary must not be lost.
    EXPECT_EQ((*refused.value)->details[0].count, 2);
    EXPECT_TRUE(ui->messageTexts().contains("Error Updating Transactions"));
    // The fallbacks are chosen so that a call without a value fails the test: true where false is
    // expected, and false in the retry below.
    EXPECT_FALSE(run(holder->recordBatchClose({"10.0.0.1", "10.0.0.2"})).value.value_or(true));
    route("POST /api/creditcard/batch", Answer::empty(200));
    server.clear();
    EXPECT_TRUE(run(holder->recordBatchClose({"10.0.0.1", "10.0.0.2"})).value.value_or(false));
    // A successful repeat turns the same record from unrecorded to recorded, so the state tells
    // whether a post is still owed.
    EXPECT_TRUE(holder->lastBatchClose().recorded);
    EXPECT_EQ(bodyOf("/api/creditcard/batch"), Json::array({"10.0.0.1", "10.0.0.2"}));
}

TEST_F(CardTransactions, AFailedVoidGivesTheTerminalsMessage)
{
    signInAs("Ann", true);
    terminals->terminalAccepts = false;
    const auto refused = run(CcTransaction::voidListed(&window, CcTransactionResponse::fromJson(tx("A"))));
    ASSERT_TRUE(refused.value.has_value());
    EXPECT_FALSE(refused.value->done());
    EXPECT_EQ(refused.value->message, QStringLiteral("Declined by terminal"));
    // The server must not hear of a void that the terminal refused, or its record would say void
    // while the charge still stands.
    EXPECT_FALSE(targets().contains("POST /v2/creditcard/void"));
}

TEST_F(CardTransactions, APendingTipIsRecordedOnlyWhenChangedAndAdjustable)
{
    signInAs("Ann", true);
    // The four blocked transactions keep the default tip of 1.0 and are given 4.0 below. Their tip
    // does change, so it is their status or flag that has to stop the recording.
    unbatched(Json::array({tx("A"), tx("B", {{"status", "Void"}}), tx("C", {{"isBatchClosed", true}}),
                           tx("D", {{"status", "Refund"}}), tx("E", {{"isReturned", true}})}));
    route("POST /v2/creditcard/tip/adjust", ok(tx("A", {{"tipAmount", 2.5}})));
    run(holder->getTransactions());
    struct Case {
        const char* name;
        const char* reference;
        double tip;
        bool recorded;
    } cases[] = {
        {"unchanged", "A", 1.0, false},
        {"changed", "A", 2.5, true},
        {"now as the server has it", "A", 2.5, false},
        {"void", "B", 4.0, false},
        {"batch closed", "C", 4.0, false},
        {"refunded", "D", 4.0, false},
        {"returned", "E", 4.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clear();
        CcTransactionResponse record;
        // Starts from the listed record and changes only its tip. The list keeps the old value,
        // and that difference between list and selection is what recordPendingTip has to notice.
        for (const auto& t : holder->state())
            if (t.posReferenceNumber == c.reference) record = t;
        record.tipAmount = c.tip;
        window.set(selectedCcTransactionProvider, std::optional(record));
        run(holder->recordPendingTip(false));
        EXPECT_EQ(targets().contains("POST /v2/creditcard/tip/adjust"), c.recorded);
    }
}

TEST_F(CardTransactions, DeleteVoidsOnTheTerminalThenRecordsThatRecordsOwnReference)
{
    signInAs("Ann", true);
    unbatched(Json::array({tx("A"), tx("B")}));
    ASSERT_TRUE(run(holder->getTransactions()).value.has_value());
    // The page has another transaction selected: the server still hears of the one voided.
    select(tx("B"));
    route("POST /v2/creditcard/void", ok(tx("A", {{"status", "Void"}})));
    struct Case {
        const char* name;
        Json record;
        bool terminalAccepts;
        QStringList terminalCalls;
        // Gateway requests are expected before the server's own void record, as the comparison
        // with serverTargets() is ordered. Voiding the charge comes first, recording it second.
        QList<QByteArray> gateway;  // requests before the server's void record
        bool voided;
    } cases[] = {
        {"terminal void", tx("A"), true, {"void pax 10.0.0.1 A N-A 11"}, {}, true},
        {"refused on the terminal", tx("A"), false, {"void pax 10.0.0.1 A N-A 11"}, {}, false},
        {"captured with a capture number returns",
         tx("A", {{"status", "Captured"},
                  {"creditTerminalType", "codepay"},
                  {"transactionInfo", {{"capture_transaction_no", "CAP-7"}}}}),
         true,
         {"return codepay CAP-7 11"},
         {},
         true},
        {"captured without one goes to the server", tx("A", {{"status", "Captured"}}), true, {}, {}, true},
        {"CardConnect through the server's gateway",
         tx("A", {{"creditTerminalType", "cardconnect"}}),
         true,
         {},
         {"POST /api/cardconnect/void"},
         true},
    };
    route("POST /api/cardconnect/void", Answer::empty(200));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clear();
        terminals->calls.clear();
        terminals->terminalAccepts = c.terminalAccepts;
        const auto done = run(CcTransaction::voidListed(&window, CcTransactionResponse::fromJson(c.record)));
        ASSERT_TRUE(done.value.has_value());
        EXPECT_EQ(done.value->done(), c.voided);
        EXPECT_EQ(terminals->calls, c.terminalCalls);
        QList<QByteArray> expected = c.gateway;
        if (c.voided) expected << "POST /v2/creditcard/void";
        EXPECT_EQ(serverTargets(), expected);
        if (!c.voided) continue;
        EXPECT_EQ(bodyOf("/v2/creditcard/void"), (Json{{"staff", "Ann"}, {"transactionID", "A"}}));
        // The answer to the void replaces A in the list, so the page shows the new status without
        // the test reloading anything.
        EXPECT_EQ(window.read(ccTransactionProvider).first().status, "Void");
    }

    // Without a reference nothing is voided anywhere.
    server.clear();
    terminals->calls.clear();
    // An empty reference would leave the server nothing to identify the transaction by, so the
    // void is turned away before the terminal is contacted. Messages are not cleared in this test,
    // so the exact comparison also shows that the earlier cases raised none.
    const auto none = run(CcTransaction::voidListed(&window, CcTransactionResponse::fromJson(tx(""))));
    ASSERT_TRUE(none.value.has_value());
    EXPECT_FALSE(none.value->done());
    EXPECT_TRUE(terminals->calls.isEmpty());
    EXPECT_TRUE(serverTargets().isEmpty());
    EXPECT_EQ(ui->messageTexts(), QStringList{CcTransaction::kNoReferenceText});
}

// The window's own terminals: a Dejavoo whose batch fails but whose report shows nothing open.
TEST_F(CardTransactions, DejavooCountFallbackOnTheFakeTerminal)
{
    // Replaces the recorder after the notifier was already created, so the close has to look up
    // the terminal operations when it runs.
    window.set(cardTerminalOperationsProvider, std::make_shared<CardTerminalOperations>());
    FakeDejavooTerminal dejavoo;
    ASSERT_TRUE(dejavoo.start());
    DejavooApi::setPortForTesting(dejavoo.port());
    using A = FakeDejavooTerminal::Answer;
    // Answers are played in order. Result code 2 fails the settlement, then the report comes back
    // with TrnsCnt=0, which means nothing is left open and the terminal can count as closed.
    dejavoo.script = {A::text(200, FakeDejavooTerminal::answer({{"ResultCode", "2"}, {"Message", "Busy"}})),
                      A::text(200, FakeDejavooTerminal::answer({{"ResultCode", "0"}, {"TransReport", "TrnsCnt=0"}}))};
    signInAs("Ann", true);
    unbatched(Json::array({tx("A", {{"creditTerminalType", "dejavoo"}, {"terminalIP", "127.0.0.1"}})}));
    const auto summary = run(holder->batchClose(false));
    // The port override outlives this test's objects, so it is put back before the assertions: a
    // failing ASSERT leaves the function at once and would skip a reset placed further down.
    DejavooApi::setPortForTesting(0);
    ASSERT_TRUE(summary.value.has_value() && summary.value->has_value()) << summary.error.toStdString();
    EXPECT_EQ(dejavoo.transTypes(), (QStringList{"Settle", "Report"}));
    EXPECT_EQ(bodyOf("/api/creditcard/batch"), Json::array({"127.0.0.1"}));
    ASSERT_EQ((*summary.value)->details.size(), 1);
    // The count comes from the listed transactions and not from the terminal's report, which said
    // 0.
    EXPECT_EQ((*summary.value)->details[0].count, 1);
}

}  // namespace
