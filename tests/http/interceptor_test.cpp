/*
 * Checks what happens after a request fails: the interceptor shows a translated text through the
 * window's UI port and uploads a log line, and the log calls themselves fail silently. The fixture
 * points the order port at the fake server, so requests and log uploads arrive in the same place
 * and are told apart by their path. Uploads run on after the call has returned, so a test has to
 * wait for them before counting. The last tests use the log API directly and check its line
 * format, its results and its lack of interceptors.
 */
#include <gtest/gtest.h>

#include "http_test_fixture.h"
#include "local_storage/device_role.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/log_api/log_api.h"
#include "services/orvo/log_service.h"
#include "utils/translator.h"

using namespace httptest;
using Answer = FakeOrderServer::Answer;

namespace {

// One answer and the reaction expected from it. Whether the call fails and whether the failure is
// reported are separate: a 400 inside the window is returned as a value and still shown and
// logged.
struct ReportCase {
    const char* name;
    const char* flavor;
    QByteArray verb;
    Answer answer;
    int maxStatus;  // the client's window
    QStringList alerts;
    QStringList toasts;
    // An empty string still expects an upload, one with an empty message, as for the 409 without a
    // body.
    std::optional<QString> logged;  // the uploaded message, none when nothing is uploaded
    bool fails;
};

class InterceptorTest : public OrderServerTest {
protected:
    // Changes only the upper edge of a standard client's window. The options are a copy, so they
    // take effect only through setOptions().
    std::shared_ptr<HttpClient> client(int maxStatus)
    {
        auto c = orderserver::makeStandardClient(orderserver::kOrderPort);
        auto o = c->options();
        o.maxStatus = maxStatus;
        c->setOptions(o);
        return c;
    }
    // The upload's body is a JSON string, so it is parsed before the prefix is cut off. The prefix
    // is built from the terminal name and version that SetUp() puts into the environment.
    static QString loggedMessage(const FakeOrderServer::Request& r)
    {
        const QString line = QString::fromStdString(bodyJson(r).get<std::string>());
        const QString prefix = "T(Bar 1), V(2.3.0): ";
        EXPECT_TRUE(line.startsWith(prefix)) << line.toStdString();
        return line.mid(prefix.size());
    }
};

TEST_F(InterceptorTest, ReportsFailuresOnceWithTheirTexts)
{
    // Without the translations the lookup would give back the key itself, and the comparisons
    // below would match key with key.
    ASSERT_NE(refusedText(), QStringLiteral("failure.serverRefused")) << "the texts are in the tables";
    const QString session = HttpInterceptor::kSessionTimedOut;
    // The rows differ in one condition at a time. An accepted POST of 201 is reported while 200
    // and 204 pass; a GET answered 404 is reported only when the window ends at 299 and rejects
    // it. The counter gets alerts and the kiosk toasts, where "Oops" and the missing permission
    // become the session text and "Table busy" the refused text.
    const ReportCase cases[] = {
        {"PATCH 400 text on the counter",
         "pos_prod",
         "PATCH",
         Answer::text(400, "Oops"),
         499,
         {refusedText()},
         {},
         "Oops",
         false},
        {"PATCH 400 Oops on a kiosk",
         "kiosk_prod",
         "PATCH",
         Answer::text(400, "Oops"),
         499,
         {},
         {session},
         "Oops",
         false},
        {"kiosk no permission",
         "kiosk_prod",
         "POST",
         Answer::text(403, "You have no permission for this order"),
         499,
         {},
         {session},
         "You have no permission for this order",
         false},
        {"kiosk other text is not shown",
         "kiosk_prod",
         "POST",
         Answer::text(400, "Table busy"),
         499,
         {},
         {refusedText()},
         "Table busy",
         false},
        {"POST 409 empty body", "pos_prod", "POST", Answer::empty(409), 499, {refusedText()}, {}, "", false},
        {"JSON body counts as no text",
         "pos_prod",
         "PUT",
         Answer::json(422, R"({"e":1})"),
         499,
         {refusedText()},
         {},
         "",
         false},
        {"POST 201 is a failure", "pos_prod", "POST", Answer::empty(201), 499, {refusedText()}, {}, "", false},
        {"GET 404 is not reported", "pos_prod", "GET", Answer::text(404, "missing"), 499, {}, {}, std::nullopt, false},
        {"200 passes", "pos_prod", "POST", Answer::json(200, "{}"), 499, {}, {}, std::nullopt, false},
        {"204 passes", "pos_prod", "DELETE", Answer::empty(204), 499, {}, {}, std::nullopt, false},
        {"GET rejected status is reported",
         "pos_prod",
         "GET",
         Answer::text(404, "No order"),
         299,
         {refusedText()},
         {},
         "No order",
         true},
        {"rejected 500 on a kiosk", "kiosk_prod", "POST", Answer::text(500, "Oops"), 499, {}, {session}, session, true},
        {"rejected status without text",
         "tablet_order_prod",
         "POST",
         Answer::empty(503),
         499,
         {refusedText()},
         {},
         "Request failed with status 503",
         true},
        {"dropped connection",
         "pos_prod",
         "POST",
         Answer::drop(),
         499,
         {unreachableText()},
         {},
         "Connection closed by the server",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests and messages of the previous row would otherwise be counted again for this one.
        server.clear();
        ui->alerts.clear();
        ui->messages.clear();
        FlavorUtils::setFlavor(c.flavor);
        // The role is derived from the mode, and the mode from the flavor, so this has to follow
        // setFlavor().
        window.set(windowRoleProvider, roleFromMode(FlavorUtils::getMode()));
        // Only this path gets the row's answer. Log uploads take the fallback, so a drop or a 500
        // meant for the request does not hit them.
        answer("/v2/x", c.answer);
        auto out = attempt(client(c.maxStatus)->send(HttpRequest::withMethod(c.verb, "/v2/x")));
        EXPECT_EQ(out.failed(), c.fails);
        // Waits for the event loop to go idle even when no upload is expected, so one that comes
        // late is still noticed. Stopping here also protects the index into the uploads below.
        ASSERT_TRUE(waitForLogUploads(c.logged ? 1 : 0));
        if (c.logged) {
            EXPECT_EQ(logUploads()[0].rawPath, "/api/log/error");
            EXPECT_EQ(loggedMessage(logUploads()[0]), *c.logged);
        }
        // Whole lists are compared, so a second alert for the same failure would be caught too.
        EXPECT_EQ(ui->alertTexts(), c.alerts);
        EXPECT_EQ(ui->messageTexts(), c.toasts);
        for (const auto& m : ui->messages) EXPECT_EQ(m.position, ToastPosition::Center);
    }
}

TEST_F(InterceptorTest, AnUnreachableServerIsShownAndLoggedAndFails)
{
    // The request goes to a closed port; the log upload to the fake server.
    QTcpServer closed;
    // Opened and closed again to get a port number that refuses connections.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    auto c = orderserver::makeStandardClient(orderserver::kOrderPort);
    c->setRefresh({});
    c->setBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
    auto out = attempt(c->send(HttpRequest::get("/api/order")));
    ASSERT_TRUE(out.error);
    // A GET without an answer is reported, unlike a GET whose 404 the window accepts.
    EXPECT_EQ(ui->alertTexts(), QStringList{unreachableText()});
    ASSERT_TRUE(waitForLogUploads(1));
    // The log keeps the technical reason while the user sees only the translated text.
    EXPECT_EQ(loggedMessage(logUploads()[0]), "Connection refused");
}

TEST_F(InterceptorTest, AFailureWithoutAnyTextShowsTheTextOfItsKind)
{
    HttpInterceptor interceptor(orderserver::failureLogUpload());
    // The hook is called directly, with no request sent. The empty message is uploaded as it is,
    // and the alert's text comes from the kind: a time-out counts as unreachable.
    interceptor.onError(HttpRequest::get("/a"), HttpError(HttpError::Kind::Timeout, ""));
    EXPECT_EQ(ui->alertTexts(), QStringList{unreachableText()});
    ASSERT_TRUE(waitForLogUploads(1));
    EXPECT_EQ(loggedMessage(logUploads()[0]), "");
}

TEST_F(InterceptorTest, FailuresGoToThePortTheWindowHoldsNow)
{
    HttpInterceptor interceptor(orderserver::failureLogUpload());
    auto replaced = std::make_shared<FakeUiFeedback>();
    // Replaced after the interceptor was built, so the alert reaches the new port only if the port
    // is looked up at the time of the failure.
    window.set(uiFeedbackProvider, std::shared_ptr<UiFeedback>(replaced));
    interceptor.onError(HttpRequest::post("/a"), HttpError(HttpError::Kind::Connection, "Connection refused"));
    EXPECT_EQ(replaced->alertTexts(), QStringList{unreachableText()});
    EXPECT_TRUE(ui->alerts.isEmpty()) << "the port installed first is no longer used";

    {
        // This container is destroyed at the end of the block while it is still the installed one,
        // as when a window closes. The next failure must notice that and not use it.
        ProviderContainer closing;
        closing.set(uiFeedbackProvider, std::shared_ptr<UiFeedback>(replaced));
        HttpInterceptor::setUiContainer(&closing);
    }
    interceptor.onError(HttpRequest::post("/a"), HttpError(HttpError::Kind::Connection, "Connection refused"));
    EXPECT_EQ(replaced->alerts.size(), 1) << "nothing is shown once the window closed";
    // Two uploads, one for each onError() call, so logging does not depend on a window.
    ASSERT_TRUE(waitForLogUploads(2)) << "the failure is still logged";
}

TEST_F(InterceptorTest, AFailingLogUploadReportsNothingFurther)
{
    server.setHandler([](const FakeOrderServer::Request& r) -> std::optional<Answer> {
        // The upload fails as well. If its failure were reported like others, it would cause
        // another upload, and that one the next.
        if (r.rawPath.startsWith("/api/log/")) return Answer::text(500, "log down");
        return Answer::text(400, "Oops");
    });
    auto out = attempt(orderserver::makeStandardClient(orderserver::kOrderPort)->send(HttpRequest::post("/v2/y")));
    EXPECT_TRUE(out.value);
    // Exactly one upload counts as success, since the wait goes on until the event loop is idle
    // and then compares the number.
    ASSERT_TRUE(waitForLogUploads(1));
    EXPECT_EQ(ui->alertTexts(), QStringList{refusedText()});
}

TEST_F(InterceptorTest, TraceShowsVerbAndPathOnly)
{
    // Static because the message handler is a plain function pointer, so the lambda may not
    // capture a local list. It keeps its content between runs in one process, hence the clear().
    static QStringList lines;
    lines.clear();
    auto previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { lines.append(m); });
    server.enqueue(Answer::text(500, "declined"));
    HttpRequest r = HttpRequest::post("/v2/payment/voucher", {{"voucher", "VC-99887766"}});
    r.json(Json{{"pin", "4321"}});
    attempt(orderserver::makeStandardClient(orderserver::kOrderPort)->send(r));
    // Waits while the handler is still in place, so lines written during the upload are searched
    // as well.
    waitForLogUploads(1);
    // The handler is process-wide; left in place, it would swallow the messages of later tests.
    qInstallMessageHandler(previous);
    // Matches a complete line, so a query appended after the path would fail here.
    EXPECT_TRUE(lines.contains("api request: POST /v2/payment/voucher")) << lines.join('\n').toStdString();
    for (const auto& l : lines) {
        EXPECT_FALSE(l.contains("VC-99887766")) << l.toStdString();
        EXPECT_FALSE(l.contains("4321")) << l.toStdString();
    }
}

// A path that carries a gift card's number is traced with the number cut to its last four.
TEST_F(InterceptorTest, TraceMasksTheCardNumberInAPath)
{
    static QStringList lines;
    lines.clear();
    auto previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { lines.append(m); });
    // The number is cut wherever it stands: 6000123412345678 becomes ****5678 after a double
    // slash, and GC-77001234 becomes ****1234 between c-1 and tran-history, which stay as they
    // are. A word such as adjust-multi must not be taken for a number.
    const std::pair<const char*, const char*> cases[] = {
        {"/api/v1/gift-cards//6000123412345678", "api request: GET /api/v1/gift-cards//****5678"},
        {"/api/v1/gift-cards/c-1/GC-77001234/tran-history",
         "api request: GET /api/v1/gift-cards/c-1/****1234/tran-history"},
        {"/api/v1/gift-cards/adjust-multi", "api request: GET /api/v1/gift-cards/adjust-multi"},
    };
    for (const auto& [path, line] : cases) {
        server.enqueue(Answer::text(404, "no card"));
        attempt(orderserver::makeStandardClient(orderserver::kOrderPort)->send(HttpRequest::get(path)));
    }
    qInstallMessageHandler(previous);
    for (const auto& [path, line] : cases) EXPECT_TRUE(lines.contains(line)) << lines.join('\n').toStdString();
    // Searches all captured lines, not just the request traces, for the full numbers.
    for (const auto& l : lines) {
        EXPECT_FALSE(l.contains("6000123412345678")) << l.toStdString();
        EXPECT_FALSE(l.contains("GC-77001234")) << l.toStdString();
    }
}

