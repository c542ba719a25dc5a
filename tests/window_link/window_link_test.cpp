// The link between window 0 and a window it started as a process: frames, the check-in with the
// one-time token, replies, and what each side sees when the other goes.

#include <csignal>
#include <memory>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QtEndian>

#include "platform/window_manager.h"
#include "support/test_util.h"

namespace {

// Wire form: four bytes of length, high byte first, then that many bytes of JSON. The tests below
// that need a bad frame build it by hand.
QByteArray frame(const QJsonObject& object)
{
    return window_frames::encode(object);
}

TEST(WindowFrames, SplitAndJoinedFramesComeOutWhole)
{
    const QByteArray one = frame({{"seq", 1}, {"method", "order"}, {"argument", "{\"id\":\"o-1\"}"}});
    const QByteArray two = frame({{"seq", 2}, {"method", "reset"}, {"argument", QJsonValue()}});

    // Byte by byte: nothing until the last byte of the first frame.
    window_frames::Decoder slow;
    for (qsizetype i = 0; i < one.size(); ++i) {
        ASSERT_TRUE(slow.feed(one.mid(i, 1)));
        EXPECT_EQ(slow.take().size(), i + 1 == one.size() ? 1 : 0) << "after byte " << i;
    }

    // Two frames and the head of a third in one read, the rest in the next.
    window_frames::Decoder joined;
    const QByteArray three = frame({{"seq", 3}, {"reply", "Hello"}});
    // Three bytes stop inside the third frame's length, so the decoder has to keep part of a
    // length as well as part of a body.
    ASSERT_TRUE(joined.feed(one + two + three.left(3)));
    const QList<QJsonObject> first = joined.take();
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first[0].value("method").toString(), "order");
    EXPECT_EQ(first[0].value("argument").toString(), "{\"id\":\"o-1\"}");
    EXPECT_TRUE(first[1].value("argument").isNull());
    ASSERT_TRUE(joined.feed(three.mid(3)));
    const QList<QJsonObject> second = joined.take();
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(second[0].value("reply").toString(), "Hello");
}

// Qt's own parser supplies the expected result, so no body needs a hand-written answer: where
// QJsonDocument finds an object the decoder must give an equal one, and where it finds none the
// feed must fail.
TEST(WindowFrames, EveryFrameReadsAsQtsReaderReadsIt)
{
    // Some numbers sit at the edges: 9007199254740993 is 2^53 + 1, so reading it through a double
    // would change its last digit, and 18446744073709551615 is above the largest signed 64-bit
    // integer. The strings cover escapes, a surrogate pair and raw UTF-8, and one body repeats a
    // key.
    const QList<QByteArray> bodies{
        R"({"seq":1,"method":"order","argument":"{\"id\":\"o-1\",\"note\":\"a \\\"b\\\" \\\\ c\\n\"}"})",
        R"({"seq":2,"method":"order","argument":"Café 牛肉面 🍜 \/ \b\f\n\r\t end"})",
        R"({"seq":2,"method":"order","argument":"Caf\u00e9 \ud83c\udf5c"})",
        R"({"seq":3,"method":"reset","argument":null})",
        R"({"seq":9007199254740993,"reply":"","n":-12,"min":-9223372036854775808,"max":9223372036854775807})",
        R"({"x":1.5,"e":2e3,"big":18446744073709551615,"f":false,"t":true,"z":0,"neg":-0})",
        R"({"window":7,"token":"00ff"})",
        " { \"seq\" : 4 ,\n\t\"method\" : \"swipe_card\" }\r\n",
        R"({"seq":5,"argument":{"a":[1,2,{"b":null}]}})",
        R"({"seq":6,"seq":7})",
        R"({})",
        // Not JSON objects: the stream is broken, as Qt's reader says.
        "{\"argument\":\"a\xff\"}",
        "{\"argument\":\"a\x01\"}",
        R"({"seq":01})",
        R"({"seq":1}x)",
        R"({"seq":1,})",
        R"({"argument":"open)",
        R"({"flag":tru})",
    };
    for (const QByteArray& body : bodies) {
        SCOPED_TRACE(body.toStdString());
        QByteArray bytes(4, '\0');
        // The length counts bytes, not characters: é takes two in UTF-8.
        qToBigEndian<quint32>(quint32(body.size()), bytes.data());
        const QJsonDocument expected = QJsonDocument::fromJson(body);
        window_frames::Decoder decoder;
        ASSERT_EQ(decoder.feed(bytes + body), expected.isObject());
        const QList<QJsonObject> frames = decoder.take();
        ASSERT_EQ(frames.size(), expected.isObject() ? 1 : 0);
        if (expected.isObject()) EXPECT_EQ(frames[0], expected.object());
    }
}

