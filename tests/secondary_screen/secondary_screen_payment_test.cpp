// The secondary display's card payment in the core: its sales on the fake PAX and Dejavoo
// terminals at the address its payment data gives, the record and notifications on the fake
// order server (all on 127.0.0.1), and the log lines they leave there.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "flows/pax_sale_frames.h"
#include "platform/provider/provider.h"
#include "services/flows/card_journal.h"
#include "services/http/api_service/dejavoo_api/dejavoo_api.h"
#include "services/http/api_service/pax_api/pax_api.h"
#include "services/secondary_screen/secondary_screen_log_service.h"
#include "services/secondary_screen/secondary_screen_payment_service.h"
#include "support/fake_dejavoo_terminal.h"
#include "support/fake_order_server.h"
#include "support/fake_pax_terminal.h"
#include "support/json_text.h"
#include "support/signal_wait.h"
#include "support/test_util.h"

namespace {

using paxsale::paxAnswer;
using paxsale::readSale;

// The id is 22 characters long on purpose: the terminals get a shortened reference, so the tests
// can tell a cut id from the full one. Its first 16 characters are "order-0123456789", and the
// record still carries the whole id as invoiceId.
const QString kOrderId = QStringLiteral("order-0123456789abcdef");

// Builds a new Order on each call, so a test may change data.order without touching another test's
// data. Copies of the returned struct share that one order through the pointer.
SecondaryScreenPaymentData paymentData(const QString& terminalType)
{
    SecondaryScreenPaymentData data;
    auto order = std::make_shared<Order>();
    order->id = kOrderId;
    order->tableName = QStringLiteral("T4");
    order->numOfGuest = 2;
    // The charge is worked out from these parts: 45 - 0 + 5 = 50.00, which reaches the PAX
    // terminal as 5000 cents. A test that changes the subtotal or the tax changes the charge even
    // if totalAmount stays at 50.
    order->subtotalAmount = 45;
    order->orderDiscountAmount = 0;
    order->totalTaxAmount = 5;
    order->totalAmount = 50;
    data.order = order;
    data.terminalType = terminalType;
    data.terminalIp = QStringLiteral("127.0.0.1");
    data.serverIp = QStringLiteral("127.0.0.1");
    data.posId = QStringLiteral("pos-7");
    data.terminalName = QStringLiteral("Counter 1");
    data.versionNumber = QStringLiteral("1.0.0");
    data.companyId = QStringLiteral("c-1");
    data.branchId = QStringLiteral("b-1");
    data.staffId = 9;
    return data;
}

// Holds the three fake devices as members, so each test starts with new ones on new ports. The
// code under test finds them through process-wide port settings, which is why SetUp sets these and
// TearDown clears them.
class SecondaryScreenPaymentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fake has to listen before its port is read. ASSERT ends SetUp at the first fake that
        // fails to start, before a useless port is handed to the code under test.
        ASSERT_TRUE(server.listen());
        secondaryscreen::setServerPortForTesting(server.port());
        ASSERT_TRUE(pax.start());
        PaxApi::setPortForTesting(pax.port());
        ASSERT_TRUE(dejavoo.start());
        DejavooApi::setPortForTesting(dejavoo.port());
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            // Refusals are checked before the normal answer and use up one count each. With
            // recordFailures = 1 the first record post gets a 500 and the second falls through and
            // is stored in saved.
            if (r.rawPath == "/v2/payment/credit-card" && recordFailures > 0) {
                --recordFailures;
                return FakeOrderServer::Answer::json(500, R"({"message":"unavailable"})");
            }
            // The record's answer is the order holding the payment; the look-up lists what it holds.
            if (r.rawPath == "/v2/payment/credit-card") return paxsale::recordedOrder(saved, r);
            // Answers from the same array that the record handler fills, so a look-up after a
            // stored payment finds it and a look-up after a refused one does not.
            if (r.rawPath == "/api/creditcard/transactions/order")
                return FakeOrderServer::Answer::json(200, QJsonDocument(saved).toJson(QJsonDocument::Compact));
            return FakeOrderServer::Answer::json(200, "{}");
        });
    }
    void TearDown() override
    {
        // These settings are static and outlive the fixture. Left in place, they would point later
        // code in this process at the ports of fakes that are already destroyed.
        secondaryscreen::setServerPortForTesting(0);
        PaxApi::setPortForTesting(0);
        PaxApi::setGiveUpForTesting(nullptr);
        DejavooApi::setPortForTesting(0);
        DejavooApi::setTimeScaleForTesting(1000);
    }

    // The texts posted to a log endpoint, as lines.
    QStringList logLines(const QByteArray& path) const
    {
        // A log post's body is a JSON string, not plain text, so it is parsed first. The
        // comparisons in the tests then see the line without its quotes and escapes.
        QStringList out;
        for (const auto& r : server.requests())
            if (r.rawPath == path) out << QString::fromStdString(testutil::parse(r.body).get<std::string>());
        return out;
    }
    // Waits until a line of that endpoint holds `part`.
    bool logged(const QByteArray& path, const QString& part) const
    {
        // Log posts travel on their own and may arrive after the sale's outcome is known, so this
        // polls and reads the list again on each try. It returns false when the wait runs out.
        return testutil::waitUntil([&] {
            for (const QString& line : logLines(path))
                if (line.contains(part)) return true;
            return false;
        });
    }
    QList<const FakeOrderServer::Request*> posts(const QByteArray& path) const
    {
        // The pointers lead into the server's own request list. Use them before server.clear(),
        // and fetch them again after waiting for more requests.
        QList<const FakeOrderServer::Request*> out;
        for (const auto& r : server.requests())
            if (r.rawPath == path) out << &r;
        return out;
    }

    // The order charged with `tip` on a new display window, the order server's card payments
    // emptied first; what the sale leaves in the card journal goes with it.
    CardSale::Outcome chargeOn(const SecondaryScreenPaymentData& data, double tip)
    {
        // Emptied here so that saved.size() after the call counts this sale's payments alone. The
        // sale is forgotten before returning, because a new display window picks up an approval
        // left in the journal and would settle that one in place of charging the next case.
        saved = QJsonArray();
        ProviderContainer display;
        auto sale = SecondaryScreenPaymentService::saleOf(display, data);
        const CardSale::Outcome outcome = charge(sale, data, tip);
        forget(*sale);
        return outcome;
    }
    static CardSale::Outcome charge(const std::shared_ptr<CardSale>& sale, const SecondaryScreenPaymentData& data,
                                    double tip)
    {
        // The last argument, false, means that no signature is awaited, so an approval goes
        // straight on to the record. A task that does not finish within 20000 ms gives an empty
        // optional.
        auto outcome = testutil::runTask(SecondaryScreenPaymentService::charge(sale, data, tip, false), 20000);
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. The
        // fallback outcome below keeps a timed-out run from reading an empty optional.
        EXPECT_TRUE(outcome.has_value());
        return outcome.value_or(CardSale::Outcome{});
    }
    static void forget(CardSale& sale)
    {
        // The sale is handed over before its journal entries are removed. The journal is shared by
        // the whole process, so the loop clears all entries and not just those of this order.
        sale.handOver();
        for (const auto& entry : CardJournal::shared()->load()) CardJournal::shared()->remove(entry.id);
    }

    FakeOrderServer server;
    FakePaxTerminal pax;
    FakeDejavooTerminal dejavoo;
    // How many of the next record posts are answered with a 500. The handler counts it down, so a
    // test that needs failures sets it anew for each run.
    int recordFailures = 0;
    QJsonArray saved;  // the card payments the order server holds
};

