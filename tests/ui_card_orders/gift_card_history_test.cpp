/*
 * Tests the gift card orders of the counter POS: their list, voids, tips and a card's history in
 * the cloud. Fakes play the order server, the cloud that holds the gift cards and the payment
 * terminal. A void passes through them in a fixed order: gift cards in the cloud, card payments on
 * the terminal and their record on the order server, then the card order itself. Tests fail one
 * step and check that the later ones did not run. A journal shared by the program remembers
 * finished steps, so it has to be emptied between tests.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QUrl>

#include "../ui_home/home_fixture.h"
#include "card_orders_fixture.h"
#include "providers/terminal_service.h"
#include "services/cloud/cloud_client.h"
#include "services/flows/card_journal.h"
#include "services/flows/reversal.h"
#include "services/http/api_service/pax_api/pax_api.h"
#include "support/fake_cloud.h"
#include "support/fake_pax_terminal.h"
#include "support/ui/order_json.h"
#include "ui/general/landscape_pos/pages/card_order_gift_card_page/card_order_gift_card_history_page.h"
#include "ui/general/landscape_pos/pages/card_order_gift_card_page/card_order_gift_card_page.h"
#include "ui/general/landscape_pos/widgets/delete_reason_view.h"
#include "ui/general/landscape_pos/widgets/order_preview/card_order_preview_dialog.h"
#include "ui/general/landscape_pos/widgets/tip_adjust_dialog.h"
#include "ui/shared_widgets/number_input_popup.h"
#include "ui/shared_widgets/status_alerts.h"

namespace {

QByteArray asText(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}
QByteArray asText(const QJsonArray& a)
{
    return QJsonDocument(a).toJson(QJsonDocument::Compact);
}

// One reading of the clock for the whole test, so a time the page shows is the one the order holds
// even when a minute turns between writing the order and looking at the page.
const QDateTime& testStarted()
{
    // Set on the first call and kept as long as the program runs, so later tests in the same run
    // count from the same moment.
    static const QDateTime started = QDateTime::currentDateTime();
    return started;
}

// Takes fractions of an hour: 0.5 goes back 1800 seconds. Anything below a whole second is cut
// off.
QString hoursAgo(double hours)
{
    return DateTime::fromQDateTime(testStarted().addSecs(qint64(-hours * 3600))).toIso8601String();
}

// Cash leaves out the last two. For a credit payment the reference is the one that the matching
// cardTransaction carries.
QJsonObject payment(const QString& type, double amount, const QString& card = {}, const QString& reference = {})
{
    return QJsonObject{
        {"paymentType", type}, {"amount", amount}, {"cardNumber", card}, {"posReferenceNumber", reference}};
}

// Both cards are on each order, 25.00 and 5.00, so the gift cards come to 30.00 although the
// order's total is 25.00. The void tests count on two adjustment lines and on "$30.00 voided".
QJsonObject giftOrder(const QString& id, const QString& created, const QString& by, QJsonArray payments,
                      const QString& status = "paid")
{
    return CardOrderJson(id)
        .type("gift card")
        .createdBy(by)
        .status(status)
        .created(created)
        .subtotal(25.0)
        .total(25.0)
        .payments(payments)
        .cards({QJsonObject{{"id", "d-1"}, {"cardNumber", "601234567890"}, {"totalAmount", 25.0}},
                QJsonObject{{"id", "d-2"}, {"cardNumber", "7777"}, {"totalAmount", 5.0}}});
}

// Serves as an entry in an order's list of transactions and as the server's answer to a void or a
// tip change. The pax type and the local address lead a reversal to the fake terminal, whose port
// SetUp hands over.
QJsonObject cardTransaction(const char* reference, const char* number)
{
    return QJsonObject{{"posReferenceNumber", reference}, {"cardNum", number},         {"totalAmount", 10.0},
                       {"creditTerminalType", "pax"},     {"terminalIP", "127.0.0.1"}, {"refNum", "77"}};
}

}  // namespace

// The entries go in out of order and come back by time: 9, 14, 15, 16 o'clock. The last field is
// the type: 1 and 2 put the amount in the first amount column, 3 and 5 in the second, with a dash
// in the other. An entry without a branch reads N/A.
TEST(GiftCardHistoryRows, OldestFirstWithDebitsUnderExpense)
{
    auto at = [](int hour) { return DateTime::fromParts(2026, 3, 5, hour, 7); };
    GiftCardTransactionHistory topUp{Branch{}, 20, 32.5, at(14), 2};
    topUp.branch->name = QStringLiteral("Downtown");
    const GiftCardTransactionHistory voided{std::nullopt, 20, 12.5, at(15), 5};
    const GiftCardTransactionHistory spent{std::nullopt, 2.5, 10, at(16), 3};
    const GiftCardTransactionHistory sold{std::nullopt, 12.5, 12.5, at(9), 1};
    const QList<QStringList> rows = GiftCardHistoryDialog::getHistoryDataRows({spent, topUp, voided, sold});
    const QList<QStringList> expected = {{"3/5/26 09:07 AM", "N/A", "$12.50", "-", "$12.50"},
                                         {"3/5/26 02:07 PM", "Downtown", "$20.00", "-", "$32.50"},
                                         {"3/5/26 03:07 PM", "N/A", "-", "$20.00", "$12.50"},
                                         {"3/5/26 04:07 PM", "N/A", "-", "$2.50", "$10.00"}};
    EXPECT_EQ(rows, expected);
}

// The lists are compared with their order, so for another member's order fullAccessOrder has to
// come before voidOrders.
TEST(GiftCardVoidPermissions, AnotherStaffMembersOrderAlsoNeedsFullAccess)
{
    CardOrder order;
    order.createdBy = QStringLiteral("Anne");
    const struct {
        const char* voider;
        QList<StaffPermission> needed;
    } cases[] = {{"Anne", {StaffPermission::voidOrders}},
                 {"Bo", {StaffPermission::fullAccessOrder, StaffPermission::voidOrders}}};
    for (const auto& c : cases)
        EXPECT_EQ(CardOrderGiftCardHistoryPage::voidPermissions(order, c.voider), c.needed) << c.voider;
}

// A test sets orders, cardTransactions and the answer members first, acts on the page, then reads
// calls, cloudCalls, adjustBody and terminal.frames. Keep at least one entry in orders, because
// several answers are made from orders[0].
class GiftCardHistoryTest : public hometest::HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        ASSERT_TRUE(cloudServer.start());
        ASSERT_TRUE(terminal.start());
        // The transactions name an address but no port, so the port is given to PaxApi here, once
        // the terminal has started.
        PaxApi::setPortForTesting(terminal.port());
        cloud::setBaseUrlOverride(cloud::Host::BackOffice, cloudServer.url());
        cloudServer.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            const QString path = QString::fromUtf8(r.rawPath);
            // Logged without the query, unlike the order server's calls below.
            cloudCalls << QString::fromLatin1(r.method) + ' ' + path;
            if (path == "/api/v1/gift-cards/adjust-multi") {
                // Holds the latest body, not a list, and is filled even when the answer is a
                // refusal.
                adjustBody = QJsonDocument::fromJson(r.body).array();
                return adjustAccepted ? cloudServer.ok() : FakeCloud::envelope(500, nullptr, QStringLiteral("refused"));
            }
            // Has to come before the plain gift card check below, which would match this path as
            // well. The second entry, 2.50 with a branch, is the one the card history test looks
            // for.
            if (path.endsWith("/tran-history"))
                return cloudServer.ok(Json::array(
                    {Json{{"amt", 12.5}, {"balance", 12.5}, {"tranType", 1}, {"tranDate", "2026-03-05T09:07:00"}},
                     Json{{"amt", 2.5},
                          {"balance", 10.0},
                          {"tranType", 5},
                          {"tranDate", "2026-03-06T10:30:00"},
                          {"branch", Json{{"name", "Downtown"}}}}}));
            if (path.startsWith("/api/v1/gift-cards/"))
                return cloudServer.ok(Json{{"cardNumber", path.section('/', -1).toStdString()},
                                           {"balance", 10.0},
                                           {"issuedDate", "2026-03-05T09:07:00"}});
            return FakeCloud::envelope(404, nullptr, QStringLiteral("not found"));
        });
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            const QString path = QString::fromUtf8(r.rawPath);
            const QString call = QString::fromLatin1(r.method) + ' ' + path +
                                 (r.hasQuery ? '?' + QUrl::fromPercentEncoding(r.rawQuery) : QString());
            // Credit card calls share the log with card-order calls, so a test can check the order
            // of steps across the two.
            if (path.contains("cardorder") || path.contains("creditcard")) calls << call;
            if (path == "/api/cardorder/unlock") return FakeOrderServer::Answer::json(200, "true");
            if (path == "/api/cardorder/gift-card/orders") return FakeOrderServer::Answer::json(200, asText(orders));
            // Answers with the first order whatever id the path names; which order was locked is
            // seen from the log.
            if (path.startsWith("/api/cardorder/lock/"))
                return FakeOrderServer::Answer::json(200, asText(orders[0].toObject()));
            if (path == "/api/cardorder" || path == "/v2/cardorder/detail/gift-card")
                return FakeOrderServer::Answer::json(200, asText(orders[0].toObject()));
            // Stands before the normal answer to the same path, so the flag wins. The call has
            // been logged by then, which lets a test wait for it although no answer comes.
            if (path == "/api/cardorder/void" && orderVoidHangs) return FakeOrderServer::Answer::hang();
            if (path == "/api/cardorder/adjust/cash-tips" || path == "/api/cardorder/void")
                return FakeOrderServer::Answer::json(200, "true");
            if (path.startsWith("/api/creditcard/transactions/card-order/"))
                return FakeOrderServer::Answer::json(200, asText(cardTransactions));
            if (path == "/v2/creditcard/void") return voidAnswer;
            if (path == "/v2/creditcard/tip/adjust") return tipAnswer;
            return homeAnswer(r);
        });
        extra["staffs"] = QJsonArray{gatetest::staffJson(
            1, "Anne", "1111", {{"giftCardSell", true}, {"voidOrders", true}, {"accessOrdersPage", 2}})};
        extra["voidReasons"] = QJsonArray{QJsonObject{{"id", 1}, {"name", "Mistake"}}};
        // The page lists the newest first, so Bo's co-2 is in row 0 and Anne's co-1 in row 1, and
        // choose(1, ...) means co-1. Both are well within the 24 hours that allow a void. The
        // parts of co-1, 15 in cash and 10 by card, make up its total of 25.
        orders = QJsonArray{
            giftOrder("co-1", hoursAgo(1), "Anne", {payment("cash", 15), payment("credit", 10, "1111", "ref-1")}),
            giftOrder("co-2", hoursAgo(0.5), "Bo", {payment("credit", 25, "2222", "ref-2")})};
        openHome();
        // The terminal's set-up toast belongs to no screen under test: taken away before any picture.
        const QString registered = QString::fromLatin1(TerminalService::kRegisteredMessage);
        // The result is not asserted: if the toast does not come within two seconds, the set-up
        // goes on without it.
        if (testutil::waitUntil([&] { return window->overlays().lookText() == registered; }, 2000))
            window->overlays().dismiss();
        ASSERT_TRUE(gatetest::signIn(*window, "Anne"));
        // Ends on the hub, so a test can still change the orders and answers before openHistory
        // loads them.
        window->router().push("/card-order-hub");
        ASSERT_TRUE(waitForRoute("/card-order-hub"));
    }
    void TearDown() override
    {
        // What a test left in the program's journal goes with it.
        for (const CardJournal::Entry& e : CardJournal::shared()->load()) CardJournal::shared()->remove(e.id);
        // The port and the cloud address are kept outside the fixture, so both are put back for
        // the tests that follow.
        PaxApi::setPortForTesting(0);
        HomeTest::TearDown();
        cloud::setBaseUrlOverride(cloud::Host::BackOffice, std::nullopt);
    }

    // Goes from the hub to the gift card page, whose number dialog carries the history button. It
    // returns the page once it holds as many orders as the server and the table has rows, or null
    // at the first step that fails. As a row is required, an empty orders array ends in null.
    CardOrderGiftCardHistoryPage* openHistory()
    {
        if (!click("CardOrderHubButton_giftCard") || !waitForRoute("/card-order-gift-card")) return nullptr;
        if (!answer("NumberInputDialog", "GiftCardOrderHistoryButton")) return nullptr;
        auto* page = waitFor<CardOrderGiftCardHistoryPage>("CardOrderGiftCardHistoryPage");
        if (!page || !testutil::waitUntil(
                         [&] { return page->orders().size() == orders.size() && table() && table()->rowCount() > 0; }))
            return nullptr;
        return page;
    }
    // Taps the row and answers the preview with `choice`.
    bool choose(int row, OrderPreviewDialogSelection choice)
    {
        auto* rows = waitFor<ReportTable>(QStringLiteral("GiftCardOrderTable"));
        // A row past the end gives false, so the calling test stops there instead of tapping
        // outside the table.
        if (!rows || row >= rows->rowCount()) return false;
        cardordertest::tapCell(rows, row, 0);
        return answerWith<CardOrderPreviewDialog>("CardOrderPreviewDialog", choice);
    }
    ReportTable* table() const { return find<ReportTable>(QStringLiteral("GiftCardOrderTable")); }
    // Reads the alerts that are open now; one that has already closed is no longer found.
    QStringList alerts(const QString& name) const
    {
        QStringList out;
        for (Overlay* o : window->overlays().overlays())
            if (auto* a = qobject_cast<StatusAlert*>(o); a && a->objectName() == name) out << a->message();
        return out;
    }
    // The whole message has to match. Tests that go through the terminal pass a longer limit than
    // the default.
    bool alertShown(const QString& name, const QString& message, int timeoutMs = 5000) const
    {
        return testutil::waitUntil([&] { return alerts(name).contains(message); }, timeoutMs);
    }
    // The alert of a card the terminal refused.
    QString refusal() const
    {
        // Compares the beginning alone, because the text goes on with what had already been given
        // back. The full message is returned so a test can look at that part; an empty one means
        // no such alert is open.
        for (const QString& m : alerts("FailedAlert"))
            if (m.startsWith("Void failed 1111, please contact KORVESSA")) return m;
        return {};
    }
    // Works by prefix, so "POST /api/cardorder/void" also finds the call with its void_by and
    // void_reason query.
    int count(const QString& prefix) const
    {
        return int(std::count_if(calls.begin(), calls.end(), [&](const QString& c) { return c.startsWith(prefix); }));
    }

    FakeCloud cloudServer;
    FakePaxTerminal terminal;
    QJsonArray orders;
    // Empty unless a test fills it; a void then has no card payment to reverse and goes on to the
    // card order.
    QJsonArray cardTransactions;
    QJsonArray adjustBody;
    bool adjustAccepted = true;
    bool orderVoidHangs = false;
    FakeOrderServer::Answer tipAnswer = FakeOrderServer::Answer::json(200, asText(cardTransaction("ref-1", "1111")));
    FakeOrderServer::Answer voidAnswer = FakeOrderServer::Answer::json(200, asText(cardTransaction("ref-1", "1111")));
    QStringList calls;
    QStringList cloudCalls;
};

TEST_F(GiftCardHistoryTest, TheDaysOrdersAreListedNewestFirst)
{
    ASSERT_NE(openHistory(), nullptr);
    EXPECT_EQ(count("GET /api/cardorder/gift-card/orders"), 1);
    auto cell = [&](int row, int column) { return table()->cellText(row, column); };
    EXPECT_EQ(cell(0, 1), "Bo");
    EXPECT_EQ(cell(1, 1), "Anne");
    EXPECT_EQ(cell(0, 3), "601234567890, 7777");
    EXPECT_EQ(cell(0, 5), "$25.00");
    // 1800 seconds is the half hour by which co-2 lies back. The English locale keeps AM and PM
    // the same on any machine.
    EXPECT_EQ(cell(0, 0), QLocale(QLocale::English).toString(testStarted().addSecs(-1800), "h:mm AP"));
    screenshot("counter_card_order_gift_card_history");
}

// Hands the page orders one hour to either side of the limit, since the two in the list are both
// recent. At 23 hours it asks for a reason, at 25 it shows the alert and asks nothing.
TEST_F(GiftCardHistoryTest, OnlyOrdersOfTheLast24HoursCanBeVoided)
{
    const struct {
        double hours;
        bool voidable;
    } cases[] = {{23, true}, {25, false}};
    auto* page = openHistory();
    ASSERT_NE(page, nullptr);
    for (const auto& c : cases) {
        const CardOrder order = CardOrder::fromJson(
            Json::parse(asText(giftOrder("co-9", hoursAgo(c.hours), "Anne", {payment("cash", 25)})).toStdString()));
        auto voiding = page->handleVoid(order);
        if (c.voidable) {
            ASSERT_NE(waitForOverlay("DeleteReasonView"), nullptr) << c.hours;
            // An empty reason gives up the void, so the task can end without touching the cloud.
            ASSERT_TRUE(answerWith<DeleteReasonView>("DeleteReasonView", QString()));
        } else {
            EXPECT_TRUE(alertShown("InfoAlert", "Only orders of the last 24 hours can be voided")) << c.hours;
        }
        // Waited for in both cases, so that one void has ended before the next begins.
        ASSERT_TRUE(testutil::waitUntil([&] { return voiding.isReady(); }));
    }
    EXPECT_TRUE(cloudCalls.filter("adjust-multi").isEmpty()) << "no reason, no void";
}

// The decline comes after the gift cards were voided in the cloud, so the alert has to name both.
// The void then stops: the second card is not sent, nothing is recorded, and the card order is
// neither locked nor voided.
TEST_F(GiftCardHistoryTest, ARefusedCardReversalNamesTheCardAndKeepsTheOrder)
{
    cardTransactions = QJsonArray{cardTransaction("ref-1", "1111"), cardTransaction("ref-2", "2222")};
    terminal.script.append({200, FakePaxTerminal::answerFrame({"0", "T01", "1.28", "100023", "DECLINE"})});
    ASSERT_NE(openHistory(), nullptr);
    ASSERT_TRUE(choose(1, OrderPreviewDialogSelection::VOID));
    ASSERT_TRUE(answerWith<DeleteReasonView>("DeleteReasonView", QStringLiteral("Mistake")));
    // Said with what went back already: the gift cards, voided in the cloud.
    ASSERT_TRUE(testutil::waitUntil([&] { return !refusal().isEmpty(); }, 10000)) << calls.join(" | ").toStdString();
    EXPECT_TRUE(refusal().contains("gift cards: $30.00 voided")) << refusal().toStdString();
    // The first load came from openHistory, the second follows the failed void: the list is read
    // again on failure too.
    ASSERT_TRUE(testutil::waitUntil([&] { return count("GET /api/cardorder/gift-card/orders") == 2; }));
    // The cards' value came off in the cloud, one void line per card.
    ASSERT_EQ(adjustBody.size(), 2);
    // The first line carries type 5, the one the history rows show as an expense, and issueBy 1,
    // the staff id Anne was given in SetUp. The 5.0 of the second line is the value of the order's
    // second card.
    EXPECT_EQ(adjustBody[0].toObject()["tranType"].toInt(), 5);
    EXPECT_EQ(adjustBody[0].toObject()["issueBy"].toInt(), 1);
    EXPECT_EQ(adjustBody[1].toObject()["amt"].toDouble(), 5.0);
    EXPECT_EQ(terminal.frames.size(), 1) << "the second card is not tried";
    EXPECT_EQ(count("POST /v2/creditcard/void"), 0);
    EXPECT_EQ(count("GET /api/cardorder/lock/"), 0);
    EXPECT_EQ(count("POST /api/cardorder/void"), 0);
}

// The terminal voided the card but the order server refused its record (an error body, once read
// as a record): said with the card, kept for its record, and the card order stays.
TEST_F(GiftCardHistoryTest, ACardVoidTheServerDidNotRecordIsSaidAndKeptAndTheOrderStays)
{
    cardTransactions = QJsonArray{cardTransaction("ref-1", "1111")};
    // The terminal has no scripted answer here and approves the void; the error comes from the
    // order server when it is asked to record it.
    voidAnswer = FakeOrderServer::Answer::json(400, R"({"message":"Transaction not found"})");
    ASSERT_NE(openHistory(), nullptr);
    ASSERT_TRUE(choose(1, OrderPreviewDialogSelection::VOID));
    ASSERT_TRUE(answerWith<DeleteReasonView>("DeleteReasonView", QStringLiteral("Mistake")));
    ASSERT_TRUE(testutil::waitUntil([&] { return count("GET /api/cardorder/gift-card/orders") == 2; }, 10000))
        << calls.join(" | ").toStdString();
    const QStringList failed = alerts("FailedAlert");
    // Looks for the card number and the word "record" in any of the failure alerts, so the rest of
    // the wording may change.
    EXPECT_TRUE(std::any_of(failed.begin(), failed.end(), [](const QString& m) {
        return m.contains("1111") && m.contains("record");
    })) << failed.join(" | ").toStdString();
    EXPECT_TRUE(alerts("SuccessfulAlert").isEmpty()) << "never a success";
    EXPECT_EQ(terminal.frames.size(), 1);
    EXPECT_EQ(count("POST /api/cardorder/void"), 0);
    // The kept entry stands for a void the terminal has done and the order server has not yet
    // recorded.
    EXPECT_EQ(CardJournal::shared()->reversalsOf(CardJournal::Kind::Voided).size(), 1);
    // What this test kept is the program's journal: recorded now, so no later test meets it.
    voidAnswer = FakeOrderServer::Answer::json(200, asText(cardTransaction("ref-1", "1111")));
    // Sends the kept record once more, now to a server that accepts it. The result is optional, so
    // it is tested before done() is called on it.
    const std::optional<Reversal::Outcome> again = testutil::runTask(Reversal().recordAgain());
    ASSERT_TRUE(again && again->done());
}

// Void pressed again after the terminal refused the card: the card and the order are voided, and
// the gift cards, voided in the cloud on the first press, are not voided again.
TEST_F(GiftCardHistoryTest, VoidPressedAgainAfterARefusedCardVoidsTheGiftCardsOnce)
{
    cardTransactions = QJsonArray{cardTransaction("ref-1", "1111")};
    // The scripted decline is used up by the first press; the second press finds the script empty
    // and is approved.
    terminal.script.append({200, FakePaxTerminal::answerFrame({"0", "T01", "1.28", "100023", "DECLINE"})});
    ASSERT_NE(openHistory(), nullptr);
    ASSERT_TRUE(choose(1, OrderPreviewDialogSelection::VOID));
    ASSERT_TRUE(answerWith<DeleteReasonView>("DeleteReasonView", QStringLiteral("Mistake")));
    ASSERT_TRUE(testutil::waitUntil([&] { return !refusal().isEmpty(); }, 10000)) << calls.join(" | ").toStdString();
    ASSERT_TRUE(testutil::waitUntil([&] { return count("GET /api/cardorder/gift-card/orders") == 2; }));
    EXPECT_EQ(cloudCalls.filter("adjust-multi").size(), 1);
    // This entry tells that the gift cards are already done. The second press must leave the
    // number of cloud adjustments at one.
    EXPECT_EQ(CardJournal::shared()->reversalsOf(CardJournal::Kind::GiftCardVoided).size(), 1);
    // Clears away the alerts of the first press before the order is chosen again.
    for (Overlay* o : window->overlays().overlays())
        if (auto* a = qobject_cast<StatusAlert*>(o)) a->finish();

    ASSERT_TRUE(choose(1, OrderPreviewDialogSelection::VOID));
    ASSERT_TRUE(answerWith<DeleteReasonView>("DeleteReasonView", QStringLiteral("Mistake")));
    ASSERT_TRUE(alertShown("SuccessfulAlert", "Void succeeded 1111", 10000)) << calls.join(" | ").toStdString();
    ASSERT_TRUE(testutil::waitUntil([&] { return count("POST /api/cardorder/void") == 1; }))
        << calls.join(" | ").toStdString();
    EXPECT_EQ(cloudCalls.filter("adjust-multi").size(), 1) << "the gift cards are voided once";
    // One frame for the declined try and one for the approved try.
    EXPECT_EQ(terminal.frames.size(), 2);
    // With the whole void through, the remembered steps are dropped. It is waited for because this
    // can happen after the void call has been logged.
    ASSERT_TRUE(testutil::waitUntil([&] { return CardJournal::shared()->load().isEmpty(); }));
}

// The page goes while the card order's own void is out: its lock is still given back.
TEST_F(GiftCardHistoryTest, ThePageGoingWhileTheOrderIsVoidedStillReleasesIt)
{
    orderVoidHangs = true;
    ASSERT_NE(openHistory(), nullptr);
    ASSERT_TRUE(choose(1, OrderPreviewDialogSelection::VOID));
    ASSERT_TRUE(answerWith<DeleteReasonView>("DeleteReasonView", QStringLiteral("Mistake")));
    // Once this call is out the order is locked and the answer still pending, which is the moment
    // the page has to go.
    ASSERT_TRUE(testutil::waitUntil([&] { return count("POST /api/cardorder/void") == 1; }, 10000))
        << calls.join(" | ").toStdString();
    // Unlocks may have gone out on the way to the page, so the test looks for one more than
    // before.
    const int before = count("POST /api/cardorder/unlock");
    window->router().replaceAll(QStringLiteral("/"));
    // Qt deletes objects given to deleteLater when it handles their deferred delete events.
    // Sending those events here makes the page go at once, while the void is still waiting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(testutil::waitUntil([&] { return count("POST /api/cardorder/unlock") == before + 1; }, 10000))
        << calls.join(" | ").toStdString();
}

// The cloud is the first step, so its refusal leaves everything as it was: the order's card
// transactions are not even fetched, the terminal gets no frame and the card order is not voided.
TEST_F(GiftCardHistoryTest, ACloudRefusalStopsTheVoidBeforeAnyCard)
{
    adjustAccepted = false;
    cardTransactions = QJsonArray{cardTransaction("ref-1", "1111")};
    ASSERT_NE(openHistory(), nullptr);
    ASSERT_TRUE(choose(1, OrderPreviewDialogSelection::VOID));
    ASSERT_TRUE(answerWith<DeleteReasonView>("DeleteReasonView", QStringLiteral("Mistake")));
    ASSERT_TRUE(alertShown("FailedAlert", "The gift cards could not be voided. Nothing was changed."));
    EXPECT_EQ(count("GET /api/creditcard/transactions/card-order/"), 0);
    EXPECT_TRUE(terminal.frames.isEmpty());
    EXPECT_EQ(count("POST /api/cardorder/void"), 0);
}

TEST_F(GiftCardHistoryTest, AVoidReversesEveryCardThenVoidsTheOrder)
{
    cardTransactions = QJsonArray{cardTransaction("ref-1", "1111")};
    ASSERT_NE(openHistory(), nullptr);
    ASSERT_TRUE(choose(1, OrderPreviewDialogSelection::VOID));
    ASSERT_TRUE(answerWith<DeleteReasonView>("DeleteReasonView", QStringLiteral("Mistake")));
    ASSERT_TRUE(alertShown("SuccessfulAlert", "Void succeeded 1111", 10000)) << calls.join(" | ").toStdString();
    ASSERT_TRUE(testutil::waitUntil([&] { return count("GET /api/cardorder/gift-card/orders") == 2; }));
    // Cuts the log at the record of the card void, so what was sent before it does not matter.
    // From there the order is fixed: lock, void, a read of the card order, unlock, and the list
    // loaded again. The query of that last load is copied from the call itself, so its path alone
    // is checked.
    const QStringList after = calls.mid(calls.indexOf("POST /v2/creditcard/void"));
    EXPECT_EQ(after, (QStringList{"POST /v2/creditcard/void", "GET /api/cardorder/lock/co-1",
                                  "POST /api/cardorder/void?void_by=Anne&void_reason=Mistake", "GET /api/cardorder",
                                  "POST /api/cardorder/unlock",
                                  "GET /api/cardorder/gift-card/orders" + calls.last().section("orders", 1)}))
        << calls.join(" | ").toStdString();
    EXPECT_EQ(terminal.frames.size(), 1);
}

// Without a reference the tip is cash: the order is locked, changed and unlocked. With one it goes
// to the card transaction in a single call and without a lock. In the last case the server fails,
// so no success is shown, yet the list is still loaded again.
TEST_F(GiftCardHistoryTest, TipsGoInCashOrOnTheChosenCard)
{
    const struct {
        std::optional<QString> reference;
        QStringList sent;
        FakeOrderServer::Answer answer;
        bool updated;
    } cases[] = {
        {std::nullopt,
         {"GET /api/cardorder/lock/co-1", "POST /api/cardorder/adjust/cash-tips?tips=3.5",
          "POST /api/cardorder/unlock"},
         FakeOrderServer::Answer::empty(200),
         true},
        {QStringLiteral("ref-1"),
         {"POST /v2/creditcard/tip/adjust"},
         FakeOrderServer::Answer::json(200, asText(cardTransaction("ref-1", "1111"))),
         true},
        {QStringLiteral("ref-1"), {"POST /v2/creditcard/tip/adjust"}, FakeOrderServer::Answer::empty(500), false},
    };
    ASSERT_NE(openHistory(), nullptr);
    for (const auto& c : cases) {
        // Has no effect on the cash case, which does not call that path.
        tipAnswer = c.answer;
        // Emptied in each round, so the expected calls start at index 0 and the single list load
        // waited for below belongs to this round.
        calls.clear();
        ASSERT_TRUE(choose(1, OrderPreviewDialogSelection::TIP_ADJUST));
        ASSERT_TRUE(answerWith<TipAdjustDialog>("TipAdjustDialog", TipAdjustDialogResult{3.5, 0, c.reference}));
        ASSERT_TRUE(testutil::waitUntil([&] { return count("GET /api/cardorder/gift-card/orders") == 1; }))
            << calls.join(" | ").toStdString();
        // Takes as many calls as the case expects, which leaves the list load at the end out of
        // the comparison.
        EXPECT_EQ(calls.mid(0, c.sent.size()), c.sent) << calls.join(" | ").toStdString();
        EXPECT_EQ(alerts("SuccessfulAlert").contains("Tips updated"), c.updated) << c.sent.join(" ").toStdString();
        // Closed and waited out, because a "Tips updated" left from the second case would still be
        // found in the third, where there must be none.
        for (Overlay* o : window->overlays().overlays())
            if (auto* a = qobject_cast<StatusAlert*>(o)) a->finish();
        ASSERT_TRUE(testutil::waitUntil([&] { return alerts("SuccessfulAlert").isEmpty(); }));
    }
}

TEST_F(GiftCardHistoryTest, AKnownCardLineShowsItsCloudHistory)
{
    ASSERT_TRUE(click("CardOrderHubButton_giftCard"));
    ASSERT_TRUE(waitForRoute("/card-order-gift-card"));
    auto* popup = qobject_cast<NumberInputPopup*>(waitForOverlay("NumberInputDialog"));
    ASSERT_NE(popup, nullptr);
    // The sale keeps what the order server sends back for the first card: a known one.
    QJsonObject line{{"id", "d-1"},           {"cardNumber", "601234567890"}, {"displayedCardNumber", "****7890"},
                     {"subtotalAmount", 0.0}, {"totalAmount", 0.0},           {"cardBalance", 10.0},
                     {"isNewCard", false}};
    // The first order is also the answer to creating a card order and to adding a gift card, so it
    // has to be in place before the number is entered.
    orders = QJsonArray{QJsonObject{{"id", "co-9"}, {"cardOrderType", "gift card"}, {"detailsList", QJsonArray{line}}}};
    QTest::keyClicks(popup, "601234567890");
    QTest::keyClick(popup, Qt::Key_Return);
    // Closing the amount dialog still adds the first card.
    auto* amount = waitForOverlay("AmountKeypadDialog");
    ASSERT_NE(amount, nullptr);
    amount->finish();
    ASSERT_TRUE(click("GiftCardHistory"));
    auto* dialog = waitForOverlay("GiftCardHistoryDialog");
    ASSERT_NE(dialog, nullptr) << cloudCalls.join(" | ").toStdString();
    // The title shows the displayedCardNumber of the line, not the full number.
    EXPECT_EQ(dialog->findChild<QLabel*>("GiftCardHistoryDialogTitle")->text(), "Gift Card History ****7890");
    EXPECT_EQ(dialog->findChild<QLabel*>("GiftCardHistoryBalance")->text(), "Current Balance: $10.00");
    // The name holds row and column, both counted from 0, so row 1 is the later of the two cloud
    // entries. Column 1 is the branch and column 3 the expense.
    EXPECT_EQ(dialog->findChild<QLabel*>("GiftCardHistoryCell_1_1")->text(), "Downtown");
    EXPECT_EQ(dialog->findChild<QLabel*>("GiftCardHistoryCell_1_3")->text(), "$2.50");
    screenshot("counter_card_order_gift_card_card_history");
    ASSERT_TRUE(answer("GiftCardHistoryDialog", "GiftCardHistoryDialogCloseButton"));
}

// Row 0 is Bo's order while Anne is signed in, so the void right alone is not enough. The order
// has no card transactions, so nothing goes to the terminal before the lock.
TEST_F(GiftCardHistoryTest, AnotherStaffMembersOrderIsVoidedWithFullAccess)
{
    ASSERT_NE(openHistory(), nullptr);
    ASSERT_TRUE(choose(0, OrderPreviewDialogSelection::VOID));
    // Full order access lets the signed-in member through without a passcode.
    ASSERT_TRUE(answerWith<DeleteReasonView>("DeleteReasonView", QStringLiteral("Mistake")));
    ASSERT_TRUE(testutil::waitUntil([&] { return count("POST /api/cardorder/void") == 1; }))
        << calls.join(" | ").toStdString();
    // Checked on the lock because its path names the order; the query of the void call gives the
    // person and the reason.
    EXPECT_TRUE(calls.contains("GET /api/cardorder/lock/co-2"));
}
