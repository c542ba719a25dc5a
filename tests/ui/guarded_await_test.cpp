// Member coroutines that await through the page's guard: once the page went nothing after the
// await runs and nothing is reported, and what the coroutine starts after a dialog, a timer or a
// signal is tied to the page like its first request.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <qcorosignal.h>
#include <qcorotask.h>
#include <qcorotimer.h>

#include "http/http_test_fixture.h"
#include "ui/kit/guarded.h"
#include "ui/kit/overlay.h"
#include "ui/kit/page.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/overlay_of.h"
#include "ui/shell/result_slot.h"
#include "utils/log_service.h"

namespace guardedawait {

using namespace httptest;
using Answer = FakeOrderServer::Answer;

// Being declared in a .cpp file, this Q_OBJECT class needs the moc include at the end of the file
// to link.
class Emitter : public QObject {
    Q_OBJECT
signals:
    void fired(int value);
};

// How one request ended.
struct RequestEnd {
    bool ended = false;
    // Stays empty when the request returned a status, so `ended` with no failure means success.
    std::optional<HttpError::Kind> failure;
};

// What one coroutine did.
struct Record {
    bool after = false;  // the code after the first await ran
    bool ended = false;  // its frame unwound or returned
    std::optional<int> value;
    std::optional<HttpError::Kind> caught;  // what the guarded await threw
    RequestEnd first;                       // the request awaited first (Kind::Request)
    RequestEnd late;                        // the request made after the first await
    QStringList errors;                     // the run's failure callback
};

// Marks the coroutine's end however it ends.
struct EndMark {
    // Shared ownership lets the test read the record after both the page and the coroutine frame
    // are gone.
    std::shared_ptr<Record> record;
    ~EndMark() { record->ended = true; }
};

// A request that keeps how it ended.
QCoro::Task<int> post(std::shared_ptr<HttpClient> client, QString path, std::shared_ptr<Record> record,
                      RequestEnd Record::*end)
{
    // Client, path and record are taken by value, so the frame holds its own copies across the
    // suspension; `end` selects whether the outcome goes into `first` or `late`.
    try {
        auto sending = client->send(HttpRequest::post(path));
        const HttpResponse response = co_await sending;
        ((*record).*end).ended = true;
        // A body of exactly "[]" counts as undecodable: the throw lands in the handler below,
        // which adds the Decode kind to the end already marked. A body of "{}" passes and the
        // status, such as 200, is returned.
        if (response.body == "[]") throw HttpError(HttpError::Kind::Decode, QStringLiteral("not an object"));
        co_return response.status;
    } catch (const HttpError& e) {
        ((*record).*end).failure = e.kind();
        ((*record).*end).ended = true;
        // Rethrown so the awaiting coroutine sees the same error; the record only listens in.
        throw;
    }
}

enum class Kind { Request, Dialog, Timer, Signal };
// The three moments at which the page is destroyed: in the same turn as start(), once the awaited
// thing is under way, or after it completed but before the page's continuation resumes.
enum class Dies { BeforeItsWorkMoves, WhileWaiting, AfterItCompleted };

const char* name(Kind kind)
{
    switch (kind) {
        case Kind::Request:
            return "request";
        case Kind::Dialog:
            return "dialog";
        case Kind::Timer:
            return "timer";
        case Kind::Signal:
            return "signal";
    }
    return "";
}

// What the page awaits, set up by the test and reachable after the page went.
struct Waits {
    std::shared_ptr<HttpClient> client;
    // Becomes null when the dialog is deleted, which lets complete() tell whether there is still
    // something to answer.
    QPointer<OverlayOf<int>> dialog;
    QTimer timer;
    Emitter emitter;
    // Runs once the first request completed, before the page's continuation.
    std::function<void()> onAnswered;
};

// A page whose start() runs body() as a page-bound run. It keeps only a reference to the Waits, so
// the Waits must outlive it; the fixture's TearDown() resets the page before them.
class ProbePage : public Page {
public:
    ProbePage(const PageContext& context, Waits& waits) : Page(context), m_waits(waits) {}

