/*
 * Tests reading a weighing scale, from the configured port name to the published ScaleStatus. In
 * the Scale tests a container builds a ScaleReader over a fake port and timer whose state the test
 * shares, and each published status lands in `states`. A timer tick empties the buffer and writes
 * a request; the fed bytes collect until an ETX (\x03) has them parsed into weight and status. The
 * last two tests leave the fakes behind and run SerialChunkReader on a pseudo-terminal and
 * LibSerialScalePort on ports that cannot open.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

#include "foundation/foundation_fixtures.h"
#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "providers/scale_reader.h"
#include "support/fake_serial_port.h"
#include "support/test_util.h"

namespace {

// A reader over a fake port and a hand-ticked timer, watched by `screen`.
class Scale : public PreferenceTest {
protected:
    // The base set-up and open() come before configure(), which writes to LocalStorage. Tests that
    // need another port name call configure() again before they watch.
    void SetUp() override
    {
        PreferenceTest::SetUp();
        open();
        configure(QStringLiteral("/dev/ttyUSB0"));
    }
    static void configure(std::optional<QString> name)
    {
        PosTerminalSetting setting;
        setting.deviceSetting.weightScale = std::move(name);
        LocalStorage::setPosTerminalSetting(setting);
    }
    // The watch lasts as long as `screen`: resetting it is how a test makes the watcher leave. The
    // old states are cleared before subscribing so that only the new watch is recorded.
    void watch()
    {
        screen = std::make_unique<QObject>();
        states.clear();
        container.watch(provider, screen.get(), [this](const ScaleStatus& s) { states.append(s); });
    }
    // Watches and waits until the port is open.
    void watchOpen()
    {
        watch();
        ASSERT_TRUE(testutil::waitUntil([&] { return !states.isEmpty() && states.last().connected; }));
        states.clear();
    }
    // Hands bytes straight to the reader's callback, so the result can be checked at once without
    // waiting. Tests call it only after the reader has connected.
    void feed(const QByteArray& chunk) const { port->onData(chunk); }

    // Each FakeSerialPort made by the provider wraps this same state, so the test can still read
    // it after the reader has let go of its port.
    std::shared_ptr<FakeSerialPort::State> port = std::make_shared<FakeSerialPort::State>();
    std::shared_ptr<ManualTimer::State> timer = std::make_shared<ManualTimer::State>();
    // Counts factory calls: 0 shows that no port was even created, 2 that a new watch made a new
    // one.
    int portsMade = 0;
    const NotifierProvider<ScaleReader> provider{QStringLiteral("scale"), ProviderLifetime::AutoDispose, [this] {
                                                     return std::make_shared<ScaleReader>(ScaleReader::Options{
                                                         [this] {
                                                             ++portsMade;
                                                             return std::make_unique<FakeSerialPort>(port);
                                                         },
                                                         [this] { return std::make_unique<ManualTimer>(timer); }});
                                                 }};
    // Members are destroyed in reverse order, so the container goes while the provider, port and
    // timer it relies on still exist.
    ProviderContainer container;
    std::unique_ptr<QObject> screen;
    QList<ScaleStatus> states;
};

// A status of a connected scale. No message means a plain weight with nothing to report.
ScaleStatus reading(std::optional<QString> weight, std::optional<QString> message = std::nullopt)
{
    return {std::move(weight), std::move(message), true};
}

TEST_F(Scale, OpeningPublishesEachStepAndPolls)
{
    watch();
    ASSERT_TRUE(testutil::waitUntil([&] { return states.size() == 2; }));
    EXPECT_EQ(states[0], (ScaleStatus{std::nullopt, QStringLiteral("Connecting..."), false}));
    EXPECT_EQ(states[1], (ScaleStatus{std::nullopt, std::nullopt, true}));
    EXPECT_EQ(port->openedName, "/dev/ttyUSB0");
    // Reading the provider directly gives the same value that the watcher saw last.
    EXPECT_EQ(container.read(provider), states[1]);

    // The first request goes out on the first tick, 500 ms after the open.
    EXPECT_EQ(timer->interval, 500);
    EXPECT_TRUE(port->writes.isEmpty());
    // Bytes that arrive before a request must not reach the next reading. If the ticks did not
    // empty the buffer, the weight below would come out as "stale2.00 lb".
    feed("stale");
    timer->tick();
    timer->tick();
    ASSERT_EQ(port->writes, (QByteArrayList{"W\r", "W\r"}));
    // Each request starts the buffer afresh.
    feed("2.00 lb\r00\x03");
    EXPECT_EQ(states.last(), reading(QStringLiteral("2.00 lb")));
}

TEST_F(Scale, ByteChunksBecomeReadings)
{
    struct Case {
        const char* name;
        QByteArrayList chunks;
        QList<ScaleStatus> published;
    };
    const QString parse = QStringLiteral("Failed to parse weight");
    // The text before the first CR is the weight, kept with its spaces, and what follows is the
    // status: 10 is in motion, 01 under and 02 over capacity. Codes such as 00, 20 or a lone 1
    // give the weight without a message. A failed parse does not empty the buffer: after "1.00
    // lb\r" fails for lack of a status, the later "10" completes it and gives 1.00 lb in motion.
    const QList<Case> cases = {
        {"line feeds dropped", {"\n", " 1.25 lb\r", "\n00\r\x03"}, {reading(" 1.25 lb")}},
        {"split frame, in motion", {" 2.", "50 kg", "\r1", "0\r", "\x03"}, {reading(" 2.50 kg", "In Motion")}},
        {"under capacity", {"-0.10 lb\r01\r\x03"}, {reading("-0.10 lb", "Under Capacity")}},
        {"over capacity", {"99.99 lb\r02\x03"}, {reading("99.99 lb", "Over Capacity")}},
        {"unknown status", {"1.00 lb\r20\x03"}, {reading("1.00 lb")}},
        {"single status byte", {"3.00 lb\r1\x03"}, {reading("3.00 lb")}},
        {"no CR", {"3.00 lb\x03"}, {reading(std::nullopt, parse)}},
        {"ends at its CR", {"3.00 lb\r\x03"}, {reading(std::nullopt, parse)}},
        {"two ETX parse the growing buffer",
         {"1.00 lb\r\x03", "10\x03"},
         {reading(std::nullopt, parse), reading("1.00 lb", "In Motion")}},
        {"first CR splits", {"1.00\r10\r02\x03"}, {reading("1.00", "In Motion")}},
    };
    watchOpen();
    for (const auto& c : cases) {
        states.clear();
        timer->tick();  // clears the buffer
        for (const QByteArray& chunk : c.chunks) feed(chunk);
        // The whole list is compared, so a chunk that publishes something before its ETX arrives
        // fails the case too.
        EXPECT_EQ(states, c.published) << c.name;
    }
}

TEST_F(Scale, NoPortConfiguredOrAFailedOpenIsPublished)
{
    // An unset name and an empty one are treated alike.
    for (const std::optional<QString>& name : {std::optional<QString>(), std::optional<QString>(QString())}) {
        configure(name);
        watch();
        ASSERT_TRUE(testutil::waitUntil([&] { return !states.isEmpty(); }));
        EXPECT_EQ(states.last(),
                  (ScaleStatus{std::nullopt, QStringLiteral("Weight scale port is not configured"), false}));
        screen.reset();
        // Waits until the old reader is disposed of. Otherwise the next watch could join it and
        // never try the new setting.
        ASSERT_TRUE(testutil::waitUntil([&] { return !container.contains(provider); }));
    }
    EXPECT_EQ(portsMade, 0);

    configure(QStringLiteral("COM3"));
    port->openError = QStringLiteral("COM3: Access denied");
    watch();
    // Two states: "Connecting..." and then the error, which is passed on as the port gave it.
    ASSERT_TRUE(testutil::waitUntil([&] { return states.size() == 2; }));
    EXPECT_EQ(states.last(), (ScaleStatus{std::nullopt, QStringLiteral("COM3: Access denied"), false}));
    EXPECT_EQ(timer->starts, 0) << "nothing polls a port that did not open";
}

TEST_F(Scale, TheLastWatcherLeavingClosesThePort)
{
    watchOpen();
    screen.reset();
    // Closing happens some time after the watcher has gone, so it has to be waited for.
    ASSERT_TRUE(testutil::waitUntil([&] { return port->closes == 1; }));
    // Tests whether a tick callback is still set; it does not call it.
    EXPECT_FALSE(timer->tick) << "the poll timer stopped";
    ASSERT_TRUE(testutil::waitUntil([&] { return !container.contains(provider); }));

    // Watching again connects afresh.
    watchOpen();
    EXPECT_EQ(portsMade, 2);
}

TEST_F(Scale, LeavingWhileThePortOpensClosesItAndPublishesNothing)
{
    // Keeps the open pending, so that the watcher can leave in the middle of it.
    port->holdOpen = true;
    watch();
    ASSERT_TRUE(testutil::waitUntil([&] { return port->opening; }));
    const int published = int(states.size());
    screen.reset();
    ASSERT_TRUE(testutil::waitUntil([&] { return !container.contains(provider); }));
    // The open completes only now, after the provider is gone. The reader must still close the
    // port, or it would stay open with no owner, and must neither publish nor start polling.
    FakeSerialPort::release(*port);
    ASSERT_TRUE(testutil::waitUntil([&] { return port->closes == 1; }));
    EXPECT_FALSE(port->open);
    EXPECT_EQ(states.size(), published);
    EXPECT_EQ(timer->starts, 0);
}

// A pseudo-terminal pair: the test writes the scale's side, the reader reads the other.
class Pty {
public:
    Pty()
    {
        // O_NOCTTY keeps the pair from becoming the controlling terminal of the test process.
        master = posix_openpt(O_RDWR | O_NOCTTY);
        // The slave can be opened only after grantpt and unlockpt. If a step fails, slave stays
        // -1, which the test checks before using it.
        if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0)
            slave = ::open(ptsname(master), O_RDWR | O_NOCTTY);
    }
    ~Pty()
    {
        if (slave >= 0) ::close(slave);
        if (master >= 0) ::close(master);
    }
    int master = -1;
    int slave = -1;
};

TEST(SerialChunkReaderTest, ChunksFromThePseudoTerminalArriveInOrderUntilStopped)
{
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    struct termios raw;
    ASSERT_EQ(tcgetattr(pty.slave, &raw), 0);
    // Without raw mode the terminal layer would turn CR into LF, hold input back until a line ends
    // and treat \x03 as an interrupt key, so the frames would not arrive byte for byte.
    cfmakeraw(&raw);
    ASSERT_EQ(tcsetattr(pty.slave, TCSANOW, &raw), 0);

    // Declared before the reader, whose callbacks refer to them, so that they outlive it.
    QByteArray received;
    QStringList errors;
    const int fd = pty.slave;
    SerialChunkReader reader(
        [fd](char* buffer, int size, int timeoutMs) {
            pollfd p{fd, POLLIN, 0};
            const int ready = ::poll(&p, 1, timeoutMs);
            // Passes on poll's own result: 0 for a timeout, negative for an error. Otherwise the
            // number of bytes read is returned.
            if (ready <= 0) return ready;
            return int(::read(fd, buffer, size_t(size)));
        },
        [&](const QByteArray& chunk) { received += chunk; }, [&](const QString& e) { errors.append(e); },
        [] { return QStringLiteral("read failed"); });
    reader.start();

    QByteArray sent;
    for (int i = 0; i < 50; ++i) {
        const QByteArray frame = QByteArray::number(i) + ".00 lb\r00\r\x03";
        ASSERT_EQ(::write(pty.master, frame.constData(), size_t(frame.size())), frame.size());
        sent += frame;
    }
    // Chunks need not match frames, so the total size is awaited: 10 frames of 12 bytes and 40 of
    // 13 make 640.
    ASSERT_TRUE(testutil::waitUntil([&] { return received.size() == sent.size(); }));
    EXPECT_EQ(received, sent);

    reader.stop();
    ASSERT_EQ(::write(pty.master, "late", 4), 4);
    // Gives any chunk still queued in the event loop its chance to arrive before the comparison.
    QCoreApplication::processEvents();
    EXPECT_EQ(received, sent) << "nothing arrives after stop";
    EXPECT_TRUE(errors.isEmpty());
}

TEST(LibSerialScalePortTest, OpenFailuresNameThePortAndAreLogged)
{
    LogRecorder log;
    LibSerialScalePort port;
    // If the task yields no result, the fallback is an empty string, which fails the comparison
    // below.
    std::optional<QString> error = testutil::runTask(port.open(QString(), {})).value_or(QString());
    EXPECT_EQ(error, "No serial tty devices found");

    const QString missing = QStringLiteral("/dev/korvessa-no-such-scale");
    error = testutil::runTask(port.open(missing, {})).value_or(QString());
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->startsWith(missing + QStringLiteral(": "))) << error->toStdString();
    // The 2 stands for the ": " between name and reason, so a message without a reason fails.
    EXPECT_GT(error->size(), missing.size() + 2) << "the library's reason follows the name";
    EXPECT_TRUE(log.lines.filter(QStringLiteral("error: [Scale] libserialport \"") + missing + "\": ").size() == 1)
        << log.all().toStdString();
    EXPECT_FALSE(port.isOpen());
    // Writing to a port that is not open reports false. The fallback is true so that a task
    // without a result fails the check.
    EXPECT_FALSE(testutil::runTask(port.write("W\r")).value_or(true));
    EXPECT_TRUE(testutil::runTask(port.close()));
}

}  // namespace
