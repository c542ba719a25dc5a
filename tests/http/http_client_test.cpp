/*
 * Checks query encoding and the choice of time-out as plain functions, then drives HttpClient
 * against a fake server on 127.0.0.1. A test queues answers on the server, sends through
 * attempt(), which runs the event loop until the task ends, and then looks at the outcome and at
 * the request the server recorded. Answers have to be queued before the send and are used in queue
 * order; with none queued the server's fallback answers. The client port recorded with a request
 * tells connections apart, and that is how the later tests see a connection reused, replaced or
 * kept out of use.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QElapsedTimer>
#include <QUrl>

#include "http_test_fixture.h"
#include "services/http/client/query.h"

using namespace httptest;
using Answer = FakeOrderServer::Answer;

namespace {

struct QueryCase {
    const char* name;
    QueryParams params;
    const char* encoded;
};

TEST(QueryBuilder, WritesEveryValueInItsTextForm)
{
    // The seventh argument is the milliseconds: 0 comes out as .000 below, and 7 in the next value
    // as .007. The final true marks that second value as UTC, which adds the Z; a local value gets
    // no suffix.
    const auto local = *DateTime::fromParts(2024, 5, 1, 6, 0, 0, 0);
    const auto utc = *DateTime::fromParts(2024, 5, 1, 6, 0, 0, 7, 0, true);
    const QueryCase cases[] = {
        {"null is a bare key", {{"closeout_for_staff", nullptr}}, "closeout_for_staff"},
        {"absent optional is a bare key", {{"v", std::optional<int>()}}, "v"},
        {"empty text keeps =", {{"search", ""}}, "search="},
        {"whole real gets .0", {{"paid_amount", 10.0}}, "paid_amount=10.0"},
        {"real in shortest form", {{"paid_amount", 12.5}, {"tips", 0.1}}, "paid_amount=12.5&tips=0.1"},
        {"negative real", {{"value", -3.0}}, "value=-3.0"},
        {"integer", {{"guests", 4}}, "guests=4"},
        {"flags", {{"print", false}, {"has_local", true}}, "print=false&has_local=true"},
        {"local date", {{"start", local}}, "start=2024-05-01%2006%3A00%3A00.000"},
        {"utc date ends in Z", {{"start", utc}}, "start=2024-05-01%2006%3A00%3A00.007Z"},
        {"hostile text", {{"note", "a&b=c#d+e/f%g?h"}}, "note=a%26b%3Dc%23d%2Be%2Ff%25g%3Fh"},
        {"unicode", {{"name", "Café 咖啡"}}, "name=Caf%C3%A9%20%E5%92%96%E5%95%A1"},
        {"order kept", {{"b", 1}, {"a", 2}}, "b=1&a=2"},
    };
    // The comparison is byte for byte, so it also holds the escapes to upper-case hex, a space to
    // %20 rather than +, and the pairs to the order they were given in.
    for (const auto& c : cases) EXPECT_EQ(c.params.encoded(), QByteArray(c.encoded)) << c.name;
}

TEST(QueryBuilder, PathSegmentKeepsSeparatorsInside)
{
    // A slash inside the value becomes %2F, so T/1 stays one path segment instead of splitting the
    // path in two. The second check holds that letters, digits and - . _ ~ pass unchanged.
    EXPECT_EQ(http::pathSegment("T/1&2#3+4 5?6%"), "T%2F1%262%233%2B4%205%3F6%25");
    EXPECT_EQ(http::pathSegment("abc-1_2.3~"), "abc-1_2.3~");
}

TEST(TransferTimeout, TheLargestSetBoundIsUsed)
{
    HttpClientOptions o;
    HttpRequest r;
    // With no bound set on either side the result is 0.
    EXPECT_EQ(HttpClient::transferTimeoutFor(o, r), 0);
    o.connectTimeoutMs = o.sendTimeoutMs = o.receiveTimeoutMs = 15000;
    EXPECT_EQ(HttpClient::transferTimeoutFor(o, r), 15000);
    HttpClientOptions none;
    r.sendTimeoutMs = 5000;
    r.receiveTimeoutMs = 5000;
    // The client sets nothing here, so the request's 5000 for send and receive decides.
    EXPECT_EQ(HttpClient::transferTimeoutFor(none, r), 5000);
    r.connectTimeoutMs = 20000;
    // The request now holds 20000, 5000 and 5000 where the client holds 15000 three times; the
    // largest is the request's connect bound.
    EXPECT_EQ(HttpClient::transferTimeoutFor(o, r), 20000);  // the request's bound replaces the client's
}

class ClientTest : public OrderServerTest {
protected:
    // Builds a new client on every call, with no headers or interceptors added. A test that sets
    // some has to keep the returned pointer, since the next call starts again from these options.
    std::shared_ptr<HttpClient> client(int min = 200, int max = 299)
    {
        HttpClientOptions o;
        o.baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
        o.minStatus = min;
        o.maxStatus = max;
        return std::make_shared<HttpClient>(o);
    }
};

struct WindowCase {
    int min, max, status;
    bool accepted;
};

// Both edges belong to the window: with 200 to 499, status 499 gives a value while 500 and 199
// give an error. The error still carries the status the server sent.
TEST_F(ClientTest, StatusWindowsAtTheirEdges)
{
    const WindowCase cases[] = {
        {200, 499, 200, true}, {200, 499, 204, true},  {200, 499, 299, true},  {200, 499, 300, true},
        {200, 499, 499, true}, {200, 499, 500, false}, {200, 499, 599, false}, {200, 299, 200, true},
        {200, 299, 204, true}, {200, 299, 299, true},  {200, 299, 300, false}, {200, 299, 499, false},
        {200, 599, 500, true}, {200, 599, 599, true},  {200, 499, 199, false},
    };
    for (const auto& c : cases) {
        server.enqueue(Answer::text(c.status, "x"));
        // The temporary client lives until the end of this full expression, so it is still there
        // while attempt() runs the request.
        auto out = attempt(client(c.min, c.max)->send(HttpRequest::get("/w")));
        const QString label = QStringLiteral("%1-%2 status %3").arg(c.min).arg(c.max).arg(c.status);
        if (c.accepted) {
            // ASSERT leaves the test here when there is no value; the next line would otherwise
            // dereference an empty optional.
            ASSERT_TRUE(out.value) << label.toStdString();
            EXPECT_EQ(out.value->status, c.status) << label.toStdString();
        } else {
            ASSERT_TRUE(out.error) << label.toStdString();
            EXPECT_EQ(out.error->kind(), HttpError::Kind::Status) << label.toStdString();
            EXPECT_EQ(out.error->status(), c.status) << label.toStdString();
        }
    }
}

TEST_F(ClientTest, RequestArrivesExactly)
{
    auto c = client();
    c->setHeader("pos_id", "till-7");
    // Only the variable part goes through pathSegment(); the whole path would have its separating
    // slashes turned into %2F as well.
    HttpRequest r = HttpRequest::withMethod("PATCH", "/v2/order/" + http::pathSegment("T/1&2#3+4"),
                                            {{"note", "a&b"}, {"bare", nullptr}, {"empty", ""}});
    // json() sets the body together with its content type and returns the request, so header() can
    // follow.
    r.json(Json::array({1, 2})).header("x-extra", "1");
    // Nothing is queued, so the fallback answers, and its status has to lie within 200 to 299 for
    // a value to come back.
    ASSERT_TRUE(attempt(c->send(r)).value);
    const auto& got = server.last();
    EXPECT_EQ(got.method, "PATCH");
    EXPECT_EQ(got.rawPath, "/v2/order/T%2F1%262%233%2B4");
    // Compared undecoded, because decoding could hide the difference between a null, sent as a
    // bare key, and an empty text, sent with its equals sign.
    EXPECT_EQ(got.rawQuery, "note=a%26b&bare&empty=");
    EXPECT_EQ(got.body, "[1,2]");
    EXPECT_EQ(got.header("content-type"), "application/json");
    EXPECT_EQ(got.header("pos_id"), "till-7");
    EXPECT_EQ(got.header("x-extra"), "1");
}

TEST_F(ClientTest, BodylessRequestsKeepTheQueryInTheAddress)
{
    // Parameters without a body could also travel as form data. The checks hold them to the
    // address for all five verbs, with the body left empty.
    for (const char* verb : {"POST", "PUT", "PATCH", "DELETE", "GET"}) {
        ASSERT_TRUE(attempt(client()->send(HttpRequest::withMethod(verb, "/q", {{"staff", "Ann"}}))).value) << verb;
        EXPECT_EQ(server.last().method, verb);
        EXPECT_EQ(server.last().rawQuery, "staff=Ann") << verb;
        EXPECT_TRUE(server.last().body.isEmpty()) << verb;
    }
}

TEST_F(ClientTest, DeleteCarriesItsBody)
{
    HttpRequest r = HttpRequest::withMethod("DELETE", "/v2/order/delete/items");
    // Qt's deleteResource() takes no body, so a DELETE like this one needs a custom request; the
    // checks see that both verb and body survive it.
    r.json(Json::array({Json{{"itemID", "d1"}}}));
    ASSERT_TRUE(attempt(client()->send(r)).value);
    EXPECT_EQ(server.last().method, "DELETE");
    EXPECT_EQ(server.last().body, R"([{"itemID":"d1"}])");
}

TEST_F(ClientTest, RequestTimeOutFailsTheCallOnTime)
{
    server.enqueue(Answer::json(200, "{}").after(3000));
    HttpRequest r = HttpRequest::get("/slow", {{"code", "SECRET-42"}});
    // The client sets no bounds of its own, so 300 ms is the largest one set and limits the whole
    // transfer.
    r.receiveTimeoutMs = 300;
    // The answer would come after 3 s: a time-out, not an answer, ended the call.
    auto out = attempt(client()->send(r));
    ASSERT_TRUE(out.error);
    EXPECT_EQ(out.error->kind(), HttpError::Kind::Timeout);
    // The message can be uploaded to a log, so nothing from the query may appear in it.
    EXPECT_FALSE(out.error->message().contains("SECRET"));

    // The same request goes out again with its 300 ms bound still set; an answer after 50 ms falls
    // inside it.
    server.enqueue(Answer::json(200, "{}").after(50));
    EXPECT_TRUE(attempt(client()->send(r)).value);  // an answer inside the bound arrives
}

TEST_F(ClientTest, DroppedAndRefusedConnectionsFailWithoutTheAddress)
{
    // Qt sends once more on a fresh connection when one closes before any answer byte, so the
    // fake drops every attempt.
    server.setFallback(Answer::drop());
    auto dropped = attempt(client()->send(HttpRequest::post("/x", {{"card", "6011000099991234"}})));
    ASSERT_TRUE(dropped.error);
    EXPECT_EQ(dropped.error->kind(), HttpError::Kind::Connection);
    EXPECT_FALSE(dropped.error->message().contains("6011"));
    EXPECT_FALSE(dropped.error->message().contains("127.0.0.1"));

    // Listening and closing at once yields a port number on which nothing listens any more, so
    // connecting to it is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    HttpClientOptions o;
    o.baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
    auto refused = attempt(HttpClient(o).send(HttpRequest::get("/x", {{"card", "6011000099991234"}})));
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->kind(), HttpError::Kind::Connection);
    // The exact text leaves no room for the address or the card number from the query.
    EXPECT_EQ(refused.error->message(), "Connection refused");
}

TEST_F(ClientTest, AnAnswerOverTheSizeLimitFailsTheCall)
{
    const QByteArray big(300 * 1024, 'x');
    struct Case {
        qint64 limit;
        bool accepted;
    };
    // The limit itself is still allowed: the body has 307200 bytes, so a limit of 307199 fails the
    // call and 307200 accepts it.
    for (const Case c : {Case{1024, false}, Case{big.size() - 1, false}, Case{big.size(), true}}) {
        server.enqueue(Answer::text(200, big));
        HttpRequest r = HttpRequest::get("/logo.png");
        r.maxBodyBytes = c.limit;
        auto out = attempt(client()->send(r));
        if (c.accepted) {
            ASSERT_TRUE(out.value) << c.limit;
            EXPECT_EQ(out.value->body.size(), big.size());
        } else {
            ASSERT_TRUE(out.error) << c.limit;
            // The server answered 200, so the error cannot be of the Status kind; an oversized
            // answer counts as a failed connection.
            EXPECT_EQ(out.error->kind(), HttpError::Kind::Connection);
            EXPECT_TRUE(out.error->message().startsWith("Answer larger than")) << out.error->message().toStdString();
        }
    }
    // With maxBodyBytes left at its default the same body is accepted.
    server.enqueue(Answer::text(200, big));
    EXPECT_TRUE(attempt(client()->send(HttpRequest::get("/no-limit"))).value);
}

// Reads on plain HTTP keep their connection for the next read; requests that change state never
// share one and are never sent twice.
class KeptConnectionTest : public ClientTest {
protected:
    // A first read, whose connection stays open; its client port.
    quint16 openConnection()
    {
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(attempt(client()->send(HttpRequest::get("/first"))).value);
        EXPECT_NE(server.last().header("connection").toLower(), "close");
        return server.last().peerPort;
    }
};

TEST_F(KeptConnectionTest, ReadsGoOnOneConnection)
{
    // client() makes a new HttpClient for each send, so the same port on the later reads shows
    // that the open connection is shared between clients and outlives the one that opened it.
    const quint16 port = openConnection();
    for (const char* path : {"/second", "/third"}) {
        server.enqueue(Answer::json(200, R"({"n":1})"));
        const auto out = attempt(client()->send(HttpRequest::get(path)));
        ASSERT_TRUE(out.value) << path;
        EXPECT_EQ(out.value->body, R"({"n":1})");
        EXPECT_EQ(server.last().peerPort, port) << path;
    }
    // The first read and the two in the loop; a fourth request would mean that one was sent twice.
    EXPECT_EQ(server.requests().size(), 3);
}

TEST_F(KeptConnectionTest, AReadOnAConnectionTheServerClosedIsSentOnceMoreOnANewOne)
{
    struct Case {
        const char* name;
        std::function<void()> close;
        // Counts what the server records after the first read. In the first case the read written
        // to the closed connection is not recorded, so only the second sending counts; in the
        // other case the dropped read counts too, which makes 2.
        int arrivals;  // with the read sent again
    };
    const Case cases[] = {
        // The server's idle time-out crossed the read: the close is not seen yet when it is sent.
        {"closed while idle", [this] { server.closeKeptConnections(); }, 1},
        // The read reached the server, which closed without a byte of answer.
        {"closed on the read", [this] { server.enqueue(Answer::drop()); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.clear();
        const quint16 port = openConnection();
        c.close();
        // Queued after c.close(), because that may queue a drop which the first sending must meet;
        // this answer is then left for the second one.
        server.enqueue(Answer::json(200, R"({"ok":true})"));
        const auto out = attempt(client()->send(HttpRequest::get("/again")));
        ASSERT_TRUE(out.value);
        EXPECT_EQ(out.value->body, R"({"ok":true})");
        ASSERT_EQ(server.requests().size(), 1 + c.arrivals);
        EXPECT_NE(server.last().peerPort, port);
        EXPECT_EQ(server.last().rawPath, "/again");
    }
}

TEST_F(KeptConnectionTest, AReadIsSentAgainOnlyOnce)
{
    openConnection();
    // One drop for the read on the kept connection and one for its second sending, after which the
    // client has to give up.
    server.enqueue(Answer::drop());
    server.enqueue(Answer::drop());
    const auto out = attempt(client()->send(HttpRequest::get("/lost", {{"card", "6011000099991234"}})));
    ASSERT_TRUE(out.error);
    EXPECT_EQ(out.error->kind(), HttpError::Kind::Connection);
    EXPECT_EQ(out.error->message(), "Connection closed by the server");
    // A read changes nothing on the server, so losing its answer leaves no doubt about what was
    // done.
    EXPECT_FALSE(out.error->isOutcomeUnknown());
    // The opening read plus two sendings of the lost one.
    EXPECT_EQ(server.requests().size(), 3);
}

TEST_F(KeptConnectionTest, AChangeGoesOnANewConnectionAndIsNeverSentTwice)
{
    for (const char* verb : {"POST", "PUT", "PATCH", "DELETE"}) {
        SCOPED_TRACE(verb);
        server.clear();
        const quint16 port = openConnection();
        ASSERT_TRUE(attempt(client()->send(HttpRequest::withMethod(verb, "/change"))).value);
        EXPECT_NE(server.last().peerPort, port);
        // Asking for the connection to be closed keeps it from being left open for a later
        // request.
        EXPECT_EQ(server.last().header("connection"), "close");

        server.enqueue(Answer::drop());
        const auto lost = attempt(client()->send(HttpRequest::withMethod(verb, "/change")));
        ASSERT_TRUE(lost.error);
        // The server may have carried out the change before the connection dropped, so the caller
        // is told that the outcome is unknown instead of having the request repeated.
        EXPECT_TRUE(lost.error->isOutcomeUnknown());
        // The opening read, the answered change and the dropped change, each recorded once.
        EXPECT_EQ(server.requests().size(), 3);
        // The read's connection is still there for the next read.
        ASSERT_TRUE(attempt(client()->send(HttpRequest::get("/after"))).value);
        EXPECT_EQ(server.last().peerPort, port);
    }
}

TEST_F(KeptConnectionTest, AReadOnAKeptConnectionTimesOutAsBefore)
{
    openConnection();
    // The server takes the request and stays silent, so the time-out ends the call and not a
    // closed connection.
    server.enqueue(Answer::hang());
    HttpRequest r = HttpRequest::get("/slow");
    r.receiveTimeoutMs = 300;
    const auto out = attempt(client()->send(r));
    ASSERT_TRUE(out.error);
    EXPECT_EQ(out.error->kind(), HttpError::Kind::Timeout);
    EXPECT_EQ(out.error->message(), "Connection timed out");
    EXPECT_EQ(server.requests().size(), 2) << "a read that timed out is not sent again";
}

TEST_F(KeptConnectionTest, AReadWhoseAnswerWasCutIsNotSentAgainNorItsConnectionKept)
{
    const quint16 port = openConnection();
    // Part of an answer has arrived when the connection ends, unlike a drop without a byte, so the
    // read fails at once and is not sent again.
    server.enqueue(Answer::cut(200, R"({"lines":[1,2,3,4,5,6]})"));
    const auto cut = attempt(client()->send(HttpRequest::get("/cut")));
    ASSERT_TRUE(cut.error);
    EXPECT_EQ(cut.error->kind(), HttpError::Kind::Connection);
    EXPECT_EQ(server.requests().size(), 2);
    ASSERT_TRUE(attempt(client()->send(HttpRequest::get("/next"))).value);
    // A different port shows that the broken connection was discarded.
    EXPECT_NE(server.last().peerPort, port);
}

TEST_F(ClientTest, BodiesDecodeByContentType)
{
    server.enqueue(Answer::text(400, "Oops"));
    // The window reaches to 499 so that the 400 comes back as a value whose body can be decoded.
    auto text = attempt(client(200, 499)->send(HttpRequest::get("/a")));
    ASSERT_TRUE(text.value);
    EXPECT_EQ(text.value->text(), "Oops");
    EXPECT_TRUE(text.value->decoded().is_string());

    server.enqueue(Answer::json(200, "{\"a\":1}"));
    auto obj = attempt(client()->send(HttpRequest::get("/a")));
    ASSERT_TRUE(obj.value);
    EXPECT_TRUE(obj.value->decoded().is_object());
    // text() is for text answers; with a JSON content type it gives an empty string.
    EXPECT_EQ(obj.value->text(), "");

    server.enqueue(Answer::json(200, "{not json"));
    auto bad = attempt(client()->send(HttpRequest::get("/a")));
    ASSERT_TRUE(bad.value);
    // Decoding happens on request: the send succeeds with a malformed body, and the error comes
    // from decoded().
    EXPECT_THROW(bad.value->decoded(), HttpError);
}

// Writes each hook it receives into a log shared by several instances, so the order across the
// chain can be read from one list. The log is not owned and has to outlive the interceptor.
class RecordingInterceptor : public HttpClientInterceptor {
public:
    explicit RecordingInterceptor(QString name, QStringList* log) : m_name(std::move(name)), m_log(log) {}
    void onRequest(HttpRequest& r) override
    {
        m_log->append(m_name + ":request");
        // Changes made to the request in this hook must reach the wire; the header makes that
        // visible on the server.
        r.header("x-seen-" + m_name.toLatin1(), "1");
    }
    void onResponse(const HttpRequest&, const HttpResponse& r) override
    {
        m_log->append(m_name + ":response " + QString::number(r.status));
    }
    void onError(const HttpRequest&, const HttpError& e) override
    {
        m_log->append(m_name + ":error " + QString::number(e.status()));
    }

private:
    QString m_name;
    QStringList* m_log;
};

TEST_F(ClientTest, InterceptorChainRunsInOrderAndCanBeCleared)
{
    // Declared before the clients, so it is destroyed after them and the interceptors' pointers
    // stay valid.
    QStringList log;
    auto c = client();
    c->addInterceptor(std::make_shared<RecordingInterceptor>("a", &log));
    c->addInterceptor(std::make_shared<RecordingInterceptor>("b", &log));
    server.enqueue(Answer::json(200, "{}"));
    // 503 lies outside the window of 200 to 299, so the second call ends in onError and not in
    // onResponse.
    server.enqueue(Answer::text(503, "down"));
    attempt(c->send(HttpRequest::get("/1")));
    EXPECT_EQ(server.last().header("x-seen-a"), "1");
    EXPECT_EQ(server.last().header("x-seen-b"), "1");
    attempt(c->send(HttpRequest::get("/2")));
    // Responses and errors run through the chain in the order of adding, like requests, and not in
    // reverse.
    EXPECT_EQ(log, QStringList({"a:request", "b:request", "a:response 200", "b:response 200", "a:request", "b:request",
                                "a:error 503", "b:error 503"}));

    log.clear();
    // Copied before the chain is cleared; a copy that shared the chain would lose it on the next
    // line.
    auto copy = c->copy();
    c->clearInterceptors();
    attempt(c->send(HttpRequest::get("/3")));
    EXPECT_TRUE(log.isEmpty());
    attempt(copy->send(HttpRequest::get("/4")));
    // Two interceptors with two hooks each: the request, then its response or error.
    EXPECT_EQ(log.size(), 4);  // the copy keeps its own chain
}

TEST_F(ClientTest, SettingsCanChangeWhileAClientIsInUse)
{
    FakeOrderServer second;
    ASSERT_TRUE(second.listen());
    auto c = client();
    second.enqueue(Answer::json(200, "{}").after(200));
    c->setBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(second.port()));
    // A QCoro task starts running when it is created, so this request takes its address before the
    // next line changes it. The 200 ms delay of the answer keeps it under way meanwhile.
    auto slow = c->send(HttpRequest::get("/slow"));  // under way on the second server
    c->setBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
    EXPECT_TRUE(attempt(c->send(HttpRequest::get("/fast"))).value);
    // Awaited last, after the other call has finished, to show that the change of address did not
    // disturb it.
    EXPECT_TRUE(attempt(std::move(slow)).value);
    EXPECT_EQ(second.last().rawPath, "/slow");
    EXPECT_EQ(server.last().rawPath, "/fast");
}

}  // namespace
