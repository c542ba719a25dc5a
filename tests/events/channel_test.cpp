/*
 * Runs the WebSocket channel of UdpEventManager against a local fake server, with real socket
 * traffic but a clock that the tests move by hand. Timers fire only when a test advances the clock
 * or fires them by name, while whatever depends on the socket is waited for with waitUntil. A
 * typical test starts the channel, waits for the connection, disturbs it, and then compares the
 * recorded timer intervals, the log lines and the connections seen by the server. The manager is
 * used through static calls, so its state is shared by the whole process, and the tests that
 * change the key have to reset it.
 */
#include <gtest/gtest.h>

#include "events_fixture.h"
#include "providers/event_channel_status.h"
#include "support/fake_event_channel.h"

namespace {

class ChannelTest : public EventsTest {
protected:
    void SetUp() override
    {
        EventsTest::SetUp();
        ASSERT_TRUE(server.listen());
        // The fake server picks its port when it starts to listen, so the override can only be set
        // after listen() has succeeded.
        orderserver::setPortOverrideForTests(orderserver::kOrderPort, server.port());
    }

    // Detached rather than awaited, so that a test can move the clock while the connect is still
    // pending, as it is with a stalled handshake.
    void start() { detachTask(UdpEventManager::startWebSocket(), "test start"); }

    // Needs both ends to see the connection as open. n counts the connections made since the
    // server started, lost ones included, so the first reconnect is number 2; an unexpected extra
    // connection makes this false.
    bool openedNth(int n)
    {
        return server.waitForOpen(1) && testutil::waitUntil([&] { return UdpEventManager::isSocketOpen(); }) &&
               int(server.paths().size()) == n;
    }

    // Counts the reconnect timers started so far, not those still running, so n goes up by one
    // with each lost or failed connection.
    bool waitForReconnects(int n)
    {
        return testutil::waitUntil([&] { return int(clock->intervals("reconnect").size()) >= n; });
    }

