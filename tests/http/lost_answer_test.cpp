// Order-server requests whose answer never comes whole: a connection closed after the request,
// an answer cut mid-body, a server that stops answering, a server address that is not a host.
#include <gtest/gtest.h>

#include <functional>

#include <QTcpServer>

#include "http_test_fixture.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/data_api/data_api.h"
#include "services/http/api_service/detail_history_api/detail_history_api.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/http/api_service/order_detail_api/order_detail_api.h"
#include "services/http/api_service/order_payment_api/order_payment_api.h"
#include "support/short_time_out.h"

using namespace httptest;
using Answer = FakeOrderServer::Answer;

namespace {

const QByteArray kOrderAnswer = R"({"id":"o1","orderNumber":"17","seatList":[]})";

// Awaits a call and throws its result away, so calls with different result types all fit
// std::function<QCoro::Task<>()>. An exception from the call comes out of co_await and travels on
// to whoever awaits this task, so failures are not lost with the value.
template <class T>
QCoro::Task<> dropValue(QCoro::Task<T> call)
{
    auto running = std::move(call);
    co_await running;
}

// A call that changes the held order, and the path it posts to.
struct Change {
    const char* name;
    // Kept as a function because a QCoro task starts running as soon as it is made. Building the
    // table therefore sends nothing; the request goes out when the test invokes the entry.
    std::function<QCoro::Task<>()> call;
    QByteArray path;
};

// The card-payment record is asked for in its silent form, by the argument true. A test that runs
// all four entries into failure thus expects three alerts.
QList<Change> changes()
{
    return {
        {"kitchen send", [] { return dropValue(OrderDetailApi().sendNew()); }, "/v2/details/send/new"},
        {"send of every unsent line", [] { return dropValue(OrderDetailApi().sendUnsent()); },
         "/v2/details/send/unsent"},
        {"cash payment", [] { return dropValue(OrderPaymentApi().cash(12.5)); }, "/v2/payment/cash"},
        {"card-payment record", [] { return dropValue(OrderPaymentApi().creditCard(CreditCardTransaction(), true)); },
         "/v2/payment/credit-card"},
    };
}

class LostAnswerTest : public OrderServerTest {
protected:
    // Counts recorded requests whose raw path equals the given one exactly, so a repeated send
    // shows as 2 and log uploads to another path do not disturb the count.
    int arrivals(const QByteArray& path) const
    {
        int n = 0;
        for (const auto& r : calls()) n += r.rawPath == path ? 1 : 0;
        return n;
    }
};

// Once a change has been sent, a lost answer does not tell whether it was carried out. The error
// must say so, and the request must not be repeated, as a second copy could pay or send to the
// kitchen twice.
TEST_F(LostAnswerTest, AChangeWhoseConnectionClosesArrivesOnceWithItsOutcomeUnknown)
{
    // The fake reads each request whole, then closes the connection without a byte of answer.
    server.setFallback(Answer::drop());
    for (const Change& c : changes()) {
        SCOPED_TRACE(c.name);
        server.clear();
        const auto out = attempt(c.call());
        ASSERT_TRUE(out.error);
        EXPECT_TRUE(out.error->isOutcomeUnknown());
        EXPECT_EQ(out.error->kind(), HttpError::Kind::Connection);
        // Qt would have sent its second copy before it gave up, so this count is final.
        EXPECT_EQ(arrivals(c.path), 1);
    }
    // Alerts add up over the four passes, so this one total covers them all.
    EXPECT_EQ(ui->alerts.size(), 3) << "every failure but the silent card record is shown";
}

// The counterpart of the dropped answer: a refused connection carries no request, so the change
// certainly did not happen and the caller may treat it as a plain failure.
TEST_F(LostAnswerTest, AChangeThatNeverWentOutIsAPlainFailure)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    // The port is read while the server still listens; after close() it would read as 0.
    orderserver::setPortOverrideForTests(orderserver::kOrderPort, closed.serverPort());
    closed.close();
    for (const Change& c : changes()) {
        SCOPED_TRACE(c.name);
        const auto out = attempt(c.call());
        ASSERT_TRUE(out.error);
        EXPECT_FALSE(out.error->isOutcomeUnknown()) << "refused: the server never saw it";
        EXPECT_EQ(out.error->message(), "Connection refused");
    }
}

// A read changes nothing on the server, so losing its answer leaves no doubt to report, even
// though the connection ends in the same way as for a change.
TEST_F(LostAnswerTest, ReadsAreNotMarkedUnknown)
{
    server.setFallback(Answer::drop());
    const auto out = attempt(dropValue(OrderApi().getOrder()));
    ASSERT_TRUE(out.error);
    EXPECT_FALSE(out.error->isOutcomeUnknown());
}