TEST_F(SecondaryScreenPaymentTest, LogLinesNameTheTerminalAndVersion)
{
    // The version is optional: a given one shows as V(1.0.0), a missing one leaves the brackets
    // empty as V(). The address carries no port, since that comes from the setting made in SetUp.
    SecondaryScreenLogService::info("127.0.0.1", "Counter 1", QString("1.0.0"), "paying credit card");
    SecondaryScreenLogService::error("127.0.0.1", "Counter 1", std::nullopt, "card 4111111111111111 refused");
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_EQ(logLines("/api/log/info"), QStringList{"T(Counter 1), V(1.0.0), Secondary Screen: paying credit card"});
    const QStringList errors = logLines("/api/log/error");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("T(Counter 1), V(), Secondary Screen: card "));
    EXPECT_FALSE(errors[0].contains("4111111111111111")) << "a card number never reaches a log";
    // An address that is no plain host is not dialled.
    SecondaryScreenLogService::info("127.0.0.1:80/x", "Counter 1", QString("1"), "lost");
    // Gives a request that was started by mistake a chance to go out. The count must still be the
    // two requests from above.
    QCoreApplication::processEvents();
    EXPECT_EQ(server.requests().size(), 2);
}

// Runs one sale per terminal answer. Code 100011 has two meanings here, told apart by the approved
// amount: 5000 + 750 = 5750 cents equals this sale and is recorded, while 1000 cents belongs to
// some other sale and counts as declined.
TEST_F(SecondaryScreenPaymentTest, PaxSales)
{
    struct Case {
        const char* name;
        int status;
        QString code;
        qint64 approvedCents;  // what the answer says it approved (amount and tip)
        CardSale::Result result;
        QString logPart;
    };
    // The order's 50.00 with a tip of 7.50.
    const QList<Case> cases{
        {"approved", 200, "000000", 5750, CardSale::Result::Recorded, "[127.0.0.1] Returned: AUTH42"},
        {"held already, same amount: the earlier approval", 200, "100011", 5750, CardSale::Result::Recorded,
         "[127.0.0.1] Duplicate: AUTH42"},
        {"held already, other amount: not this sale's", 200, "100011", 1000, CardSale::Result::Declined,
         "credit card payment got duplicate transaction"},
        {"declined", 200, "100001", 0, CardSale::Result::Declined,
         "[127.0.0.1 - order-0123456789] Payment requested: $50.00 & $7.50"},
        {"not found", 404, "", 0, CardSale::Result::Declined, "credit card payment failed: no such page"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests and frames are counted per case below, so what the case before left behind has
        // to go first.
        server.clear();
        pax.frames.clear();
        // One scripted answer per case. The 404 case sends a plain text body in place of a
        // terminal answer, and that text must turn up in the log line as the reason of the
        // failure.
        pax.script = {{c.status, c.status == 200 ? paxAnswer(c.code, c.code == "100001" ? "DECLINE" : "OK",
                                                             c.approvedCents, 750, "T-9", kOrderId.left(16))
                                                 : QByteArray("no such page")}};
        const CardSale::Outcome r = chargeOn(paymentData("pax"), 7.5);
        EXPECT_EQ(r.result, c.result) << r.terminal.message.toStdString();
        EXPECT_TRUE(logged("/api/log/info", c.logPart)) << logLines("/api/log/info").join("\n").toStdString();
        if (c.code == "100001") EXPECT_EQ(r.terminal.message, "DECLINE");
        // One frame also holds for the duplicate cases: the earlier approval is taken from the
        // answer itself, with no second request to the terminal.
        ASSERT_EQ(pax.frames.size(), 1);
        const auto sale = readSale(pax.frames[0]);
        // Amount and tip travel apart, as 5000 and 750, while the approval states their sum of
        // 5750. The tip is already in the request, so the terminal is not told to prompt for one.
        EXPECT_EQ(sale.amountCents, 5000);
        EXPECT_EQ(sale.tipCents, 750);
        EXPECT_EQ(sale.reference, "order-0123456789");
        EXPECT_FALSE(sale.tipPrompt);
        const bool recorded = c.result == CardSale::Result::Recorded;
        EXPECT_EQ(posts("/v2/payment/credit-card").size(), recorded ? 1 : 0) << "an approval is recorded once";
        EXPECT_EQ(saved.size(), recorded ? 1 : 0);
        // The notification can arrive after the charge has returned, so it is waited for and not
        // checked at once.
        if (recorded) EXPECT_TRUE(testutil::waitUntil([&] { return !posts("/v2/notification").isEmpty(); }));
        for (const QString& line : logLines("/api/log/info"))
            EXPECT_FALSE(line.contains("4111111111111111")) << line.toStdString();
    }
}

TEST_F(SecondaryScreenPaymentTest, ATerminalThatDoesNotAnswerLeavesTheSaleNotKnown)
{
    // Replaces the give-up delay with one that ends after the fake has seen the next request. The
    // test then needs no long wait, and giving up cannot come before the request has reached the
    // terminal.
    PaxApi::setGiveUpForTesting([this] { return testutil::afterNext(&pax, &FakePaxTerminal::requestSeen); });
    pax.mode = FakePaxTerminal::Mode::Silent;
    // The sale is built here and not through chargeOn, because chargeOn forgets it before
    // returning and the unsettled sale is still to be looked at.
    ProviderContainer display;
    const SecondaryScreenPaymentData data = paymentData("pax");
    auto sale = SecondaryScreenPaymentService::saleOf(display, data);
    // Silence does not tell whether the card was charged. The result must therefore be neither
    // Declined nor Recorded, and nothing is posted to the order server or to the POS.
    EXPECT_EQ(charge(sale, data, 0.0).result, CardSale::Result::Unknown);
    EXPECT_TRUE(sale->unsettledSale().has_value()) << "kept to be sent again unchanged";
    EXPECT_TRUE(logged("/api/log/info", "payment API exception order-0123456789 : "));
    EXPECT_TRUE(posts("/v2/payment/credit-card").isEmpty());
    EXPECT_TRUE(posts("/v2/notification").isEmpty());
    forget(*sale);
}

// A Dejavoo sale starts with a Status inquiry under the reference, and a Sale follows if nothing
// is found. transTypes lists the requests expected in that order, so {"Status"} alone proves that
// no second charge was attempted.
TEST_F(SecondaryScreenPaymentTest, DejavooSales)
{
    struct Case {
        const char* name;
        QList<FakeDejavooTerminal::Answer> script;
        double tip;
        CardSale::Result result;
        QStringList transTypes;
        QString logPart;
    };
    // The scripted answers must carry the reference the service sends, which is the first 16
    // characters of the order id.
    const QString ref = kOrderId.left(16);
    // The order's 10.00; the terminal's approval is for 11.50 with its tip of 1.50.
    const QList<Case> cases{
        {"found under the reference: no sale is sent",
         {FakeDejavooTerminal::Answer::text(200, FakeDejavooTerminal::approval("Sale", ref))},
         1.5,
         CardSale::Result::Recorded,
         {"Status"},
         "[127.0.0.1] Duplicate: "},
        {"found for another amount: not this sale's",
         {FakeDejavooTerminal::Answer::text(200, FakeDejavooTerminal::approval("Sale", ref))},
         2.0,
         CardSale::Result::Declined,
         {"Status"},
         "credit card payment got duplicate transaction"},
        {"not found: the sale", {}, 1.5, CardSale::Result::Recorded, {"Status", "Sale"}, "[127.0.0.1] Returned: "},
        {"declined",
         {FakeDejavooTerminal::Answer::text(200, FakeDejavooTerminal::notFound(ref)),
          FakeDejavooTerminal::Answer::text(
              200, FakeDejavooTerminal::answer({{"ResultCode", "2"}, {"Message", "DECLINED"}}))},
         1.5,
         CardSale::Result::Declined,
         {"Status", "Sale"},
         "Payment requested: $10.00 & $1.50"},
    };
    SecondaryScreenPaymentData data = paymentData("dejavoo");
    // Makes the charge 9 + 1 = 10.00. With the tip of 1.50 this equals the approved 11.50 and is
    // recorded; with a tip of 2.00 it is 12.00, so the same approval is refused as another sale's.
    // totalAmount stays at 50, which shows that it is not what gets charged.
    data.order->subtotalAmount = 9;
    data.order->totalTaxAmount = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.clear();
        dejavoo.seen.clear();
        // An empty script leaves the fake to its own answers, which in the "not found" case lead
        // to a Status without a match and then to an approved Sale.
        dejavoo.script = c.script;
        const CardSale::Outcome r = chargeOn(data, c.tip);
        EXPECT_EQ(r.result, c.result) << r.terminal.message.toStdString();
        EXPECT_EQ(dejavoo.transTypes(), c.transTypes);
        EXPECT_TRUE(logged("/api/log/info", c.logPart)) << logLines("/api/log/info").join("\n").toStdString();
        EXPECT_EQ(posts("/v2/payment/credit-card").size(), c.result == CardSale::Result::Recorded ? 1 : 0);
        // The single request was the inquiry, so an approval for another amount must not end up as
        // a payment on this order.
        if (c.transTypes.size() == 1 && c.result == CardSale::Result::Declined) EXPECT_TRUE(saved.isEmpty());
        if (QString(c.name) == "declined") EXPECT_EQ(r.terminal.message, "DECLINED");
        // The Sale must follow the inquiry by at least 400 ms. The check applies to the cases that
        // sent both requests.
        if (dejavoo.seen.size() == 2) EXPECT_GE(dejavoo.seen[1].receivedMs - dejavoo.seen[0].receivedMs, 400);
    }

    // The status inquiry does not answer in time: no sale is attempted.
    DejavooApi::setTimeScaleForTesting(1);
    dejavoo.seen.clear();
    dejavoo.silent = true;
    server.clear();
    const CardSale::Outcome timedOut = chargeOn(data, 0.0);
    // The result is not pinned to one value: it must just not claim that the card was charged and
    // recorded, nor that it was refused. The next checks show that the inquiry was the sole
    // request and that no record was posted.
    EXPECT_NE(timedOut.result, CardSale::Result::Recorded);
    EXPECT_NE(timedOut.result, CardSale::Result::Declined);
    EXPECT_EQ(dejavoo.transTypes(), QStringList{"Status"});
    EXPECT_TRUE(posts("/v2/payment/credit-card").isEmpty());
}