    FakeEventChannel server;
};

TEST_F(ChannelTest, ConnectsToTheDevicePathAndReceivesFrames)
{
    start();
    ASSERT_TRUE(openedNth(1)) << log.join("\n").toStdString() << server.attempts();
    EXPECT_EQ(server.paths(), QStringList{"/ws/dev-1"}) << log.join("\n").toStdString();
    EXPECT_EQ(logged(QStringLiteral("WebSocket connected ws://127.0.0.1:%1/ws/dev-1").arg(server.port())), 1);
    EXPECT_EQ(clock->intervals("ping"), QList<int>{10000});

    QStringList got;
    QObject page;
    UdpEventManager::AddUpdateOrderEventHandler(&page, [&](const QString& status) { got << status; });
    server.sendEvent(eventframetest::eventRecord("c1", "ORDER", "paid", {"dev-1"}));
    ASSERT_TRUE(testutil::waitUntil([&] { return !got.isEmpty(); }));
    EXPECT_EQ(got, QStringList{"paid"});
}

TEST_F(ChannelTest, DeviceIdentifierStaysOnePathSegment)
{
    // Unescaped, the slash would add a path segment and the question mark would begin a query.
    // They must arrive as %2F and %3F.
    LocalStorage::setDeviceId(QStringLiteral("a/b?c"));
    start();
    ASSERT_TRUE(openedNth(1));
    EXPECT_EQ(server.paths(), QStringList{"/ws/a%2Fb%3Fc"});
}

TEST_F(ChannelTest, AServerAddressThatIsNotAHostOpensNothing)
{
    // Put into a URL as it is, this text would turn its tail into a path. It is refused before a
    // socket is opened, yet handled like a failed connect, with the usual first delay of 1 s.
    LocalStorage::setServerIp(QStringLiteral("127.0.0.1/evil"));
    auto started = UdpEventManager::startWebSocket();
    ASSERT_TRUE(testutil::runTask(std::move(started)));
    EXPECT_EQ(logged("WebSocket connect failed: not a valid server address"), 1);
    EXPECT_EQ(server.attempts(), 0);
    EXPECT_EQ(clock->intervals("reconnect"), QList<int>{1000});
}

TEST_F(ChannelTest, BadFramesAreDroppedAndTheConnectionStays)
{
    start();
    ASSERT_TRUE(openedNth(1));
    QStringList got;
    QObject page;
    UdpEventManager::AddUpdateOrderEventHandler(&page, [&](const QString& s) { got << s; });
    // Both handlers write to one list. The prefix shows which one ran, so a damaged ORDER_SAVED
    // record that got through would be visible in the result.
    UdpEventManager::AddAnOrderSomewhereUpdatedEventHandler(&page, [&](const QString& s) { got << "saved " + s; });

    // The frame, the JSON and the Base64 of this record are valid; only the inflating can fail.
    Json badZlib = eventframetest::eventRecord("c1", "ORDER_SAVED");
    badZlib["Data"] = QString::fromLatin1(QByteArray("not zlib at all!").toBase64()).toStdString();
    Json badUtf8 = eventframetest::eventRecord("c1", "ORDER_SAVED");
    // This data inflates well but is not UTF-8: 0xC3 opens a two-byte sequence and 0x28 cannot
    // continue it.
    badUtf8["Data"] = QString::fromLatin1(eventframetest::zlibCompress("\xc3\x28").toBase64()).toStdString();
    const QByteArray iv(16, 'v');
    // In order: another company's record, a character outside the Base64 alphabet, a block that
    // decrypts to no valid padding, sixteen bytes with nothing beside the IV, and the two records
    // with bad data.
    const QStringList bad{
        frame("ORDER", "paid", {"dev-1"}, "other company"),
        frame("ORDER", "paid").replace(4, 1, QLatin1Char('!')),
        QString::fromLatin1(
            (eventframetest::encryptRaw(QByteArray(16, 'x'), eventframetest::testKey(), iv, false) + iv).toBase64()),
        QString::fromLatin1(QByteArray(16, 'x').toBase64()),
        eventframetest::frame(badZlib),
        eventframetest::frame(badUtf8),
    };
    for (const QString& text : bad) server.sendText(text);
    // Sent last on the same connection. WebSocket messages keep their order, so once this one
    // arrives the bad ones have been dealt with, and a list holding only "open" proves that none
    // was delivered.
    server.sendEvent(eventframetest::eventRecord("c1", "ORDER", "open", {"dev-1"}));
    ASSERT_TRUE(testutil::waitUntil([&] { return !got.isEmpty(); }));
    EXPECT_EQ(got, QStringList{"open"});
    EXPECT_TRUE(UdpEventManager::isSocketOpen());
    EXPECT_EQ(logged("WebSocket disconnected"), 0);
}

TEST_F(ChannelTest, AnOversizedFrameIsRefusedAndTheChannelReconnects)
{
    start();
    ASSERT_TRUE(openedNth(1));
    QStringList got;
    QObject page;
    UdpEventManager::AddUpdateOrderEventHandler(&page, [&](const QString& s) { got << s; });

    // A record that would be read, were it not for its length.
    QByteArray plain = QByteArray::fromStdString(eventframetest::eventRecord("c1", "ORDER", "big", {"dev-1"}).dump());
    // JSON allows trailing spaces, so the record stays valid. The filler alone becomes
    // kMaxFrameBytes characters of Base64, and the record itself pushes the text over the limit.
    plain.append(QByteArray(eventframe::kMaxFrameBytes * 3 / 4, ' '));
    server.sendText(eventframetest::encryptFrame(plain));
    // Unlike a frame that fails to decode, one that is too long ends the connection, so the
    // channel has to come back through the reconnect timer.
    ASSERT_TRUE(waitForReconnects(1)) << log.join("\n").toStdString();
    EXPECT_EQ(clock->intervals("reconnect"), QList<int>{1000});
    EXPECT_EQ(logged("WebSocket disconnected"), 1);
    EXPECT_FALSE(UdpEventManager::isSocketOpen());

    // Advancing by the time that is left fires the pending timer without assuming its length.
    clock->advance(clock->dueIn("reconnect"));
    ASSERT_TRUE(openedNth(2));
    server.sendEvent(eventframetest::eventRecord("c1", "ORDER", "paid", {"dev-1"}));
    ASSERT_TRUE(testutil::waitUntil([&] { return !got.isEmpty(); }));
    EXPECT_EQ(got, QStringList{"paid"}) << "the oversized record never reached a handler";
}

TEST_F(ChannelTest, FailingConnectsBackOffFromOneToSixtyFourSeconds)
{
    server.setMode(FakeEventChannel::Mode::Refuse);
    start();
    // The delay doubles with each failure and stops at 64 s: the eighth value would be 128000
    // without the cap.
    const QList<int> expected{1000, 2000, 4000, 8000, 16000, 32000, 64000, 64000};
    for (int i = 0; i < expected.size(); ++i) {
        // The refusal comes back over a real socket, so the next timer exists only some time after
        // the clock has moved. Advancing before it is there would have nothing to fire.
        ASSERT_TRUE(waitForReconnects(i + 1)) << i;
        clock->advance(clock->dueIn("reconnect"));
    }
    // The last advance in the loop starts one more attempt, which fails too: eight delays were run
    // through and nine connects have failed.
    ASSERT_TRUE(waitForReconnects(expected.size() + 1));
    EXPECT_EQ(clock->intervals("reconnect").mid(0, expected.size()), expected);
    EXPECT_EQ(logged("WebSocket connect failed: "), expected.size() + 1);
    // The loop moves the clock by 191 s, many watchdog periods of 15 s.
    EXPECT_EQ(logged("watchdog"), 0);  // the timer was always running

    // One success puts the delay back at 1 s.
    server.setMode(FakeEventChannel::Mode::Accept);
    clock->advance(clock->dueIn("reconnect"));
    ASSERT_TRUE(openedNth(1));
    server.dropAll();
    // The ninth timer led to the success above, so the one that follows the drop is the tenth.
    ASSERT_TRUE(waitForReconnects(expected.size() + 2));
    EXPECT_EQ(clock->intervals("reconnect").last(), 1000);
}

TEST_F(ChannelTest, ALostConnectionIsHandledOnce)
{
    start();
    ASSERT_TRUE(openedNth(1));
    server.dropAll();
    // A lost socket can signal an error as well as a disconnect, and only one of them may log and
    // schedule a reconnect.
    ASSERT_TRUE(testutil::waitUntil([&] { return logged("WebSocket disconnected") > 0; }));
    // Waits until the closing is over as well, so that a second handling would already show in the
    // counts below.
    ASSERT_TRUE(
        testutil::waitUntil([&] { return !UdpEventManager::isSocketOpen() && clock->activeCount("close") == 0; }));
    EXPECT_EQ(logged("WebSocket disconnected"), 1);
    EXPECT_EQ(clock->intervals("reconnect"), QList<int>{1000});

    clock->advance(1000);
    ASSERT_TRUE(testutil::waitUntil([&] { return UdpEventManager::isSocketOpen(); }));
    EXPECT_EQ(server.paths().size(), 2);
}

TEST_F(ChannelTest, ACleanCloseByTheServerReadsClosed)
{
    start();
    ASSERT_TRUE(openedNth(1));
    server.closeAll();
    ASSERT_TRUE(testutil::waitUntil([&] { return logged("WebSocket disconnected") > 0; }));
    // The level is part of the searched text, so a close by the server must be logged as info and
    // not as an error.
    EXPECT_EQ(logged("info: WebSocket disconnected: closed"), 1);
}

TEST_F(ChannelTest, AStalledHandshakeIsAbortedAfterTenSeconds)
{
    server.setMode(FakeEventChannel::Mode::Stall);
    start();
    // The clock may move only once the connection has reached the server; otherwise the time would
    // pass before there is a handshake to abort.
    ASSERT_TRUE(testutil::waitUntil([&] { return server.stalledCount() == 1; }));
    // One millisecond short of the limit nothing may happen; the next step reaches 10000 ms
    // exactly.
    clock->advance(9999);
    EXPECT_EQ(logged("timed out"), 0);
    clock->advance(1);
    ASSERT_TRUE(waitForReconnects(1));
    // The abort and the failed connect are logged separately with the same reason, but they lead
    // to a single reconnect.
    EXPECT_EQ(logged("error: WebSocket connection timed out after 10s, aborting handshake"), 1);
    EXPECT_EQ(logged("error: WebSocket connect failed: WebSocket connection timed out after 10s"), 1);
    EXPECT_EQ(clock->intervals("reconnect"), QList<int>{1000});
}

TEST_F(ChannelTest, WatchdogAbandonsAConnectPendingMoreThanTwentyFiveSeconds)
{
    server.setMode(FakeEventChannel::Mode::Stall);
    start();
    ASSERT_TRUE(testutil::waitUntil([&] { return server.stalledCount() == 1; }));
    const quint64 before = UdpEventManager::generation();
    clock->jump(25000);  // the handshake limit never got to run
    ASSERT_TRUE(clock->fire("watchdog"));
    // Exactly 25000 ms is still tolerated. The connect is given up one millisecond later, so the
    // limit is strictly more than 25 s.
    EXPECT_EQ(logged("stalled"), 0);
    clock->jump(1);
    // Switched before the watchdog fires, because the watchdog starts the new attempt itself.
    server.setMode(FakeEventChannel::Mode::Accept);
    ASSERT_TRUE(clock->fire("watchdog"));
    EXPECT_EQ(logged("error: WebSocket connect stalled, resetting"), 1);
    ASSERT_TRUE(openedNth(1));
    EXPECT_EQ(UdpEventManager::generation(), before + 2);  // the reset and the new attempt
}

TEST_F(ChannelTest, WatchdogStartsTheChannelOnceItShouldRun)
{
    // Without a branch the channel must not connect, but the watchdog runs all the same. That is
    // how a branch set later is noticed without another start.
    LocalStorage::setBranchId(QString());
    start();
    EXPECT_EQ(clock->activeCount("watchdog"), 1);
    clock->advance(15000);
    EXPECT_EQ(server.attempts(), 0);
    LocalStorage::setBranchId(QStringLiteral("b1"));
    clock->advance(15000);
    ASSERT_TRUE(openedNth(1));
    EXPECT_EQ(logged("info: WebSocket watchdog: not connected, retrying"), 1);
    // With the socket open, a further period adds no log line, so the count stays at one.
    clock->advance(15000);
    EXPECT_EQ(logged("watchdog"), 1);
}

TEST_F(ChannelTest, StartingAgainKeepsAnOpenSocketForTheSameAddress)
{
    start();
    ASSERT_TRUE(openedNth(1));
    const quint64 generation = UdpEventManager::generation();
    ASSERT_TRUE(testutil::runTask(UdpEventManager::startWebSocket()));
    // An unchanged generation together with a single attempt shows that the second start left the
    // socket alone.
    EXPECT_EQ(UdpEventManager::generation(), generation);
    EXPECT_EQ(server.attempts(), 1);

    // The device id is part of the path, so a new id means a new address and the open socket no
    // longer fits.
    LocalStorage::setDeviceId(QStringLiteral("dev-2"));
    start();
    ASSERT_TRUE(testutil::waitUntil([&] { return server.paths().size() == 2 && UdpEventManager::isSocketOpen(); }));
    EXPECT_EQ(server.paths().last(), "/ws/dev-2");
    // The old connection closes in its own time, so the server may count two open ones for a
    // moment.
    EXPECT_TRUE(testutil::waitUntil([&] { return server.openCount() == 1; }));
}

TEST_F(ChannelTest, ForcedReconnectOpensANewSocketWithTheDelayReset)
{
    server.setMode(FakeEventChannel::Mode::Refuse);
    start();
    ASSERT_TRUE(waitForReconnects(1));
    clock->advance(1000);
    ASSERT_TRUE(waitForReconnects(2));  // the delay is at 4 s now
    server.setMode(FakeEventChannel::Mode::Accept);
    detachTask(UdpEventManager::reconnect(), "test reconnect");
    ASSERT_TRUE(openedNth(1));
    EXPECT_EQ(logged("info: WebSocket forcing reconnect"), 1);
    // The timer left from the second failure must be cancelled, or it would start another connect
    // beside the forced one.
    EXPECT_EQ(clock->activeCount("reconnect"), 0);
    server.dropAll();
    ASSERT_TRUE(waitForReconnects(3));
    // Without the reset this third delay would be 4000.
    EXPECT_EQ(clock->intervals("reconnect").last(), 1000);
}

// A state in which the channel has no reason to run. The name becomes part of the test name, so it
// may hold only letters, digits and underscores.
struct Idle {
    const char* name;
    bool demo;
    QString branch;
};

class IdleChannelTest : public ChannelTest, public ::testing::WithParamInterface<Idle> {};

TEST_P(IdleChannelTest, OpensNothingAndSchedulesNothing)
{
    LocalStorage::setIsDemoMode(GetParam().demo);
    LocalStorage::setBranchId(GetParam().branch);
    ASSERT_TRUE(testutil::runTask(UdpEventManager::startWebSocket()));
    ASSERT_TRUE(testutil::runTask(UdpEventManager::reconnect()));
    // Four watchdog periods of 15 s, none of which may open a connection.
    clock->advance(60000);
    EXPECT_EQ(clock->activeCount("watchdog"), 1);
    EXPECT_EQ(UdpEventManager::generation(), 1u);  // the forced reconnect's raise only
    EXPECT_TRUE(clock->intervals("reconnect").isEmpty());
    EXPECT_TRUE(clock->intervals("handshake").isEmpty());
    EXPECT_EQ(server.attempts(), 0);
}

INSTANTIATE_TEST_SUITE_P(Channel, IdleChannelTest,
                         ::testing::Values(Idle{"demo", true, "b1"}, Idle{"noBranch", false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChannelTest, WithoutAValidKeyTheChannelStaysClosedAndSaysSoOnce)
{
    qputenv(eventframe::kKeyEnvironment, "c2VjcmV0LWJ1dC1zaG9ydA==");
    // The changed environment is meant to be read afresh, so the manager is reset and then given
    // the fake clock again, which keeps its timers under the control of the test.
    UdpEventManager::resetForTesting();
    UdpEventManager::setClock(clock);
    ASSERT_TRUE(testutil::runTask(UdpEventManager::startWebSocket()));
    ASSERT_TRUE(testutil::runTask(UdpEventManager::startWebSocket()));
    // Two starts and two watchdog periods all meet the same bad key, yet it is reported once.
    clock->advance(30000);
    EXPECT_EQ(server.attempts(), 0);
    EXPECT_EQ(logged("no valid channel key"), 1);
    // This is the beginning of the rejected value. The text of a key must not appear in the log,
    // not even when it is unusable.
    EXPECT_EQ(log.filter("c2VjcmV0").size(), 0);
    // Trying again later would not bring a valid key, so no reconnect is scheduled.
    EXPECT_TRUE(clock->intervals("reconnect").isEmpty());
}

TEST_F(ChannelTest, AMissingKeyIsReportedWithTheFileToInstall)
{
    EXPECT_FALSE(EventChannelStatus::isKeyMissing()) << "the test key is deployed";

    qunsetenv(eventframe::kKeyEnvironment);
    UdpEventManager::resetForTesting();
    UdpEventManager::setClock(clock);
    const QString path = EventChannelStatus::keyFilePath();
    EXPECT_TRUE(path.endsWith(QStringLiteral("/event_channel_key"))) << path.toStdString();
    EXPECT_TRUE(EventChannelStatus::isKeyMissing());
    ASSERT_TRUE(testutil::runTask(UdpEventManager::startWebSocket()));
    EXPECT_EQ(logged(path), 1) << log.join("\n").toStdString();

    // Without a channel to run there is nothing missing.
    LocalStorage::setIsDemoMode(true);
    EXPECT_FALSE(EventChannelStatus::isKeyMissing());
    // Switched off again so that the empty branch alone decides the last check.
    LocalStorage::setIsDemoMode(false);
    LocalStorage::setBranchId(QString());
    EXPECT_FALSE(EventChannelStatus::isKeyMissing());
}

}  // namespace
