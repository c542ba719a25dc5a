#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "services/device/discover_ip_service.h"
#include "support/test_util.h"
#include "utils/test_hosts.h"

namespace {

// A listening socket that never accepts: once its one-place queue is taken, further connection
// attempts get no answer at all, as a host that does not exist.
class SilentListener {
public:
    SilentListener()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        if (::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_fd, 0) != 0) return;
        socklen_t len = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
    }
    ~SilentListener()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    quint16 port() const { return m_port; }

private:
    int m_fd = -1;
    quint16 m_port = 0;
};

// A scan over labels "10.0.0.<first>" to "10.0.0.<last>"; each label a test maps reaches a port of
// 127.0.0.1, any other one a closed port there.
LanScan::Options labelled(quint16 port, int first, int last)
{
    LanScan::Options o;
    o.prefix = QStringLiteral("10.0.0");
    o.port = port;
    o.firstHost = first;
    o.lastHost = last;
    o.connectTimeoutMs = 2000;
    return o;
}

QMap<QString, bool> byAddress(const QList<DiscoveredHost>& hosts)
{
    QMap<QString, bool> out;
    for (const auto& h : hosts) out.insert(h.address, h.reachable);
    return out;
}

}  // namespace

TEST(SubnetPrefix, IsTheAddressUpToItsLastDot)
{
    const QList<std::pair<QString, std::optional<QString>>> cases = {
        {"192.168.1.23", QStringLiteral("192.168.1")},
        {"10.0.0.1", QStringLiteral("10.0.0")},
        {"2001:db8::1", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [address, prefix] : cases) EXPECT_EQ(subnetPrefix(address), prefix) << address.toStdString();
}

TEST(LanScan, ReportsEveryHostOnceWithWhetherItAnswered)
{
    QTcpServer first, third;
    ASSERT_TRUE(first.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    ASSERT_TRUE(third.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    testhosts::mapForTests(QStringLiteral("10.0.0.1"), first.serverPort());
    testhosts::mapForTests(QStringLiteral("10.0.0.3"), third.serverPort());

    LanScan scan(labelled(first.serverPort(), 1, 4));
    int reported = 0, finishedCount = 0;
    QObject::connect(&scan, &LanScan::hostScanned, [&](const DiscoveredHost&) { ++reported; });
    QObject::connect(&scan, &LanScan::finished, [&] { ++finishedCount; });
    const auto hosts = testutil::runTask(scan.finishedResults());
    ASSERT_TRUE(hosts);
    EXPECT_EQ(byAddress(*hosts),
              (QMap<QString, bool>{{"10.0.0.1", true}, {"10.0.0.2", false}, {"10.0.0.3", true}, {"10.0.0.4", false}}));
    EXPECT_EQ(hosts->size(), 4);
    EXPECT_EQ(reported, 4);
    EXPECT_EQ(finishedCount, 1);
    EXPECT_TRUE(scan.isFinished());
    EXPECT_EQ(scan.results().size(), 4) << "handing the results out keeps the scan's own list";
}

TEST(LanScan, KeepsToItsConcurrencyBound)
{
    QTcpServer open;
    ASSERT_TRUE(open.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    for (int host = 1; host <= 12; ++host)
        testhosts::mapForTests(QStringLiteral("10.0.0.%1").arg(host), open.serverPort());
    for (int bound : {1, 3, 20}) {
        SCOPED_TRACE(bound);
        auto options = labelled(open.serverPort(), 1, 12);
        options.maxConcurrent = bound;
        LanScan scan(options);
        const auto hosts = testutil::runTask(scan.finishedResults());
        ASSERT_TRUE(hosts);
        EXPECT_EQ(hosts->size(), 12);
        EXPECT_EQ(scan.peakInFlight(), std::min(bound, 12));
    }
}

TEST(LanScan, AHostThatNeverAnswersTimesOutWithoutHoldingTheLoop)
{
    SilentListener silent;
    ASSERT_NE(silent.port(), 0);
    QTcpSocket filler;  // takes the listener's only queue place
    filler.connectToHost(QHostAddress(QStringLiteral("127.0.0.1")), silent.port());
    ASSERT_TRUE(testutil::waitUntil([&] { return filler.state() == QAbstractSocket::ConnectedState; }));

    testhosts::mapForTests(QStringLiteral("10.0.0.1"), silent.port());
    auto options = labelled(silent.port(), 1, 2);
    options.connectTimeoutMs = 300;
    LanScan scan(options);
    int loopTurns = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] { ++loopTurns; });
    beat.start(10);
    QElapsedTimer clock;
    clock.start();
    const auto hosts = testutil::runTask(scan.finishedResults(), 5000);
    ASSERT_TRUE(hosts);
    EXPECT_EQ(byAddress(*hosts), (QMap<QString, bool>{{"10.0.0.1", false}, {"10.0.0.2", false}}));
    // Given up after its time-out: the system's own connect time-out is minutes, past the task's bound.
    EXPECT_GE(clock.elapsed(), 250) << "the silent host was waited for";
    EXPECT_GT(loopTurns, 5) << "the event loop kept running meanwhile";
}

TEST(LanScan, AnEmptyRangeEndsAtOnce)
{
    LanScan scan(labelled(5000, 5, 4));
    const auto hosts = testutil::runTask(scan.finishedResults());
    ASSERT_TRUE(hosts);
    EXPECT_TRUE(hosts->isEmpty());
}