TEST_F(SecondaryScreenPaymentTest, TheChargeAndTheTerminalChoice)
{
    SecondaryScreenPaymentData data = paymentData("pax");
    data.order->gratutityAmount = 2;
    data.order->serviceChargeAmount = 1.25;
    data.order->orderDiscountAmount = 4;
    data.ccSurcharge = 1.5;
    data.requireCCSurcharge = false;
    // 45 - 4 + 5 + 2 + 1.25 = 49.25. The surcharge of 1.50 is set but left out, because it counts
    // only when requireCCSurcharge is true; with it the next sum is 50.75.
    EXPECT_DOUBLE_EQ(SecondaryScreenPaymentService::chargedAmount(data, 7, false), 49.25);
    data.requireCCSurcharge = true;
    EXPECT_DOUBLE_EQ(SecondaryScreenPaymentService::chargedAmount(data, 7, false), 50.75);
    EXPECT_DOUBLE_EQ(SecondaryScreenPaymentService::chargedAmount(data, 7, true), 57.75) << "the tip only for Adyen";
    // The flag that adds the tip also shortens the reference, from the first 16 characters of the
    // order id to the first 10.
    EXPECT_EQ(SecondaryScreenPaymentService::reference(data, false), "order-0123456789");
    EXPECT_EQ(SecondaryScreenPaymentService::reference(data, true), "order-0123");

    // Only a LAN terminal is driven from the address and serial the display is handed.
    for (const char* type : {"adyenTerminal", "cardconnect", "codepay", ""}) {
        SCOPED_TRACE(type);
        // These types must end before any terminal is called. Both fakes are listening all the
        // while, so the empty frame and request lists checked after the loop show that neither was
        // contacted.
        const CardSale::Outcome r = chargeOn(paymentData(type), 1.0);
        EXPECT_EQ(r.result, CardSale::Result::NotSent);
        EXPECT_EQ(r.terminal.message, "Credit card terminal have not setup in terminal setting");
    }
    EXPECT_TRUE(pax.frames.isEmpty());
    EXPECT_TRUE(dejavoo.seen.isEmpty());

    // 50 + 2.345 = 52.345, which is rounded to 52.35 in both the sale amount and the total. The
    // tip itself is passed on unrounded.
    const PaymentResponse offline = SecondaryScreenPaymentService::offlineResponse(
        paymentData("none"), 2.345, *DateTime::fromParts(2026, 12, 17, 9, 30, 0));
    EXPECT_EQ(offline.cardType, "Offline Payment");
    EXPECT_DOUBLE_EQ(offline.saleAmount, 52.35);
    EXPECT_DOUBLE_EQ(offline.totalAmount, 52.35);
    EXPECT_DOUBLE_EQ(offline.tipAmount, 2.345);
}