    // Awaits one thing of `kind`, then (when `late`) sends a request that may hang.
    void start(Kind kind, std::shared_ptr<Record> record, bool late = false)
    {
        // The failure callback captures the record and not `this`, so it could run without
        // touching the page. No completion callback is given, and the label "probe" is what the
        // error line starts with, as in "probe failed: not an object".
        run([this, kind, record, late]() -> QCoro::Task<> { return body(kind, record, late); }, {},
            [record](const RunFailure& f) { record->errors << f.message; }, {QStringLiteral("probe")});
    }

private:
    QCoro::Task<> body(Kind kind, std::shared_ptr<Record> record, bool late)
    {
        // Declared first and therefore destroyed last of the locals: once `ended` is true, the
        // tasks declared further down in this frame are gone too.
        const EndMark mark{record};
        int value = 0;
        switch (kind) {
            case Kind::Request: {
                auto posting = requestThen(record);
                try {
                    value = co_await guarded(posting);
                } catch (const HttpError& e) {
                    // Only an HttpError is noted here, so the tests can use `caught` to see
                    // whether this handler ran; it must stay empty when the await ends because the
                    // page went. The rethrow lets the run report the error.
                    record->caught = e.kind();
                    throw;
                }
                break;
            }
            case Kind::Dialog: {
                auto showing = overlays().show(m_waits.dialog);
                const RouteResult answer = co_await guarded(showing);
                // An answer without a value becomes -1, so it cannot pass for the 7 that the tests
                // send.
                value = answer ? answer->toInt() : -1;
                break;
            }
            case Kind::Timer:
                // A timer delivers no value, so 7 is set by hand to match what the dialog and
                // signal rows receive.
                co_await guarded(m_waits.timer);
                value = 7;
                break;
            case Kind::Signal: {
                auto signalled = qCoro(&m_waits.emitter, &Emitter::fired);
                value = co_await guarded(signalled);
                break;
            }
        }
        // Touches the page: with the page gone this would be a use after free.
        m_seen = value;
        // Read back through the member, so a right value in the record also shows that the page
        // was usable at this point.
        record->value = m_seen;
        record->after = true;
        // With `late` set the coroutine goes on to suspend a second time, now after a resumption,
        // which is where the tie to the page has to have been kept.
        if (!late) co_return;
        auto posting = post(m_waits.client, QStringLiteral("/v2/late"), record, &Record::late);
        co_await guarded(posting);
    }

    // Wraps post() to give the tests a hook between the request's completion and the continuation
    // in body().
    QCoro::Task<int> requestThen(std::shared_ptr<Record> record)
    {
        // The reference is fetched before the suspension because `this` may be destroyed by the
        // time the coroutine resumes; `m_waits` could not be read then.
        Waits& waits = m_waits;
        auto posting = post(waits.client, QStringLiteral("/v2/first"), record, &Record::first);
        const int status = co_await posting;  // unguarded: touches only what outlives the page
        // The hook may destroy the page while this member coroutine is still running. After it
        // only the local `status` is used.
        if (waits.onAnswered) waits.onAnswered();
        co_return status;
    }

    Waits& m_waits;
    int m_seen = 0;
};

// Owns what the page depends on separately from the page, so a test can destroy the page at a
// chosen moment with page.reset() and still inspect the records, the log lines and the alerts
// afterwards.
class GuardedAwaitTest : public OrderServerTest {
protected:
    void SetUp() override
    {
        OrderServerTest::SetUp();
        // The sink captures `this`, so TearDown() has to replace it before the fixture is
        // destroyed.
        LogService::setSink([this](const QString& level, const QString& line) {
            if (level == QLatin1String("error")) errorLines << line;
        });
        host = std::make_unique<OverlayHost>(&surface);
        waits = std::make_unique<Waits>();
        waits->client = orderserver::makeStandardClient(orderserver::kOrderPort);
        waits->timer.setSingleShot(true);
    }
    void TearDown() override
    {
        // The page goes first because it uses the host and refers to the waits; the waits go last
        // of the three.
        page.reset();
        host.reset();
        waits.reset();
        LogService::setSink({});
        OrderServerTest::TearDown();
    }

