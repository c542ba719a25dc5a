/*
 * Proves that a terminal in demo mode opens no connection, by pointing it at servers that would
 * answer. The fixture turns demo mode on and sets the gate's counters to zero; each test then
 * makes calls and compares the refusals with what the servers heard. API calls, a bare client,
 * single exchanges, picture downloads and printers are all tried. Two tests switch demo mode off
 * at the end and repeat a call, which shows that the gate, and not a broken set-up, held the
 * traffic back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>

#include "http_test_fixture.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/data_api/data_api.h"
#include "services/http/api_service/floor_plan_api/floor_plan_api.h"
#include "services/http/api_service/log_api/log_api.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/http/api_service/order_payment_api/order_payment_api.h"
#include "services/http/api_service/party_api/party_api.h"
#include "services/http/client/network_guard.h"
#include "services/http/client/single_https_get.h"
#include "support/fake_printer.h"
#include "support/test_util.h"
#include "tillprint/network_printer/network_printer.h"
#include "tillprint/network_printer/tcp_transport.h"
#include "utils/image_cache_manager.h"
#include "utils/translator.h"

#include <QTemporaryDir>

using namespace httptest;

namespace {

constexpr auto kRefusal = "Not available in demo mode";

// A demo terminal pointed at a live server: whatever the program asks, the server hears nothing.
class DemoGuardTest : public OrderServerTest {
protected:
    void SetUp() override
    {
        OrderServerTest::SetUp();
        env->setBool("isDemoMode", true);
        server.setFallback(FakeOrderServer::Answer::json(200, "{}"));
        // The counters live outside the fixture and would otherwise carry over from an earlier
        // test.
        networkguard::resetCounts();
    }
};

// The call is stored as a function, so its request starts inside the loop, where the counter can
// be compared for that case alone.
struct RefusedCase {
    const char* family;
    std::function<QCoro::Task<>()> call;
};

TEST_F(DemoGuardTest, EveryRequestFamilyIsRefusedBeforeItLeaves)
{
    const quint16 port = server.port();
    const QList<RefusedCase> cases{
        {"order", [] { return ignoreResult(OrderApi().getOrder()); }},
        {"order create", [] { return ignoreResult(OrderApi().createOrder({})); }},
        {"payment", [] { return ignoreResult(OrderPaymentApi().cash(17.31)); }},
        {"party", [] { return ignoreResult(PartyApi().getPartiesByName("T1")); }},
        {"floor plan", [] { return ignoreResult(ApiService().floorPlan().getDineinPlanById("section-main")); }},
        {"data", [] { return ignoreResult(DataApi().dataInvalidate()); }},
        {"server log", [] { return ignoreResult(ApiService().log().error("line")); }},
        {"any address",
         [port] {
             HttpClient client;
             return ignoreResult(client.send(HttpRequest::get(QStringLiteral("http://127.0.0.1:%1/x").arg(port))));
         }},
        {"single exchange",
         [port] {
             return ignoreResult(SingleHttpsGet::send(QStringLiteral("127.0.0.1"), port, "/?x", nullptr, 2000));
         }},
    };
    quint64 refused = 0;
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.family);
        auto out = attempt(c.call());
        EXPECT_TRUE(out.finished);
        // The expected total grows by one per case, so after the third case both stand at 3. A
        // call that asked twice, or slipped past the gate, would break the match here.
        EXPECT_EQ(networkguard::refusals(), ++refused) << "each asks the gate once and is refused";
    }
    EXPECT_TRUE(server.requests().isEmpty());

    // The same server answers once the terminal is out of demo mode: nothing above was lost on
    // the way, it never left.
    env->setBool("isDemoMode", false);
    auto control = attempt(OrderApi().getOrder());
    EXPECT_FALSE(control.failed());
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(DemoGuardTest, TheCallerFailsWithOneTranslatedMessageAndNoStatus)
{
    auto out = attempt(OrderApi().createOrder({}));
    ASSERT_TRUE(out.error.has_value());
    // Refused marks a request stopped on this side, so there is no server status to report and it
    // stays 0.
    EXPECT_EQ(out.error->kind(), HttpError::Kind::Refused);
    EXPECT_EQ(out.error->status(), 0);
    EXPECT_EQ(out.error->message(), kRefusal);
    EXPECT_EQ(ui->alertTexts(), QStringList{kRefusal}) << "the interceptor tells the user once";
    EXPECT_TRUE(logUploads().isEmpty()) << "nothing failed on a server, so nothing is uploaded";

    Translator::setLanguage(QStringLiteral("zh-Hans"));
    auto chinese = attempt(OrderApi().getOrder());
    // The language is put back before the assertion, because a failing ASSERT leaves the test at
    // once and would keep Chinese for the tests that follow.
    Translator::setLanguage(QStringLiteral("en_US"));
    ASSERT_TRUE(chinese.error.has_value());
    EXPECT_NE(chinese.error->message(), kRefusal) << "said in the interface language";
}

TEST_F(DemoGuardTest, ASingleExchangeEndsNotSentWithTheSameText)
{
    auto out = attempt(SingleHttpsGet::send(QStringLiteral("127.0.0.1"), server.port(), "/?x", nullptr, 2000));
    // A single exchange reports the refusal in its value, where the API calls above raise an
    // HttpError.
    ASSERT_TRUE(out.value.has_value());
    EXPECT_EQ(out.value->outcome, SingleExchange::Outcome::NotSent) << "a card terminal may retry it safely";
    EXPECT_EQ(out.value->error, kRefusal);
    EXPECT_EQ(networkguard::attempts(), 1u);
}

}  // namespace

// Below the order-server client, the pictures and the printers dial for themselves: the same gate
// stops them in demo mode, and lets them through again outside it.
// The print spool sends from worker threads: so does this.
bool sendOffThread(const testutil::FakeEscPosPrinter& printer)
{
    // Host and port are copied into the task, so the worker does not touch the printer object.
    auto sent = std::async(std::launch::async, [host = printer.host(), port = printer.port()] {
        return tillprint::sendBytesOverTcp(host, QByteArray("\x1b@"), port);
    });
    // Polls without blocking, so this thread can go on working while the worker sends, for at most
    // 20 seconds.
    EXPECT_TRUE(testutil::waitUntil([&] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                                    20000));
    return sent.get();
}

TEST_F(DemoGuardTest, PicturesAndPrintersAskTheSameGate)
{
    server.setFallback(FakeOrderServer::Answer::json(200, "\"PNG\""));
    QTemporaryDir dir;
    ImageCacheManager::Config config;
    config.cacheKey = QStringLiteral("demoGuard");
    config.directory = dir.path();
    ImageCacheManager cache(config);
    const QString picture = QStringLiteral("http://127.0.0.1:%1/logo.png").arg(server.port());
    testutil::FakeEscPosPrinter printer;
    ASSERT_TRUE(printer.isListening());
    tillprint::NetworkPrinter drawer;

    // A refused picture gives an empty text, and the <timeout> fallback keeps a task that never
    // finished from passing as one.
    EXPECT_EQ(testutil::runTask(cache.getSingleFile(picture)).value_or(QStringLiteral("<timeout>")), QString());
    EXPECT_FALSE(sendOffThread(printer));
    // The drawer connection has no result of its own for a refusal and reports it as a timeout.
    EXPECT_EQ(testutil::runTask(drawer.connect(printer.host(), printer.port(), 2000)),
              tillprint::PosPrintResult::timeout());
    // One each for the picture, the bytes sent off the thread and the drawer connection.
    EXPECT_EQ(networkguard::refusals(), 3u) << "one refusal each";
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(printer.acceptedCount(), 0);

    env->setBool("isDemoMode", false);
    // Here an unfinished task falls back to an empty text and so fails the check.
    EXPECT_FALSE(testutil::runTask(cache.getSingleFile(picture)).value_or(QString()).isEmpty());
    EXPECT_TRUE(sendOffThread(printer));
    EXPECT_EQ(testutil::runTask(drawer.connect(printer.host(), printer.port(), 2000)),
              tillprint::PosPrintResult::success());
    // Only the picture is fetched from this server; the printer traffic goes to the fake printer.
    EXPECT_EQ(server.requests().size(), 1);
}