// A refused record is posted one more time and then given up. No failure gives one post, one
// failure gives two with the second stored, and two failures give two posts with nothing stored
// and no refetch notification.
TEST_F(SecondaryScreenPaymentTest, TheRecordIsPostedOnceMoreAfterAFailureThenThePosIsTold)
{
    struct Case {
        const char* name;
        int failures;
        bool ok;
        int posts;
        bool refetch;
    };
    for (const Case& c : QList<Case>{{"taken at once", 0, true, 1, true},
                                     {"taken the second time", 1, true, 2, true},
                                     {"refused twice", 2, false, 2, false}}) {
        SCOPED_TRACE(c.name);
        server.clear();
        recordFailures = c.failures;
        SecondaryScreenPaymentData data = paymentData("pax");
        // The surcharge is set but not required, so the approval for 5750 cents (50.00 + 7.50)
        // still matches the sale and the record must show a surcharge of 0.0.
        data.ccSurcharge = 1.5;
        saved = QJsonArray();
        pax.script = {{200, paxAnswer("000000", "APPROVED", 5750, 750, "T-9", kOrderId.left(16))}};
        // The guest signs first: the approval waits for its signature.
        ProviderContainer display;
        auto sale = SecondaryScreenPaymentService::saleOf(display, data);
        // The last argument, true, holds the approval back for a signature. The card is charged,
        // but the outcome is NotRecorded and nothing is posted until recordKept is called with the
        // signature.
        auto charged = testutil::runTask(SecondaryScreenPaymentService::charge(sale, data, 7.5, true), 20000);
        ASSERT_TRUE(charged.has_value());
        EXPECT_EQ(charged->result, CardSale::Result::NotRecorded);
        EXPECT_TRUE(posts("/v2/payment/credit-card").isEmpty());
        auto done =
            testutil::runTask(SecondaryScreenPaymentService::recordKept(sale, data, QString("c2lnbmVk")), 20000);
        ASSERT_TRUE(done.has_value());
        EXPECT_EQ(done->result == CardSale::Result::Recorded, c.ok);
        // In the case refused twice the approval is still unrecorded, and in the journal it would
        // be picked up by a later display window.
        forget(*sale);
        const auto records = posts("/v2/payment/credit-card");
        ASSERT_EQ(records.size(), c.posts);
        // The first post is read, which in the failing cases is the one the server refused. It
        // must already be complete, signature included.
        const Json body = testutil::parse(records[0]->body);
        EXPECT_EQ(body["POSReferenceNumber"], "order-0123456789");
        EXPECT_EQ(body["RefNum"], "T-9");
        EXPECT_EQ(body["invoiceId"], kOrderId.toStdString());
        EXPECT_EQ(body["statusID"], 5);
        EXPECT_EQ(body["status"], "Approved");
        EXPECT_EQ(body["creditCardSurchargeCharge"], 0.0) << "not required, not charged";
        EXPECT_EQ(body["signature"], "c2lnbmVk");
        EXPECT_EQ(body["creditTerminalType"], "pax");
        EXPECT_TRUE(body["lastModified"].is_null());
        // HTTP header names are not case-sensitive, so the name is put in lower case before it is
        // compared; the value must match exactly.
        bool posHeader = false;
        for (const auto& [name, value] : records[0]->headers)
            posHeader |= name.toLower() == "pos_id" && value == "pos-7";
        EXPECT_TRUE(posHeader);
        EXPECT_TRUE(
            logged("/api/log/info", c.ok ? "complete credit card payment true" : "complete credit card payment false"));
        for (const QString& line : logLines("/api/log/info")) {
            EXPECT_FALSE(line.contains("4111111111111111")) << line.toStdString();
            EXPECT_FALSE(line.contains("c2lnbmVk")) << "a signature never reaches a log";
        }
        if (c.refetch) {
            ASSERT_TRUE(testutil::waitUntil([&] { return !posts("/v2/notification").isEmpty(); }));
            const Json note = testutil::parse(posts("/v2/notification")[0]->body);
            EXPECT_EQ(note["title"], "REQUEST_TO_REFETCH_ORDER");
            EXPECT_EQ(note["notificationType"], "REQUEST_TO_REFETCH_ORDER");
            EXPECT_TRUE(note["description"].is_null());
            EXPECT_EQ(note["playSound"], false);
            EXPECT_TRUE(note["orderId"].is_null());
            EXPECT_EQ(note["posIDs"], Json::array({"pos-7"}));
        } else {
            // One pass of the event loop lets a notification sent by mistake show up before the
            // list is checked.
            QCoreApplication::processEvents();
            EXPECT_TRUE(posts("/v2/notification").isEmpty());
        }
    }

    // The cancel needs no sale and no terminal: the payment data alone is enough to notify the
    // POS. Clearing first makes the notification found below this one and not a refetch from the
    // loop.
    server.clear();
    SecondaryScreenPaymentService::cancelPayment(paymentData("pax"));
    ASSERT_TRUE(testutil::waitUntil([&] { return !posts("/v2/notification").isEmpty(); }));
    EXPECT_EQ(testutil::parse(posts("/v2/notification")[0]->body)["notificationType"],
              "REQUEST_TO_CANCEL_CURRENT_PAYMENT");
}

}  // namespace

