/*
 * Checks what the kiosk does when a guest stops touching it. SetUp opens the window and holds
 * order o-1; a test then pushes a page, sends a touch to start the countdown, moves the manual
 * clock by kIdleMs to bring up the presence question and by kAnswerMs to let it lapse. The reset
 * that follows returns to /home, and whether it voids or unlocks the order depends on the page and
 * on what the server reports. Further tests cover a reload event and a card approval the order
 * server has not recorded.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QRegularExpression>
#include <QUrlQuery>

#include "kiosk_fixture.h"
#include "route_config/portrait_kiosk_config/portrait_kiosk_router.h"
#include "services/events/event_frame.h"
#include "services/flows/card_journal.h"
#include "services/flows/card_sale.h"
#include "support/event_frame_encoder.h"
#include "ui/general/portrait_kiosk/pages/home_page/kiosk_home_page.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_dialogs.h"

using namespace kiosktest;

namespace {

class IdleReset : public KioskTest {
protected:
    void SetUp() override
    {
        // The base sets up the clock, log and config that openKiosk relies on; the order is held
        // last because holdOrder needs the open window.
        KioskTest::SetUp();
        openKiosk();
        holdOrder(QStringLiteral("o-1"));
    }
    // Pushes `path` and expects it at once, without waiting. /signature is pushed as a route
    // object that carries an argument, and /home is where the kiosk already stands.
    void openPath(const QString& path)
    {
        recordLog();
        if (path == QLatin1String("/signature"))
            ASSERT_TRUE(window->router().push(KioskSignatureRoute(0)));
        else if (path != QLatin1String("/home"))
            ASSERT_TRUE(window->router().push(path));
        ASSERT_EQ(currentPath(), path);
    }
    // The idle minute runs out: the presence question is on top, or not.
    bool idleMinutePasses()
    {
        advance(PortraitKiosk::kIdleMs);
        return currentPortraitKioskExclusiveDialog() &&
               currentPortraitKioskExclusiveDialog()->objectName() == QLatin1String("KioskPresenceDialog");
    }
    // The guest left: the language was the second one before.
    void secondLanguage()
    {
        Translator::setLanguage(QStringLiteral("zh-Hant"));
        window->container().notifier(languageCodeProvider)->setLanguageCode(2);
    }
    bool resetDone()
    {
        return testutil::waitUntil([&] { return currentPath() == QLatin1String("/home"); });
    }
};

// What the order server reports for the held order when the kiosk looks it up.
enum class Server { Open, OpenWithPayment, Paid, Missing };

// One page and one server answer, with what the reset must do. `voids` stands for exactly one void
// or none, `unlocks` for at least one unlock or none.
struct IdleRow {
    const char* name;
    const char* path;
    Server server;
    bool voids;
    bool unlocks;
    const char* logLine;  // "" when only the inactivity line is written
};

class IdleTable : public IdleReset, public ::testing::WithParamInterface<IdleRow> {};

TEST_P(IdleTable, SettlesTheOrderAndStartsOverInEnglish)
{
    const IdleRow row = GetParam();
    switch (row.server) {
        case Server::Open:
            route("GET /api/order/o-1", json(orderJson("o-1")));
            break;
        // Still open by status, but part of it is paid, so it counts as not voidable: the table
        // expects an unlock and no void.
        case Server::OpenWithPayment:
            route("GET /api/order/o-1",
                  json(orderJson(
                      "o-1", "open",
                      {{"paymentList", QJsonArray{QJsonObject{{"paymentType", "credit"}, {"paidAmount", 5}}}}})));
            break;
        case Server::Paid:
            route("GET /api/order/o-1", json(orderJson("o-1", "paid")));
            break;
        case Server::Missing:
            route("GET /api/order/o-1", Answer::json(404, "{}"));
            break;
    }
    openPath(QString::fromLatin1(row.path));
    secondLanguage();
    // Starts the countdown; pushing a page does not do so by itself, as
    // NoCountdownBeforeTheFirstTouch shows.
    touch();
    ASSERT_TRUE(idleMinutePasses());
    screenshot(QStringLiteral("kiosk_presence_dialog"));
    advance(PortraitKiosk::kAnswerMs);
    ASSERT_TRUE(resetDone());

    EXPECT_EQ(window->router().stackNames(), QStringList{"KioskHomeRoute"});
    EXPECT_EQ(Translator::language(), "en_US");
    EXPECT_EQ(languageIndex(), 1);
    EXPECT_EQ(LocalStorage::currentLanguage(), 1);  // the preference was not written
    EXPECT_TRUE(infoLog.contains(QStringLiteral("inactivity at: ") + row.path)) << infoLog.join('|').toStdString();
    const auto voids = requestsOf("POST /api/order/void");
    // ASSERT ends the test on a wrong count, so voids[0] below exists whenever a void is expected.
    ASSERT_EQ(voids.size(), row.voids ? 1 : 0);
    if (row.voids) {
        EXPECT_EQ(queryValue(voids[0], "order_id"), "o-1");
        EXPECT_EQ(queryValue(voids[0], "void_reason"), "Customer left");
    }
    EXPECT_EQ(requestsTo("GET /api/order/unlock") > 0, row.unlocks);
    // A void releases the lock itself: the order, the void and one unlock, nothing more.
    if (row.voids) {
        EXPECT_EQ(requestsTo("GET /api/order/unlock"), 1);
    }
    // An empty logLine has the terminator as its first character, so those rows skip the check.
    if (*row.logLine) EXPECT_TRUE(infoLog.contains(QString::fromUtf8(row.logLine))) << infoLog.join('\n').toStdString();
    // No countdown until the next touch.
    EXPECT_FALSE(kiosk()->idleTimerRunning());
    EXPECT_EQ(clock->activeCount(PortraitKiosk::kIdleTimer), 0);
}

// The page decides first and the server's answer second: with the same open order, /menu voids,
// /cash-complete just unlocks and /stay-togo does neither. On /view-order, /payment and /tips the
// answer holds the void back, yet the lock is still released and a log line says why.
INSTANTIATE_TEST_SUITE_P(
    Kiosk, IdleTable,
    ::testing::Values(IdleRow{"MenuOpen", "/menu", Server::Open, true, true, ""},
                      IdleRow{"OptionsOpen", "/options", Server::Open, true, true, ""},
                      IdleRow{"ViewOrderPaid", "/view-order", Server::Paid, false, true,
                              "Can not void not open order, oderId: o-1"},
                      IdleRow{"PaymentOpenButPaidPart", "/payment", Server::OpenWithPayment, false, true,
                              "Can not void not open order, oderId: o-1"},
                      IdleRow{"TipsLookupFails", "/tips", Server::Missing, false, true,
                              "Can not find order on inactivity, orderId: o-1"},
                      IdleRow{"TrackingNumberOpen", "/tracking-number", Server::Open, true, true, ""},
                      // A finished order keeps nothing locked on this terminal ("/order-complete"
                      // starts over by itself before the kiosk would ask).
                      IdleRow{"CashCompleteReleases", "/cash-complete", Server::Open, false, true, ""},
                      IdleRow{"ReceiptReleases", "/receipt", Server::Open, false, true, ""},
                      IdleRow{"StayTogoResetOnly", "/stay-togo", Server::Open, false, false, ""},
                      // Without an approval waiting there is nothing to record.
                      IdleRow{"SignatureWithNothingToRecord", "/signature", Server::Open, false, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IdleReset, ExemptPagesNeverAsk)
{
    // A guest paying by phone on the QR page is never asked either.
    for (const QString path : {"/home", "/login", "/cc-payment", "/qrcodePay"}) {
        openPath(path);
        touch();
        EXPECT_FALSE(idleMinutePasses()) << path.toStdString();
        // The countdown is not started again by itself.
        EXPECT_EQ(clock->activeCount(PortraitKiosk::kIdleTimer), 0) << path.toStdString();
        // Lets the answer time pass as well, so a reset that came without a visible question would
        // show up here.
        advance(PortraitKiosk::kAnswerMs);
        EXPECT_EQ(currentPath(), path);
        if (path != QLatin1String("/home")) window->router().replaceAll(QStringLiteral("/home"));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    }
    // Joining first makes this a search for part of a line, whatever path follows it.
    EXPECT_FALSE(infoLog.join('\n').contains("inactivity at"));
}

TEST_F(IdleReset, NoCountdownBeforeTheFirstTouch)
{
    openPath(QStringLiteral("/menu"));
    // Opening the window, holding an order and pushing a page do not count as touches, so a whole
    // idle period passes without a question.
    EXPECT_FALSE(idleMinutePasses());
    EXPECT_FALSE(kiosk()->idleTimerRunning());
}

TEST_F(IdleReset, YesAtSecondNineKeepsThePageAndCountsAgain)
{
    route("GET /api/order/o-1", json(orderJson("o-1")));
    openPath(QStringLiteral("/menu"));
    touch();
    ASSERT_TRUE(idleMinutePasses());
    auto* dialog = waitFor<QWidget>(QStringLiteral("KioskPresenceDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(waitFor<QLabel>(QStringLiteral("KioskPresenceDialogMessage"))->text(), "Are you still there?");
    // Late but still inside the answer time, so Yes has to stop a timer that is close to firing.
    advance(9000);
    ASSERT_TRUE(click(QStringLiteral("KioskPresenceDialogYes")));
    settle();
    EXPECT_EQ(currentPortraitKioskExclusiveDialog(), nullptr);
    EXPECT_EQ(clock->activeCount(PortraitKiosk::kAnswerTimer), 0);
    // Yes starts a full new period rather than resuming the old one.
    EXPECT_EQ(clock->dueIn(PortraitKiosk::kIdleTimer), PortraitKiosk::kIdleMs);
    advance(PortraitKiosk::kAnswerMs);
    EXPECT_EQ(currentPath(), "/menu");
    EXPECT_EQ(requestsTo("POST /api/order/void"), 0);
    // The next minute asks again.
    advance(PortraitKiosk::kIdleMs - PortraitKiosk::kAnswerMs);
    // The two advances since Yes add up to exactly kIdleMs, so the question is due again here.
    EXPECT_NE(currentPortraitKioskExclusiveDialog(), nullptr);
}

TEST_F(IdleReset, TouchesElsewhereDoNotStopTheReset)
{
    route("GET /api/order/o-1", json(orderJson("o-1")));
    openPath(QStringLiteral("/view-order"));
    touch();
    ASSERT_TRUE(idleMinutePasses());
    // Half the wait comes before a stray touch and half after it: had the touch restarted the
    // answer time, the second 5000 would not be enough for the reset.
    advance(5000);
    touch();  // restarts the idle minute, but the question stays
    advance(5000);
    ASSERT_TRUE(resetDone());
    EXPECT_EQ(requestsTo("POST /api/order/void"), 1);
}

TEST_F(IdleReset, TheQuestionIsNotClosedByATapOutside)
{
    openPath(QStringLiteral("/menu"));
    touch();
    ASSERT_TRUE(idleMinutePasses());
    Overlay* top = window->overlays().top();
    ASSERT_NE(top, nullptr);
    EXPECT_FALSE(top->isDismissible());
}

TEST_F(IdleReset, AReloadEventLoadsTheStoreAgainBehindTheSpinner)
{
    // The key has to be in the environment before the frame is decoded, and it is removed at the
    // end so later tests do not inherit it.
    qputenv(eventframe::kKeyEnvironment, eventframetest::testKeyBase64().toLatin1());
    auto* home = page<KioskHomePage>();
    ASSERT_NE(home, nullptr);
    // The first load has to end, or its spinner and request could be taken for the reload's.
    ASSERT_TRUE(testutil::waitUntil([&] { return !home->isLoading(); }));
    const int before = requestsTo("GET /api/data");
    // The delay keeps the reload under way long enough for the wait below to see it loading.
    route("GET /api/data", json(config).after(300));
    UdpEventManager::_decodeMessage(eventframetest::frame(eventframetest::eventRecord("co-1", "POS_RELOAD")));
    EXPECT_TRUE(testutil::waitUntil([&] { return home->isLoading(); }));
    EXPECT_TRUE(testutil::waitUntil([&] { return !home->isLoading(); }));
    EXPECT_EQ(requestsTo("GET /api/data"), before + 1);
    qunsetenv(eventframe::kKeyEnvironment);
}

}  // namespace

// The guest walks away from an approval the order server did not take: printed, staff told,
// never voided, and recorded by the journal's settler once the order server answers, while the
// kiosk runs on.
TEST_F(IdleReset, AnUnrecordedApprovalAtTheResetTellsStaffAndIsRecordedWhileTheKioskRuns)
{
    PaymentResponse approval;
    approval.ecrRefNum = QStringLiteral("ref-idle");
    approval.saleAmount = 10.55;
    approval.totalAmount = 10.55;
    approval.isSuccess = true;
    // Gives the order's sale an approved payment directly, with no card taken in the test; the
    // journal must hold it from here on.
    cardSaleFor(window->container(), QStringLiteral("o-1"))->takeOver(std::nullopt, CardSale::Approval{approval, 0});
    ASSERT_EQ(CardJournal::shared()->load().size(), 1);

    // Shared by the handler and the checks. Card records are refused until staff have been told,
    // which fixes the order of events: notice first, record second.
    bool serverBack = false;
    QJsonArray saved;
    int told = 0;
    QString notice;
    server.setHandler([&](const FakeOrderServer::Request& r) -> std::optional<Answer> {
        if (r.rawPath == "/v2/notification") {
            ++told;
            notice = QString::fromUtf8(r.body) + QString::fromUtf8(r.rawQuery);
            serverBack = true;  // the order server takes records again from now on
            return json(QJsonObject{{"id", "n-1"}});
        }
        if (r.rawPath == "/v2/payment/credit-card") {
            // A refusal adds nothing to `saved`, so a lookup of the order's transactions goes on
            // reporting none until a record is taken.
            if (!serverBack) return Answer::json(500, R"({"message":"unavailable"})");
            saved.append(QJsonObject{{"POSReferenceNumber", "ref-idle"}, {"status", "Approved"}});
            return json(orderJson("o-1", "paid",
                                  {{"paymentList", QJsonArray{QJsonObject{{"paymentType", "credit"},
                                                                          {"posReferenceNumber", "ref-idle"}}}}}));
        }
        if (r.rawPath == "/api/creditcard/transactions/order") return json(saved);
        if (r.rawPath == "/api/order/o-1" || r.rawPath == "/api/order/lock/o-1") return json(orderJson("o-1"));
        if (r.rawPath == "/api/data") return Answer::json(200, configText);
        return std::nullopt;
    });
    openPath(QStringLiteral("/payment"));
    touch();
    ASSERT_TRUE(idleMinutePasses());
    advance(PortraitKiosk::kAnswerMs);
    ASSERT_TRUE(resetDone());
    ASSERT_TRUE(testutil::waitUntil([&] { return told == 1; }, 10000)) << "staff are told";
    EXPECT_TRUE(notice.contains("ref-idle")) << notice.toStdString();
    // The server reports o-1 as open and without payments throughout, so it is the waiting
    // approval that has to hold the void back.
    EXPECT_EQ(requestsTo("POST /api/order/void"), 0);
    // Recorded once, without the next start.
    ASSERT_TRUE(testutil::waitUntil([&] { return CardJournal::shared()->load().isEmpty(); }, 20000));
    // Counted after the journal has emptied: a second accepted record would have made this 2, and
    // a repeated notice would have raised `told`.
    EXPECT_EQ(saved.size(), 1);
    EXPECT_EQ(told, 1);
}