TEST(WindowFrames, ABrokenStreamStaysBroken)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    QByteArray huge(4, '\0');
    // For this case just the four length bytes are fed, so the refusal must come from the length,
    // before a body arrives.
    qToBigEndian<quint32>(quint32(window_frames::kMaxFrameBytes + 1), huge.data());
    QByteArray array(4, '\0');
    qToBigEndian<quint32>(2, array.data());
    array += "[]";
    QByteArray garbage(4, '\0');
    qToBigEndian<quint32>(3, garbage.data());
    garbage += "{x}";
    for (const Case& c :
         {Case{"a length above the limit", huge}, Case{"a JSON array", array}, Case{"no JSON", garbage}}) {
        SCOPED_TRACE(c.name);
        window_frames::Decoder decoder;
        EXPECT_FALSE(decoder.feed(c.bytes));
        EXPECT_TRUE(decoder.broken());
        // The decoder does not try to find its place again: even a good frame is refused after a
        // bad one, and take() has nothing to give.
        EXPECT_FALSE(decoder.feed(frame({{"seq", 1}, {"method", "order"}})));
        EXPECT_TRUE(decoder.take().isEmpty());
    }
}

// Window 0 with a stand-in child process (it only sleeps); the test plays the child's socket.
class WindowLinkTest : public ::testing::Test {
protected:
    // The window is open once the process has started, with no child checked in yet; tests connect
    // one through rawChild or child. A new manager gives its first window the id 1, which the
    // expected texts below rely on.
    void SetUp() override
    {
        manager = std::make_unique<WindowManager>();
        manager->setMethodHandler([this](int id, const QString& method, const std::optional<QString>& argument) {
            // Reads as id:method:argument, with "-" for no argument: `cancel` without one gives
            // "1:cancel:-", while an empty argument would give "1:cancel:". Method and argument go
            // in with one arg() call, so a %3 inside the method text would not be filled in.
            received << QStringLiteral("%1:%2:%3").arg(id).arg(method, argument.value_or(QStringLiteral("-")));
            return QStringLiteral("ok");
        });
        QObject::connect(manager.get(), &WindowManager::windowClosed, [this](int id) { closed << id; });
        QObject::connect(manager.get(), &WindowManager::windowConnected, [this](int id) { connected << id; });
        WindowManager::Options options;
        options.program = QStringLiteral("sleep");
        const auto made = manager->createWindow({QStringLiteral("30")}, options);
        ASSERT_TRUE(made.has_value());
        id = *made;
    }
    // The handlers write to the lists, which are declared after the manager and would be destroyed
    // before it; resetting it here means a last signal still finds them.
    void TearDown() override { manager.reset(); }