namespace {

// The display that is killed: it charges the order on the fake PAX terminal with its journal in
// the folder it is given. Runs only when started by the test below.
constexpr char kDisplayChild[] = "KORVESSA_DISPLAY_CHILD";

}  // namespace

// The child's half of the kill test. In a normal run the variable is not set and the test skips
// itself.
TEST_F(SecondaryScreenPaymentTest, ChildChargesOnTheDisplay)
{
    if (!qEnvironmentVariableIsSet(kDisplayChild))
        GTEST_SKIP() << "the killed display of KilledBetweenApprovalAndRecord";
    // The value is "folder;PAX port;order server port", in the order the parent writes it. The
    // folder must not contain a semicolon, or the count of three fails.
    const QStringList args = qEnvironmentVariable(kDisplayChild).split(QLatin1Char(';'));
    ASSERT_EQ(args.size(), 3);
    CardJournal::setSharedForTesting(std::make_shared<CardJournal>(args[0]));
    // SetUp has just pointed the ports at this process's own fakes. They are turned to the
    // parent's fakes here, since the parent is the one that counts the sale and triggers the kill.
    PaxApi::setPortForTesting(args[1].toInt());
    secondaryscreen::setServerPortForTesting(args[2].toInt());
    ProviderContainer display;
    const SecondaryScreenPaymentData data = paymentData("pax");
    // The outcome is not checked, because the parent is expected to kill this process while the
    // call is still running.
    testutil::runTask(
        SecondaryScreenPaymentService::charge(SecondaryScreenPaymentService::saleOf(display, data), data, 0.0, false),
        60000);
}

