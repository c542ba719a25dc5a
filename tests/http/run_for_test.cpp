/*
 * Tests how runFor ties asynchronous work to an owning QObject. While the owner lives, its
 * callbacks get the result or the failure; once it is gone, pending requests are cancelled and
 * nothing is called, logged or shown. The shared post coroutine sends one request and notes in
 * Seen how it ended, which lets a test observe the work after the owner has been destroyed. Later
 * tests cover time-outs, messages in a window, callbacks that throw, and notifiers as owners.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>

#include <QObject>
#include <QPointer>

#include <qcorotimer.h>

#include "http_test_fixture.h"
#include "platform/provider/provider.h"
#include "platform/run_for.h"
#include "platform/ui_feedback.h"
#include "services/orvo/log_service.h"
#include "support/fake_ui_feedback.h"

using namespace httptest;
using Answer = FakeOrderServer::Answer;

namespace {

// BeforeTheReply drops the owner straight after starting, without checking that the request has
// arrived. WhileAwaiting first waits until the server has it. Both use an answer that never comes.
enum class OwnerGoes { BeforeTheReply, WhileAwaiting, AfterTheReply };
// Throws fails after a good reply, inside the work itself, so it differs from a request that
// fails.
enum class Work { NoValue, Value, Throws };

// What the work and the callbacks saw.
struct Seen {
    std::optional<HttpError::Kind> failure;  // the request's failure inside the work
    bool ended = false;                      // the work ran to its end (returned or threw)
    int done = 0;
    QList<int> values;
    QStringList errors;
};

// Returns the HTTP status, so a normal run yields 200. The pointers are taken by value: a
// coroutine keeps copies of its parameters, and so the client lives as long as the request.
QCoro::Task<int> post(std::shared_ptr<HttpClient> client, std::shared_ptr<Seen> seen)
{
    try {
        auto sending = client->send(HttpRequest::post("/v2/slow"));
        const HttpResponse response = co_await sending;
        seen->ended = true;
        co_return response.status;
    } catch (const HttpError& e) {
        // The failure is noted and then thrown on, so that runFor still gets to see it and decide
        // whether to report it.
        seen->failure = e.kind();
        seen->ended = true;
        throw;
    }
}

class RunForTest : public OrderServerTest {
protected:
    void SetUp() override
    {
        OrderServerTest::SetUp();
        // Only lines of level error are kept; others are dropped. The sink captures this, which is
        // why TearDown must remove it before the fixture goes away.
        LogService::setSink([this](const QString& level, const QString& line) {
            if (level == QLatin1String("error")) errorLines << line;
        });
    }
    void TearDown() override
    {
        LogService::setSink({});
        OrderServerTest::TearDown();
    }

    // Starts the work of the given shape for the owner; the callbacks record into `seen`.
    void start(Work work, QObject* owner, std::shared_ptr<Seen> seen)
    {
        auto client = orderserver::makeStandardClient(orderserver::kOrderPort);
        auto onError = [seen](const RunFailure& f) { seen->errors << f.message; };
        const RunOptions options{QStringLiteral("slow post")};
        switch (work) {
            case Work::NoValue:
                // This lambda is itself a coroutine, and its captures live in the lambda object,
                // not in the coroutine frame. It works only if runFor keeps the callable until the
                // work has ended.
                runFor(
                    owner,
                    [client, seen]() -> QCoro::Task<> {
                        auto posting = post(client, seen);
                        co_await posting;
                    },
                    [seen] { ++seen->done; }, onError, options);
                break;
            case Work::Value:
                // Here the lambda is a plain function that hands on the task of post. The captured
                // pointers are copied into that coroutine's parameters.
                runFor(
                    owner, [client, seen] { return post(client, seen); }, [seen](int v) { seen->values << v; }, onError,
                    options);
                break;
            case Work::Throws:
                runFor(
                    owner,
                    [client, seen]() -> QCoro::Task<int> {
                        auto posting = post(client, seen);
                        co_await posting;
                        // Reached only after a successful reply; if the request is cancelled, the
                        // co_await above throws first and this error never arises.
                        throw std::runtime_error("answer not understood");
                    },
                    [seen](int v) { seen->values << v; }, onError, options);
                break;
        }
    }

    QStringList errorLines;
};

TEST_F(RunForTest, CallbacksRunOnlyWhileTheOwnerLivesAndItsRequestIsCancelledWithIt)
{
    struct Row {
        OwnerGoes when;
        Work work;
    };
    const Row rows[] = {
        {OwnerGoes::BeforeTheReply, Work::NoValue}, {OwnerGoes::BeforeTheReply, Work::Value},
        {OwnerGoes::BeforeTheReply, Work::Throws},  {OwnerGoes::WhileAwaiting, Work::NoValue},
        {OwnerGoes::WhileAwaiting, Work::Value},    {OwnerGoes::WhileAwaiting, Work::Throws},
        {OwnerGoes::AfterTheReply, Work::NoValue},  {OwnerGoes::AfterTheReply, Work::Value},
        {OwnerGoes::AfterTheReply, Work::Throws},
    };
    // The nine rows share one fixture, so requests, alerts and log lines are cleared at the start
    // of a round.
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "owner goes " << int(row.when) << ", work " << int(row.work));
        server.clear();
        ui->alerts.clear();
        errorLines.clear();
        const bool answered = row.when == OwnerGoes::AfterTheReply;
        // No time-out on the request: a hanging answer ends only when the reply is aborted.
        server.setFallback(answered ? Answer::json(200, "{}") : Answer::hang());

        auto owner = std::make_unique<QObject>();
        auto seen = std::make_shared<Seen>();
        start(row.work, owner.get(), seen);
        if (row.when == OwnerGoes::WhileAwaiting) {
            ASSERT_TRUE(server.waitForRequests(1));
        }
        if (answered) {
            // Waits until one of the callbacks has run. Dropping the owner any earlier could
            // suppress the very call that this case wants to see.
            ASSERT_TRUE(
                testutil::waitUntil([&] { return seen->done + seen->values.size() + seen->errors.size() > 0; }));
        }
        owner.reset();
        // Set by post on success and on failure alike. With the hanging answer only a cancellation
        // can get there, so a time-out of this wait means the request was left running.
        ASSERT_TRUE(testutil::waitUntil([&] { return seen->ended; })) << "the hanging request was not aborted";

        if (answered) {
            EXPECT_FALSE(seen->failure.has_value());
            EXPECT_EQ(seen->done, row.work == Work::NoValue ? 1 : 0);
            // The 200 is the HTTP status that post returned, passed on unchanged to the callback.
            EXPECT_EQ(seen->values, row.work == Work::Value ? QList<int>{200} : QList<int>{});
            const QStringList failed = row.work == Work::Throws ? QStringList{"answer not understood"} : QStringList{};
            EXPECT_EQ(seen->errors, failed);
            // The log line is put together from the name in RunOptions, " failed: " and the
            // exception's message.
            EXPECT_EQ(errorLines, row.work == Work::Throws ? QStringList{"slow post failed: answer not understood"}
                                                           : QStringList{});
        } else {
            // post throws the cancellation on, yet it must vanish inside runFor: no callback, no
            // error line and no alert.
            EXPECT_EQ(seen->failure, HttpError::Kind::Cancelled) << "cancelled, not timed out";
            EXPECT_EQ(seen->done, 0);
            EXPECT_TRUE(seen->values.isEmpty());
            EXPECT_TRUE(seen->errors.isEmpty());
            EXPECT_TRUE(errorLines.isEmpty()) << errorLines.join('\n').toStdString();
        }
        EXPECT_TRUE(ui->alerts.isEmpty());
        EXPECT_TRUE(waitForLogUploads(0)) << "a cancelled request uploads no log line";
    }
}

TEST_F(RunForTest, ATimedOutRequestIsATimeOutAndIsReported)
{
    server.setFallback(Answer::hang());
    QObject owner;
    auto seen = std::make_shared<Seen>();
    auto client = orderserver::makeStandardClient(orderserver::kOrderPort);
    runFor(
        &owner,
        [client, seen]() -> QCoro::Task<> {
            HttpRequest request = HttpRequest::post("/v2/slow");
            // The 200 ms limit ends the hanging request while the owner is still alive, which
            // makes this a Timeout and not a Cancelled.
            request.receiveTimeoutMs = 200;
            try {
                auto sending = client->send(request);
                co_await sending;
            } catch (const HttpError& e) {
                seen->failure = e.kind();
                throw;
            }
        },
        {}, [seen](const RunFailure& f) { seen->errors << f.message; }, {QStringLiteral("slow post")});
    // Unlike a cancellation, a time-out is reported by every route checked here: the error
    // callback, one error line, one alert and one log upload.
    ASSERT_TRUE(testutil::waitUntil([&] { return !seen->errors.isEmpty(); }));
    EXPECT_EQ(seen->failure, HttpError::Kind::Timeout);
    EXPECT_EQ(seen->errors, QStringList{"Connection timed out"});
    EXPECT_EQ(errorLines, QStringList{"slow post failed: Connection timed out"});
    EXPECT_EQ(ui->alertTexts(), QStringList{unreachableText()});
    EXPECT_TRUE(waitForLogUploads(1));
}

TEST_F(RunForTest, EveryRequestOfTheWorkBelongsToItsOwner)
{
    // The first request is answered; the second, started after that await, hangs.
    int posts = 0;
    // Only requests for /v2/slow are counted. Another request, such as a log upload, gets
    // std::nullopt and so cannot use up the one good answer.
    server.setHandler([&](const FakeOrderServer::Request& r) -> std::optional<Answer> {
        if (r.rawPath != "/v2/slow") return std::nullopt;
        return ++posts == 1 ? Answer::json(200, "{}") : Answer::hang();
    });
    auto owner = std::make_unique<QObject>();
    auto first = std::make_shared<Seen>();
    auto second = std::make_shared<Seen>();
    auto client = orderserver::makeStandardClient(orderserver::kOrderPort);
    // The second request is created after the first co_await, when the call to runFor has already
    // returned. It must still belong to the owner, so ownership has to follow the work across its
    // suspensions.
    runFor(owner.get(), [client, first, second]() -> QCoro::Task<> {
        auto one = post(client, first);
        co_await one;
        auto two = post(client, second);
        co_await two;
    });
    // Both requests must have arrived before the owner goes; otherwise the second might be stopped
    // before sending and not while it hangs.
    ASSERT_TRUE(server.waitForRequests(2));
    owner.reset();
    ASSERT_TRUE(testutil::waitUntil([&] { return second->ended; }));
    EXPECT_FALSE(first->failure.has_value());
    EXPECT_EQ(second->failure, HttpError::Kind::Cancelled);
    EXPECT_TRUE(ui->alerts.isEmpty());
}

TEST_F(RunForTest, WorkStartedAfterItsOwnerWentSendsNothing)
{
    auto owner = std::make_unique<QObject>();
    auto seen = std::make_shared<Seen>();
    auto client = orderserver::makeStandardClient(orderserver::kOrderPort);
    HttpRequest request = HttpRequest::post("/v2/slow");
    // The owner is set by hand here and destroyed before sending. A request whose owner has gone
    // must stay distinct from one that never had an owner, since the latter is sent as usual.
    request.owner = owner.get();
    owner.reset();
    const auto out = attempt(client->send(request));
    ASSERT_TRUE(out.error);
    EXPECT_EQ(out.error->kind(), HttpError::Kind::Cancelled);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(RunForTest, FailuresAreShownThroughTheWindowPortWhenAsked)
{
    auto feedback = std::make_shared<FakeUiFeedback>();
    ProviderContainer window;
    // The window's container hands out the fake instead of the real feedback. The test keeps its
    // own pointer to it so that it can read the messages.
    window.set(uiFeedbackProvider, std::shared_ptr<UiFeedback>(feedback));
    QObject owner;
    const auto fails = []() -> QCoro::Task<int> {
        // Even a sleep of zero suspends the work, so the exception comes later from the event loop
        // and not during the call to runFor.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        throw std::runtime_error("printer offline");
    };
    bool quietEnded = false;
    runFor(&owner, fails, {}, [&](const RunFailure&) { quietEnded = true; }, {QStringLiteral("quiet")});
    ASSERT_TRUE(testutil::waitUntil([&] { return quietEnded; }));
    EXPECT_TRUE(feedback->messages.isEmpty()) << "shown only when asked";

    // The second field asks for the failure to be shown, and the third names the container whose
    // feedback object is to show it.
    RunOptions shown{QStringLiteral("print"), true, &window};
    runFor(
        &owner, fails, [](int) {}, {}, shown);
    ASSERT_TRUE(testutil::waitUntil([&] { return !feedback->messages.isEmpty(); }));
    EXPECT_EQ(feedback->messageTexts(), QStringList{"printer offline"});
    // Logging does not depend on showing: both runs leave an error line, the quiet one first.
    EXPECT_EQ(errorLines, (QStringList{"quiet failed: printer offline", "print failed: printer offline"}));
}

TEST_F(RunForTest, ACallbackThatThrowsIsLoggedAndGoesNoFurther)
{
    QObject owner;
    // The work never suspends, so the callback has already run and thrown when runFor returns; the
    // expectation below needs no waiting. The exception must end as a log line and not escape to
    // the caller.
    runFor(
        &owner, []() -> QCoro::Task<int> { co_return 1; }, [](int) { throw std::logic_error("bad row"); }, {},
        {QStringLiteral("fill list")});
    EXPECT_EQ(errorLines, QStringList{"fill list: callback failed: bad row"});
}

namespace {

class Loader : public Notifier<int> {
public:
    int build() override { return 0; }
    // Posts and takes the status as its state.
    void load(std::shared_ptr<HttpClient> client, std::shared_ptr<Seen> seen)
    {
        // The notifier is its own owner. The callback may use the bare this because it runs only
        // while the owner exists.
        runFor(
            this, [client, seen] { return post(client, seen); }, [this](int status) { setState(status); });
    }
};

}  // namespace

TEST_F(RunForTest, NotifierWorkKeepsItAliveAndEndsWithItsProvider)
{
    const NotifierProvider<Loader> loader(QStringLiteral("loader"), ProviderLifetime::AutoDispose);
    auto client = orderserver::makeStandardClient(orderserver::kOrderPort);

    {  // answered: the auto-dispose provider lives until the work set its state
        // The delay of 50 ms leaves time to connect to the changed signal below before the state
        // is set.
        server.setFallback(Answer::json(200, "{}").after(50));
        ProviderContainer window;
        auto seen = std::make_shared<Seen>();
        // A QPointer does not keep the object alive; it turns null when the object is deleted,
        // which is how the test sees the disposal.
        QPointer<Loader> object = window.notifier(loader).get();
        window.notifier(loader)->load(client, seen);
        // Starts at -1 so that a missing signal cannot be mistaken for the initial state 0 from
        // build or for the expected 200.
        int lastState = -1;
        QObject::connect(object, &NotifierBase::changed, [&] { lastState = object->state(); });
        ASSERT_TRUE(testutil::waitUntil([&] { return seen->ended; }));
        EXPECT_EQ(lastState, 200);
        EXPECT_TRUE(testutil::waitUntil([&] { return object.isNull(); })) << "disposed once the work ended";
    }
    {  // the window closes while the request hangs
        server.setFallback(Answer::hang());
        auto seen = std::make_shared<Seen>();
        auto window = std::make_unique<ProviderContainer>();
        window->notifier(loader)->load(client, seen);
        ASSERT_TRUE(server.waitForRequests(1));
        // Closing the container takes the notifier with it, running work or not, and the hanging
        // request is cancelled without an alert.
        window.reset();
        ASSERT_TRUE(testutil::waitUntil([&] { return seen->ended; }));
        EXPECT_EQ(seen->failure, HttpError::Kind::Cancelled);
        EXPECT_TRUE(ui->alerts.isEmpty());
    }
}

}  // namespace