    // A raw socket to the window's server, checked in with `token`.
    std::unique_ptr<QLocalSocket> rawChild(const QString& token)
    {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(manager->serverNameForTesting(id));
        EXPECT_TRUE(testutil::waitUntil([&] { return socket->state() == QLocalSocket::ConnectedState; }));
        // The check-in is sent but not yet judged when this returns: the caller waits for
        // `connected`, or for the socket to be closed.
        socket->write(frame({{"window", id}, {"token", token}}));
        socket->flush();
        return socket;
    }
    // The child as the program makes it.
    std::unique_ptr<WindowChannel> child()
    {
        auto channel = std::make_unique<WindowChannel>();
        channel->setHandler([this](const QString& method, const std::optional<QString>& argument) {
            childReceived << method + QLatin1Char(':') + argument.value_or(QStringLiteral("-"));
            return QStringLiteral("Hello from window %1").arg(id);
        });
        // Works once per window, as the manager empties the token after a good check-in.
        channel->checkIn(id, manager->tokenForTesting(id));
        auto* socket = new QLocalSocket;
        channel->attach(socket);
        socket->connectToServer(manager->serverNameForTesting(id));
        EXPECT_TRUE(testutil::waitUntil([&] { return connected.contains(id); }));
        return channel;
    }

    std::unique_ptr<WindowManager> manager;
    int id = 0;
    QStringList received;
    QStringList childReceived;
    QList<int> closed;
    QList<int> connected;
};

TEST_F(WindowLinkTest, MethodsAndRepliesGoBothWays)
{
    auto channel = child();
    ASSERT_TRUE(manager->isConnected(id));

    const auto reply = testutil::runTask(manager->invokeMethod(id, "order", QStringLiteral("{\"id\":\"o-1\"}")));
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(*reply, std::optional<QString>(QStringLiteral("Hello from window 1")));
    const auto second = testutil::runTask(manager->invokeMethod(id, "reset", std::nullopt));
    // The outer optional says the call finished in time, the inner one that a reply came.
    ASSERT_TRUE(second.has_value() && second->has_value());
    EXPECT_EQ(childReceived, (QStringList{"order:{\"id\":\"o-1\"}", "reset:-"}));

    const auto back = testutil::runTask(channel->invoke("payment_complete", std::nullopt));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, std::optional<QString>(QStringLiteral("ok")));
    EXPECT_EQ(received, QStringList{"1:payment_complete:-"});
}

TEST_F(WindowLinkTest, SendsBeforeTheChildChecksInArriveOnceItDoes)
{
    std::optional<QString> reply;
    bool done = false;
    // A coroutine lambda reads its captures through the lambda object, so `early` must live until
    // the body is done.
    auto early = [&]() -> QCoro::Task<> {
        auto sending = manager->invokeMethod(id, "update_settings", QStringLiteral("{}"));
        reply = co_await sending;
        done = true;
    };
    // Runs up to the co_await and comes back with the task unfinished: no child can answer yet.
    auto running = early();
    QCoreApplication::processEvents();
    EXPECT_FALSE(done);
    auto channel = child();
    ASSERT_TRUE(testutil::waitUntil([&] { return done; }));
    EXPECT_EQ(reply, std::optional<QString>(QStringLiteral("Hello from window 1")));
    EXPECT_EQ(childReceived, QStringList{"update_settings:{}"});
}

TEST_F(WindowLinkTest, FramesSplitAndJoinedOnTheSocketAllArrive)
{
    auto socket = rawChild(manager->tokenForTesting(id));
    ASSERT_TRUE(testutil::waitUntil([&] { return connected.contains(id); }));
    const QByteArray a = frame({{"seq", 1}, {"method", "cancel"}, {"argument", QJsonValue()}});
    const QByteArray b = frame({{"seq", 2}, {"method", "payment_complete"}, {"argument", "x"}});
    // Five bytes are the whole length and one byte of the body, so no method can come out yet. The
    // next write joins the rest to the complete second frame.
    socket->write(a.left(5));
    socket->flush();
    QCoreApplication::processEvents();
    EXPECT_TRUE(received.isEmpty());
    socket->write(a.mid(5) + b);
    socket->flush();
    ASSERT_TRUE(testutil::waitUntil([&] { return received.size() == 2; }));
    EXPECT_EQ(received, (QStringList{"1:cancel:-", "1:payment_complete:x"}));
    // Each method got its reply, in order.
    window_frames::Decoder replies;
    // The condition is never true, so the wait runs its full 200 ms and a surplus reply would be
    // counted too.
    testutil::waitUntil(
        [&] {
            replies.feed(socket->readAll());
            return false;
        },
        200);
    const QList<QJsonObject> frames = replies.take();
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(frames[0].value("seq").toInt(), 1);
    EXPECT_EQ(frames[1].value("seq").toInt(), 2);
    EXPECT_EQ(frames[1].value("reply").toString(), "ok");
}