// Uses the base fixture unchanged. These tests read server.requests() directly, because calls()
// leaves out the paths under /api/log/.
class LogApiTest : public OrderServerTest {};

TEST_F(LogApiTest, SendsTheLogLineWithItsLogger)
{
    struct Case {
        const char* posMode;
        const char* logger;
    };
    // In pos mode the logger is the device id, till-7; the other modes are passed on by name, and
    // an empty mode gives an empty logger.
    for (const Case& c : {Case{"pos", "till-7"}, Case{"kiosk", "kiosk"}, Case{"handpos", "handpos"}, Case{"", ""}}) {
        server.clear();
        env->set("posMode", c.posMode);
        EXPECT_TRUE(attempt(ApiService().log().info("printer offline")).value);
        ASSERT_EQ(server.requests().size(), 1);
        const auto& r = server.last();
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.rawPath, "/api/log/info");
        EXPECT_EQ(r.rawQuery, QByteArray("logger=") + c.logger);
        // The line is sent as a JSON string, so the surrounding quotes are part of the body.
        EXPECT_EQ(r.body, R"("T(Bar 1), V(2.3.0): printer offline")");
        EXPECT_EQ(r.header("content-type"), "application/json");
    }
    // Without a terminal name the prefix keeps its form, with empty brackets after the T.
    env->remove("terminalName");
    attempt(ApiService().log().error("say \"hi\"\n"));
    EXPECT_EQ(server.last().rawPath, "/api/log/error");
    // In this raw literal \" and \n are two characters each: the escapes JSON puts in place of the
    // quote and the line break.
    EXPECT_EQ(server.last().body, R"("T(), V(2.3.0): say \"hi\"\n")");
}