    PageContext context() { return PageContext{&window, nullptr, host.get(), Role::Pos}; }
    // Replaces the page of an earlier row. The new page is constructed before the old one is
    // destroyed.
    ProbePage* open()
    {
        page = std::make_unique<ProbePage>(context(), *waits);
        return page.get();
    }
    // Before a row: the first request is answered with 200 (or hangs), the late one hangs.
    void prepare(Kind kind, bool answerFirst)
    {
        server.clear();
        ui->alerts.clear();
        errorLines.clear();
        server.setHandler([answerFirst](const FakeOrderServer::Request& r) -> std::optional<Answer> {
            if (r.rawPath == "/v2/first" && answerFirst) return Answer::json(200, "{}");
            return Answer::hang();
        });
        // Drops the hook of an earlier row, which would otherwise destroy this row's page.
        waits->onAnswered = {};
        if (kind == Kind::Dialog) waits->dialog = new OverlayOf<int>(context());
        // An hour is far longer than a test runs, so the timer fires only when complete() restarts
        // it.
        if (kind == Kind::Timer) waits->timer.start(std::chrono::hours(1));
    }
    // Waits until the awaited thing is plainly under way.
    bool underWay(Kind kind)
    {
        switch (kind) {
            case Kind::Request:
                return server.waitForRequests(1);
            case Kind::Dialog:
                // The fixture never calls show() on `surface`, and isVisible() needs shown
                // ancestors; isVisibleTo() asks only about the widgets between the dialog and the
                // surface.
                return testutil::waitUntil([&] { return waits->dialog && waits->dialog->isVisibleTo(&surface); });
            case Kind::Timer:
                return testutil::waitUntil([&] { return waits->timer.isActive(); });
            case Kind::Signal:
                // Waiting for a signal leaves nothing to observe from outside, so this holds at
                // once.
                return testutil::waitUntil([] { return true; });
        }
        return false;
    }
    // Completes the awaited thing with 7 (a request completes through the server).
    void complete(Kind kind)
    {
        switch (kind) {
            case Kind::Request:
                // Nothing to trigger here: the handler set by prepare() has already decided
                // whether the request is answered or hangs.
                break;
            case Kind::Dialog:
                // The dialog may have been deleted together with the page in the rows where the
                // page dies first.
                if (waits->dialog) waits->dialog->answer(7);
                break;
            case Kind::Timer:
                // Restarts the hour-long timer with a zero interval, so it fires on a coming pass
                // of the event loop and not inside this call.
                waits->timer.start(0);
                break;
            case Kind::Signal:
                emit waits->emitter.fired(7);
                break;
        }
    }
    // Nothing was reported: no failure callback, no error line, no alert, no log upload.
    void expectQuiet(const Record& record)
    {
        EXPECT_TRUE(record.errors.isEmpty()) << record.errors.join('\n').toStdString();
        EXPECT_TRUE(errorLines.isEmpty()) << errorLines.join('\n').toStdString();
        EXPECT_TRUE(ui->alerts.isEmpty()) << ui->alertTexts().join('\n').toStdString();
        EXPECT_TRUE(waitForLogUploads(0));
    }