TEST_F(WindowLinkTest, AWrongTokenIsDroppedAndTheRightChildStillGetsIn)
{
    const QString right = manager->tokenForTesting(id);
    QString wrong = right;
    // The first character becomes 'b' if it was 'a', otherwise 'a', so the token keeps its length
    // and surely differs.
    wrong[0] = wrong[0] == QLatin1Char('a') ? QLatin1Char('b') : QLatin1Char('a');
    // One changed character, nothing at all, and a correct beginning: each must be refused, and a
    // refusal must neither use up the token nor close the window.
    for (const QString& token : {wrong, QString(), right.left(10)}) {
        auto impostor = rawChild(token);
        EXPECT_TRUE(testutil::waitUntil([&] { return impostor->state() == QLocalSocket::UnconnectedState; }));
        EXPECT_FALSE(manager->isConnected(id));
    }
    // A connection that never checks in gets no methods either.
    auto silent = std::make_unique<QLocalSocket>();
    silent->connectToServer(manager->serverNameForTesting(id));
    ASSERT_TRUE(testutil::waitUntil([&] { return silent->state() == QLocalSocket::ConnectedState; }));

    // The silent connection is still open and must not take the child's place.
    auto channel = child();
    EXPECT_TRUE(manager->isConnected(id));
    EXPECT_TRUE(closed.isEmpty());
    // The token was used once: it is gone, and nobody can connect any more.
    EXPECT_TRUE(manager->tokenForTesting(id).isEmpty());
    QLocalSocket late;
    late.connectToServer(manager->serverNameForTesting(id));
    EXPECT_TRUE(testutil::waitUntil([&] { return late.state() == QLocalSocket::UnconnectedState; }));
    const auto reply = testutil::runTask(manager->invokeMethod(id, "reset", std::nullopt));
    ASSERT_TRUE(reply.has_value() && reply->has_value());
    EXPECT_TRUE(silent->bytesAvailable() == 0);
}

TEST_F(WindowLinkTest, TheChildGoingEndsWaitingCallsAndClosesTheWindow)
{
    // The child takes the method but never answers: its link goes first.
    auto socket = rawChild(manager->tokenForTesting(id));
    ASSERT_TRUE(testutil::waitUntil([&] { return connected.contains(id); }));
    bool done = false;
    // Starts with a value, so the empty reply at the end must come from the call.
    std::optional<QString> reply = QStringLiteral("unset");
    auto waiting = [&]() -> QCoro::Task<> {
        auto sending = manager->invokeMethod(id, "order", QStringLiteral("{}"));
        reply = co_await sending;
        done = true;
    };
    auto running = waiting();
    // Waits until the method has reached the child, so the call is surely under way when the link
    // is cut.
    ASSERT_TRUE(testutil::waitUntil([&] { return socket->bytesAvailable() > 0; }));
    EXPECT_FALSE(done);
    socket->abort();
    ASSERT_TRUE(testutil::waitUntil([&] { return done; }));
    EXPECT_FALSE(reply.has_value());
    // The lost link is enough to close the window; the test does not touch the sleeping process.
    ASSERT_TRUE(testutil::waitUntil([&] { return closed.contains(id); }));
    EXPECT_FALSE(manager->isOpen(id));
    // Later sends come back empty at once.
    const auto later = testutil::runTask(manager->invokeMethod(id, "reset", std::nullopt), 1000);
    ASSERT_TRUE(later.has_value());
    EXPECT_FALSE(later->has_value());
    EXPECT_EQ(closed, QList<int>{id});
}