// Proves across a real process death that an approval is not lost and the card is not charged
// twice. The child gets the approval and dies while posting the record, then this process opens
// the same journal folder and finishes the job.
TEST_F(SecondaryScreenPaymentTest, KilledBetweenApprovalAndRecordTheRestartRecordsItOnce)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("journal");
    QProcess child;
    bool killed = false;
    server.setHandler([&](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
        if (r.rawPath == "/v2/payment/credit-card" && !killed) {
            // The approval is on its way to the order server: the display dies now.
            killed = true;
            child.kill();
            // Leaves the post unanswered, so the child cannot learn of a result in the moment
            // before the kill takes effect. Nothing is added to saved on this path.
            return FakeOrderServer::Answer::hang();
        }
        if (r.rawPath == "/v2/payment/credit-card") return paxsale::recordedOrder(saved, r);
        if (r.rawPath == "/api/creditcard/transactions/order")
            return FakeOrderServer::Answer::json(200, QJsonDocument(saved).toJson(QJsonDocument::Compact));
        return FakeOrderServer::Answer::json(200, "{}");
    });
    pax.script = {{200, paxAnswer("000000", "APPROVED", 5000, 0, "T-9", kOrderId.left(16))}};
    // Starts from the full system environment, so the child can still find what this process
    // needed to run; one variable is added to it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kDisplayChild),
                       QStringLiteral("%1;%2;%3").arg(folder).arg(pax.port()).arg(server.port()));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // Starts this same test program again, with a filter that picks the child test alone. Renaming
    // the fixture or that test means changing the filter too.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=SecondaryScreenPaymentTest.ChildChargesOnTheDisplay")});
    ASSERT_TRUE(child.waitForStarted(10000));
    // The fakes that serve the child live in this process and need its event loop. A blocking wait
    // for the child would leave its requests unanswered, so the state is polled while events go
    // on.
    ASSERT_TRUE(testutil::waitUntil([&] { return child.state() == QProcess::NotRunning; }, 60000));
    ASSERT_TRUE(killed) << "the display ended before its record";
    // Qt reports a killed process as CrashExit, so this tells the kill apart from a child that
    // ended by itself.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    ASSERT_EQ(pax.frames.size(), 1);
    EXPECT_TRUE(saved.isEmpty()) << "the order server never got the payment";

    // The next start, against the same data folder: a new display window takes the order's card.
    auto journal = std::make_shared<CardJournal>(folder);
    // The entry was written to disk before the record was answered, as nothing could be saved
    // after the kill. Its kind says that the card is charged and the order server does not have it
    // yet.
    ASSERT_EQ(journal->load().size(), 1);
    EXPECT_EQ(journal->load().first().kind, CardJournal::Kind::Unrecorded);
    // Kept to be put back after the restart part, so that later tests do not write into this
    // temporary folder.
    const std::shared_ptr<CardJournal> before = CardJournal::shared();
    CardJournal::setSharedForTesting(journal);
    {
        ProviderContainer display;
        const SecondaryScreenPaymentData data = paymentData("pax");
        auto sale = SecondaryScreenPaymentService::saleOf(display, data);
        // Building the sale is enough to load the earlier approval from the journal; charge has
        // not been called yet.
        EXPECT_TRUE(sale->unrecordedApproval().has_value());
        // This charge records the approval it found and does not go to the terminal. That is why
        // the frame count checked below is still one, the child's.
        const auto outcome = testutil::runTask(SecondaryScreenPaymentService::charge(sale, data, 0.0, false), 20000);
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(outcome->result, CardSale::Result::Recorded);
        EXPECT_TRUE(outcome->recordedAgain);
    }
    CardJournal::setSharedForTesting(before);
    EXPECT_EQ(pax.frames.size(), 1) << "one sale on the terminal";
    EXPECT_EQ(saved.size(), 1) << "one payment on the order";
    EXPECT_TRUE(journal->load().isEmpty());
}