TEST_F(LogApiTest, FailuresAreSwallowedAndNeverShown)
{
    server.setFallback(Answer::text(500, "down"));
    EXPECT_TRUE(attempt(ApiService().log().error("x")).value);
    server.setFallback(Answer::drop());
    EXPECT_TRUE(attempt(ApiService().log().info("x")).value);
    server.setFallback(Answer::hang());
    // The wait is longer than the log call's own time-out, so it is the call that gives up and not
    // attempt().
    EXPECT_TRUE(attempt(ApiService().log().info("x"), LogApi::kTimeoutMs + 3000).value);  // given up after 5 s
    EXPECT_TRUE(ui->alerts.isEmpty());
    for (const auto& r : server.requests())
        EXPECT_EQ(r.body, R"("T(Bar 1), V(2.3.0): x")");  // no upload of their own failures
}

// The outcome holds two answers: out.value says that the call ended without an exception, and the
// bool inside says whether the server sent 200. Even a dropped connection gives false instead of
// an error.
TEST_F(LogApiTest, UploadIsTrueOnlyFor200)
{
    for (const auto& [a, expected] : {std::pair{Answer::empty(200), true}, std::pair{Answer::empty(204), false},
                                      std::pair{Answer::text(500, "x"), false}, std::pair{Answer::drop(), false}}) {
        server.setFallback(a);
        auto out = attempt(ApiService().log().upload());
        ASSERT_TRUE(out.value);
        EXPECT_EQ(*out.value, expected);
    }
    EXPECT_EQ(server.last().rawPath, "/api/log/upload");
}

TEST_F(LogApiTest, LogServiceLinesGoToTheServer)
{
    LogApi::installAsLogSink();
    LogService::error("KioskDataHourlySync: timeout");
    // LogService::error() gives the test no task to await, so it waits for the request to arrive
    // at the server.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.last().rawPath, "/api/log/error");
    EXPECT_EQ(server.last().body, R"("T(Bar 1), V(2.3.0): KioskDataHourlySync: timeout")");
    // The sink belongs to the whole process; removing it keeps log lines of later tests from being
    // sent.
    LogService::setSink({});
}

TEST_F(LogApiTest, TakingLogFromAnApiServiceDropsItsInterceptors)
{
    ApiService api;
    EXPECT_EQ(api.client()->interceptorCount(), 1);
    // Taking the log API changes the shared client: requests sent through it afterwards are no
    // longer reported. For the upload this is what stops a failed log call from being logged in
    // turn.
    api.log();
    EXPECT_EQ(api.client()->interceptorCount(), 0);
}

}  // namespace