TEST_F(WindowLinkTest, TheChildProcessDyingIsNoticed)
{
    // This channel's socket belongs to the test process and outlives the kill, so its closing has
    // to come from the manager's side.
    auto channel = child();
    const qint64 pid = manager->processIdForTesting(id);
    ASSERT_GT(pid, 0);
    ::kill(pid_t(pid), SIGKILL);
    ASSERT_TRUE(testutil::waitUntil([&] { return closed.contains(id); }));
    // The child's side of the link goes with it.
    EXPECT_TRUE(testutil::waitUntil([&] { return channel->isClosed(); }));
}

TEST(WindowChildTest, WindowZeroGoingEndsTheChildsWaitingCall)
{
    // A stand-in window 0 that takes the child's call and never answers.
    QLocalServer server;
    // The process id in the name keeps test runs at the same time apart.
    ASSERT_TRUE(server.listen(QStringLiteral("korvessa-window-test-%1").arg(QCoreApplication::applicationPid())));
    WindowChannel channel;
    bool childClosed = false;
    QObject::connect(&channel, &WindowChannel::closed, [&] { childClosed = true; });
    channel.checkIn(1, QStringLiteral("t"));
    auto* socket = new QLocalSocket;
    channel.attach(socket);
    socket->connectToServer(server.fullServerName());
    ASSERT_TRUE(testutil::waitUntil([&] { return server.hasPendingConnections(); }));
    // The server is the parent of the socket it hands out. Being declared later, this pointer
    // deletes the socket first, and the server then no longer has it to delete.
    std::unique_ptr<QLocalSocket> parent(server.nextPendingConnection());
    bool done = false;
    std::optional<QString> reply = QStringLiteral("unset");
    auto waiting = [&]() -> QCoro::Task<> {
        auto sending = channel.invoke("cancel", std::nullopt);
        reply = co_await sending;
        done = true;
    };
    auto running = waiting();
    window_frames::Decoder decoder;
    QList<QJsonObject> frames;
    ASSERT_TRUE(testutil::waitUntil([&] {
        // The two frames may come in one read or several, so they are gathered until both are
        // there: the check-in first, then the call.
        decoder.feed(parent->readAll());
        frames += decoder.take();
        return frames.size() == 2;
    }));
    EXPECT_EQ(frames[0].value("token").toString(), "t");
    EXPECT_EQ(frames[1].value("method").toString(), "cancel");
    parent->abort();
    ASSERT_TRUE(testutil::waitUntil([&] { return done; }));
    EXPECT_TRUE(childClosed);
    EXPECT_FALSE(reply.has_value());
}

TEST(WindowClientTest, WithoutTheEnvironmentThereIsNoParent)
{
    qunsetenv(window_environment::kServer);
    qunsetenv(window_environment::kToken);
    EXPECT_EQ(WindowClient::connectToParent(1), nullptr);
    // The four fields are x, y, width and height: at x = 1920 the window starts right of a
    // 1920-wide screen.
    qputenv(window_environment::kGeometry, "1920,0,1280,720");
    EXPECT_EQ(WindowClient::placement(), QRect(1920, 0, 1280, 720));
    // One field that is no number voids the whole placement: the result is a null rectangle, not a
    // partly filled one.
    qputenv(window_environment::kGeometry, "1920,0,wide,720");
    EXPECT_EQ(WindowClient::placement(), QRect());
    // The environment belongs to the whole process, so the value must not be left for later tests
    // or the processes they start.
    qunsetenv(window_environment::kGeometry);
}

}  // namespace