// A 2xx whose body does not show the payment is no record: the approval is kept for the next try.
TEST_F(SecondaryScreenPaymentTest, AnAnswerWithoutThePaymentIsNoRecord)
{
    // Both answers are a 200 without the payment: the record gets an empty object and the look-up
    // an empty list. Neither may be taken as proof that the payment was stored.
    server.setHandler([&](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
        if (r.rawPath == "/api/creditcard/transactions/order") return FakeOrderServer::Answer::json(200, "[]");
        return FakeOrderServer::Answer::json(200, "{}");
    });
    pax.script = {{200, paxAnswer("000000", "APPROVED", 5000, 0, "T-9", kOrderId.left(16))}};
    ProviderContainer display;
    const SecondaryScreenPaymentData data = paymentData("pax");
    auto sale = SecondaryScreenPaymentService::saleOf(display, data);
    const auto outcome = testutil::runTask(SecondaryScreenPaymentService::charge(sale, data, 0.0, false), 20000);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->result, CardSale::Result::NotRecorded);
    EXPECT_TRUE(sale->unrecordedApproval().has_value());
    EXPECT_TRUE(posts("/v2/notification").isEmpty()) << "the POS is not told to fetch an order without the payment";
    ASSERT_EQ(CardJournal::shared()->load().size(), 1);
    EXPECT_EQ(CardJournal::shared()->load().first().kind, CardJournal::Kind::Unrecorded);
    // The approval is meant to survive the sale, so the test has to remove it from the shared
    // journal by hand. The size was asserted above, so first() has an entry to return.
    sale->handOver();
    CardJournal::shared()->remove(CardJournal::shared()->load().first().id);
}