    QWidget surface;
    std::unique_ptr<OverlayHost> host;
    std::unique_ptr<Waits> waits;
    std::unique_ptr<ProbePage> page;
    QStringList errorLines;
};

const Kind kKinds[] = {Kind::Request, Kind::Dialog, Kind::Timer, Kind::Signal};

TEST_F(GuardedAwaitTest, WhileThePageLivesTheContinuationGetsTheValue)
{
    for (Kind kind : kKinds) {
        SCOPED_TRACE(name(kind));
        prepare(kind, true);
        auto record = std::make_shared<Record>();
        open()->start(kind, record);
        ASSERT_TRUE(underWay(kind));
        complete(kind);
        ASSERT_TRUE(testutil::waitUntil([&] { return record->ended; }));
        EXPECT_TRUE(record->after);
        // The request row yields the HTTP status, the other kinds the 7 from complete() or body().
        EXPECT_EQ(record->value, kind == Kind::Request ? 200 : 7);
        expectQuiet(*record);
    }
}

TEST_F(GuardedAwaitTest, TheAwaitedWorksFailurePassesThroughUnchanged)
{
    // prepare() is not called here, so the fallback answers the request. The status is 200, but
    // post() turns the "[]" body into a Decode error, which passes through requestThen() and
    // guarded() to the handler in body() and then to the run's failure callback.
    server.setFallback(Answer::json(200, "[]"));
    auto record = std::make_shared<Record>();
    open()->start(Kind::Request, record);
    ASSERT_TRUE(testutil::waitUntil([&] { return record->ended; }));
    EXPECT_FALSE(record->after);
    EXPECT_EQ(record->caught, HttpError::Kind::Decode);
    EXPECT_EQ(record->errors, QStringList{"not an object"});
    EXPECT_EQ(errorLines, QStringList{"probe failed: not an object"});
}

TEST_F(GuardedAwaitTest, OnceThePageWentNothingAfterTheAwaitRunsAndNothingIsReported)
{
    const Dies timings[] = {Dies::BeforeItsWorkMoves, Dies::WhileWaiting, Dies::AfterItCompleted};
    for (Kind kind : kKinds) {
        for (Dies dies : timings) {
            SCOPED_TRACE(testing::Message() << name(kind) << ", page dies " << int(dies));
            // Also decides whether the server answers: in the two earlier timings the first
            // request hangs, so only the page's end can finish it.
            const bool after = dies == Dies::AfterItCompleted;
            prepare(kind, after);
            // Goes in the same turn as the awaited thing completes, before the continuation.
            QMetaObject::Connection dying;
            // The request completes inside requestThen(), so the page is destroyed from there,
            // before body() can resume.
            if (after && kind == Kind::Request) waits->onAnswered = [&] { page.reset(); };
            if (after && kind == Kind::Timer)
                dying = QObject::connect(&waits->timer, &QTimer::timeout, &surface, [&] { page.reset(); });

            auto record = std::make_shared<Record>();
            open()->start(kind, record);
            // Skipped for the earliest timing, so the page goes before the event loop has had a
            // turn.
            if (dies != Dies::BeforeItsWorkMoves) ASSERT_TRUE(underWay(kind));
            if (!after) page.reset();
            complete(kind);
            // The dialog and the signal complete by a direct call, and the page is destroyed right
            // after it. The checks below therefore also require that the continuation does not run
            // inside answer() or the emit.
            if (after && (kind == Kind::Dialog || kind == Kind::Signal)) page.reset();
            ASSERT_TRUE(testutil::waitUntil([&] { return record->ended; })) << "the coroutine did not end";
            // The timer is shared by all rows, and a leftover connection would destroy the page of
            // a later timer row. For rows that made no connection this does nothing.
            QObject::disconnect(dying);

            EXPECT_FALSE(page);
            EXPECT_FALSE(record->after);
            EXPECT_FALSE(record->caught.has_value()) << "the page's own handler ran";
            if (kind == Kind::Request) {
                // An answered request has no failure even though the page died before using the
                // answer; a hanging one must be aborted as Cancelled.
                EXPECT_EQ(record->first.failure,
                          after ? std::nullopt : std::optional<HttpError::Kind>(HttpError::Kind::Cancelled));
            }
            expectQuiet(*record);
        }
    }
}

TEST_F(GuardedAwaitTest, ARequestMadeAfterTheFirstAwaitEndsWithThePage)
{
    for (Kind kind : kKinds) {
        SCOPED_TRACE(name(kind));
        prepare(kind, true);
        auto record = std::make_shared<Record>();
        open()->start(kind, record, true);
        ASSERT_TRUE(underWay(kind));
        complete(kind);
        // The late request has to reach the server before the page is destroyed, or there would be
        // no running request to abort. The handler leaves it hanging.
        ASSERT_TRUE(testutil::waitUntil([&] {
            for (const auto& r : server.requests())
                if (r.rawPath == "/v2/late") return true;
            return false;
        }));
        EXPECT_TRUE(record->after);
        page.reset();
        ASSERT_TRUE(testutil::waitUntil([&] { return record->late.ended; })) << "the late request was not aborted";
        EXPECT_EQ(record->late.failure, HttpError::Kind::Cancelled) << "cancelled, not timed out";
        // A separate wait, because post() marks the request's end before the exception has unwound
        // body().
        ASSERT_TRUE(testutil::waitUntil([&] { return record->ended; }));
        expectQuiet(*record);
    }
}

// The free form, for any object, and the awaits that need no suspension.
QCoro::Task<> awaitForObject(QObject* owner, std::shared_ptr<ResultSlot> slot, std::shared_ptr<QStringList> seen)
{
    // The lambda captures nothing, so its coroutine does not depend on the temporary closure,
    // which is destroyed at the end of this statement. QCoro tasks start eagerly, so `ready` is
    // already finished when it is awaited.
    auto ready = []() -> QCoro::Task<int> { co_return 5; }();
    // With a null owner this await already throws, although its value is there: "ready 5" is never
    // noted.
    const int value = co_await guardedBy(owner, ready);
    *seen << QStringLiteral("ready %1").arg(value);
    const RouteResult answer = co_await guardedBy(owner, slot->wait());
    *seen << QStringLiteral("slot %1").arg(answer ? answer->toInt() : -1);
    // Read after a real suspension, to show that the tie to the owner is in force again once the
    // coroutine resumes.
    const AsyncOwner::Tie tie = AsyncOwner::current();
    *seen << QStringLiteral("tied %1").arg(tie.active && tie.owner == owner);
}

// Turns the way a task ends into a last entry of `seen`. The task is taken by value, so this frame
// keeps it alive while it waits.
QCoro::Task<> catchEnd(QCoro::Task<> task, std::shared_ptr<QStringList> seen)
{
    try {
        co_await task;
        *seen << QStringLiteral("returned");
    } catch (const OwnerGone&) {
        *seen << QStringLiteral("owner gone");
    }
}

TEST_F(GuardedAwaitTest, AnyObjectCanOwnTheAwaitAndAMissingOwnerEndsItAtOnce)
{
    QObject owner;
    auto seen = std::make_shared<QStringList>();
    auto slot = std::make_shared<ResultSlot>();
    auto running = catchEnd(awaitForObject(&owner, slot, seen), seen);
    EXPECT_EQ(*seen, QStringList{"ready 5"}) << "a finished task is awaited without suspending";
    slot->complete(QVariant(3));
    // Four entries: slot, tie and return join the "ready 5" noted before the slot was completed.
    ASSERT_TRUE(testutil::waitUntil([&] { return seen->size() == 4; }));
    EXPECT_EQ(*seen, (QStringList{"ready 5", "slot 3", "tied 1", "returned"}));

    seen->clear();
    auto alone = catchEnd(awaitForObject(nullptr, std::make_shared<ResultSlot>(), seen), seen);
    EXPECT_EQ(*seen, QStringList{"owner gone"});
}

// Work run for one object that stopped at an await guarded for another (a part of the page).
TEST_F(GuardedAwaitTest, WorkThatStoppedForAnotherObjectEndsQuietlyInItsRun)
{
    // Work with a result and work without one go through runFor() with different completion
    // callbacks, so both are covered.
    for (const bool value : {false, true}) {
        SCOPED_TRACE(value ? "work with a value" : "work without one");
        errorLines.clear();
        QObject runner;
        auto part = std::make_unique<QObject>();
        // The work gets a plain pointer so that it does not keep the part alive; part.reset()
        // below really ends it.
        QObject* partPointer = part.get();
        auto record = std::make_shared<Record>();
        int done = 0;
        waits->timer.start(std::chrono::hours(1));
        QTimer* timer = &waits->timer;
        const auto onError = [record](const RunFailure& f) { record->errors << f.message; };
        if (value) {
            runFor(
                &runner,
                [partPointer, timer, record]() -> QCoro::Task<int> {
                    const EndMark mark{record};
                    co_await guardedBy(partPointer, *timer);
                    record->after = true;
                    co_return 1;
                },
                [&done](int) { ++done; }, onError, {QStringLiteral("part")});
        } else {
            runFor(
                &runner,
                [partPointer, timer, record]() -> QCoro::Task<> {
                    const EndMark mark{record};
                    co_await guardedBy(partPointer, *timer);
                    record->after = true;
                },
                [&done] { ++done; }, onError, {QStringLiteral("part")});
        }
        // The part goes while `runner` lives on, so the run itself still has its owner. Even so,
        // its work was stopped and has no result: neither the completion nor the failure callback
        // may be called.
        part.reset();
        timer->start(0);
        ASSERT_TRUE(testutil::waitUntil([&] { return record->ended; }));
        EXPECT_FALSE(record->after);
        EXPECT_EQ(done, 0);
        EXPECT_TRUE(record->errors.isEmpty()) << record->errors.join('\n').toStdString();
        EXPECT_TRUE(errorLines.isEmpty()) << errorLines.join('\n').toStdString();
    }
}

}  // namespace guardedawait

#include "guarded_await_test.moc"