TEST_F(LostAnswerTest, AnAnswerCutMidBodyIsAFailureThatReachesTheUser)
{
    struct Case {
        const char* name;
        std::function<QCoro::Task<>()> call;
        // Doubles as the expected isOutcomeUnknown(): true for the send and the payment, false for
        // the read.
        bool changes;
    };
    const Case cases[] = {
        {"read of the held order", [] { return dropValue(OrderApi().getOrder()); }, false},
        {"kitchen send", [] { return dropValue(OrderDetailApi().sendNew()); }, true},
        {"cash payment", [] { return dropValue(OrderPaymentApi().cash(3)); }, true},
    };
    // The status 200 arrives but the body stops early. A client that looked at the status alone
    // would pass half an order on to the decoder, which is why the kind must not be Decode.
    server.setFallback(Answer::cut(200, kOrderAnswer));
    int shown = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = attempt(c.call());
        ASSERT_TRUE(out.error) << "half an order is no answer";
        EXPECT_NE(out.error->kind(), HttpError::Kind::Decode) << "the client itself fails the call";
        EXPECT_EQ(out.error->isOutcomeUnknown(), c.changes);
        // Alerts are not cleared between passes, so the expected total climbs 1, 2, 3. The
        // increment happens here, and the upload check below relies on the raised number.
        EXPECT_EQ(ui->alerts.size(), ++shown) << "an alert for each";
        EXPECT_TRUE(waitForLogUploads(shown)) << "an error upload for each";
    }

    // A whole answer still is one.
    server.setFallback(Answer::json(200, kOrderAnswer));
    EXPECT_FALSE(attempt(dropValue(OrderDetailApi().sendNew())).failed());
}

TEST_F(LostAnswerTest, AHangingServerEndsEveryRequestAtTheDefaultTimeOut)
{
    server.setFallback(Answer::hang());
    // Both clients need their own short limit, as lines and orders are fetched through different
    // ones. The objects are named so that they last until the test ends.
    const ShortTimeOut details(OrderDetailApi().client(), 150);
    const ShortTimeOut orders(OrderApi().client(), 150);

    const auto send = attempt(dropValue(OrderDetailApi().sendNew()));
    ASSERT_TRUE(send.error);
    EXPECT_EQ(send.error->kind(), HttpError::Kind::Timeout);
    EXPECT_TRUE(send.error->isOutcomeUnknown()) << "the kitchen may have the lines";
    // One arrival shows that running into the time limit does not make the client send the lines
    // again.
    EXPECT_EQ(arrivals("/v2/details/send/new"), 1);

    const auto read = attempt(dropValue(OrderApi().getOrder()));
    ASSERT_TRUE(read.error);
    EXPECT_EQ(read.error->kind(), HttpError::Kind::Timeout);
    EXPECT_FALSE(read.error->isOutcomeUnknown());
    EXPECT_EQ(ui->alertTexts(), QStringList({unreachableText(), unreachableText()}));
}

// Works on options and requests alone, without a fixture or a server.
TEST(OrderServerTimeOuts, EveryFamilyIsBoundedAndARequestsOwnBoundWins)
{
    const HttpRequest plain = HttpRequest::get("/x");
    struct Case {
        const char* name;
        std::shared_ptr<HttpClient> client;
    };
    ApiService api;
    const Case cases[] = {
        {"order", api.order().client()},           {"order lines", api.orderDetail().client()},
        {"payments", api.orderPayment().client()}, {"store data", api.data().client()},
        {"instance client", api.client()},         {"line history", api.detailHistory().client()},
    };
    // Qt takes a transfer timeout of 0 as no limit at all, so a bound above zero is what keeps a
    // request from waiting forever.
    for (const Case& c : cases) EXPECT_GT(HttpClient::transferTimeoutFor(c.client->options(), plain), 0) << c.name;

    // Shows which limit wins. With a default of 30000, a request's own 3000 gives 3000; with a
    // receive limit of 15000 on the client, a request that sets none gets 15000, not the default.
    HttpClientOptions o = orderserver::standardOptions(orderserver::kOrderPort);
    o.defaultTimeoutMs = 30000;
    HttpRequest own = HttpRequest::get("/x");
    own.receiveTimeoutMs = 3000;
    EXPECT_EQ(HttpClient::transferTimeoutFor(o, own), 3000);
    o.receiveTimeoutMs = 15000;
    EXPECT_EQ(HttpClient::transferTimeoutFor(o, plain), 15000);
}

TEST_F(LostAnswerTest, TheServerAddressIsAPlainHostOrNothing)
{
    struct Case {
        const char* setting;
        const char* url;  // "" for none
    };
    const Case cases[] = {
        {"10.0.0.2", "http://10.0.0.2"},
        {"  pos-server.local ", "http://pos-server.local"},
        {"10.0.0.2:8080", ""},
        {"10.0.0.2/admin", ""},
        {"10.0.0.2/../v2/payment/cash?paid_amount=", ""},
        {"mallory@10.0.0.2", ""},
        {"mallory:secret@10.0.0.2", ""},
        {"10.0.0.2#x", ""},
        {"10.0.0.2?x=1", ""},
        {"10.0.0.2%2Fadmin", ""},
        {"evil.example\\10.0.0.2", ""},
        {"10.0.0.2 other", ""},
        {"http://10.0.0.2", ""},
    };
    for (const Case& c : cases) {
        env->set("serverIp", c.setting);
        EXPECT_EQ(ApiService().serverUrl(), QString::fromLatin1(c.url)) << c.setting;
        // Resolved on each pass instead of written as a number, so the check holds for whichever
        // port is in force.
        const QString port = QStringLiteral(":%1").arg(orderserver::resolvePort(orderserver::kOrderPort));
        // Testing the first character of url tells an accepted host from a refused one. For a
        // refused setting the base URL must be empty as a whole, not a lone port suffix.
        EXPECT_EQ(orderserver::baseUrl(orderserver::kOrderPort), *c.url ? QString::fromLatin1(c.url) + port : QString())
            << c.setting;
    }
}

}  // namespace
