/*
 * Checks the network state in two separate halves. hasDefaultRoute gets written-out route listings
 * and link flags in the kernel's format, so the outcome does not depend on the machine's own
 * network. NetworkWatch gets one end of a socket pair and a callback whose answer the test sets,
 * so that its readings and signals can be counted. Only the last test lets the watch open the real
 * route socket.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <QSignalSpy>

#include "foundation_fixtures.h"
#include "platform/network_watch.h"

// Whether the terminal can reach the network: the decision over the routing tables, and the
// watch that asks it again when the kernel tells of a change.
namespace {

// Only the IPv4 listing has a heading line, so the cases put this before IPv4 routes and never
// before IPv6 ones.
const char* const kIpv4Header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// A default route through eth0 and its own subnet.
const char* const kIpv4Default =
    "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
    "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
// Destination and mask are both nonzero, so this route leads no further than the link's own
// subnet.
const char* const kIpv4SubnetOnly = "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
// What the kernel always lists: the loopback host route and the unreachable default on lo.
const char* const kIpv6LoopbackOnly =
    "00000000000000000000000000000001 80 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 00000000 00000007 00000000 80200001       lo\n"
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";
// The second column is the prefix length in hexadecimal: 40 is the 64-bit subnet, 00 the default
// route.
const char* const kIpv6Default =
    "fd000000000000000000000000000000 40 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 00000100 00000001 00000000 00000001     eth0\n"
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "fd000000000000000000000000000001 00000400 00000006 00000000 00000003     eth0\n";

// Link flags as the kernel gives them.
constexpr unsigned kUp = 0x1043;         // up, broadcast, running, multicast
constexpr unsigned kDown = 0x1002;       // not up
// Differs from kUp only in the running bit, 0x40, so a check of the up bit alone would take an
// unplugged cable for a working link.
constexpr unsigned kNoCarrier = 0x1003;  // up, not running: the cable is out
constexpr unsigned kLoopback = 0x49;     // up, loopback, running
// Has no broadcast bit, so a usable link must not be required to have one.
constexpr unsigned kTunnel = 0x10d1;     // up, point-to-point, running, no ARP

struct RouteCase {
    const char* name;
    QByteArray ipv4;
    QByteArray ipv6;
    // Interface name to flags. A route may name an interface that is absent here, which counts as
    // a link that is gone.
    QHash<QByteArray, unsigned> links;
    bool reachable;
};

TEST(NetworkWatch, ReachableMeansADefaultRouteThroughALinkThatIsUp)
{
    const QByteArray header(kIpv4Header);
    const QHash<QByteArray, unsigned> ethUp{{"eth0", kUp}, {"lo", kLoopback}};
    // Most of the refused cases break a single condition. A default needs a zero destination and a
    // zero mask (00000080 covers half the addresses), the up bit in the route's flags (0002 lacks
    // it), and a link other than loopback that is up and running. A gateway is not needed, as the
    // tunnel shows. A malformed line is skipped by itself: a good route after it still counts, and
    // so does a second default when the first one's link is down.
    const QList<RouteCase> cases{
        {"IPv4 default on an up link", header + kIpv4Default, kIpv6LoopbackOnly, ethUp, true},
        {"no tables at all", {}, {}, ethUp, false},
        {"no default route", header + kIpv4SubnetOnly, kIpv6LoopbackOnly, ethUp, false},
        {"default on a link that is down", header + kIpv4Default, {}, {{"eth0", kDown}}, false},
        {"default on a link without carrier", header + kIpv4Default, {}, {{"eth0", kNoCarrier}}, false},
        {"default on a link that is gone", header + kIpv4Default, {}, {{"lo", kLoopback}}, false},
        {"IPv6 only", header, QByteArray(kIpv6LoopbackOnly) + kIpv6Default, ethUp, true},
        {"IPv6 default on a link that is down", header, kIpv6Default, {{"eth0", kDown}}, false},
        {"loopback only",
         header + "lo\t0000007F\t00000000\t0001\t0\t0\t0\t000000FF\t0\t0\t0\n",
         kIpv6LoopbackOnly,
         {{"lo", kLoopback}},
         false},
        {"a default through loopback",
         header + "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n",
         {},
         {{"lo", kLoopback}},
         false},
        {"an unreachable IPv6 default", header,
         "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
         "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200     eth0\n",
         ethUp, false},
        {"a route that is not up",
         header + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n",
         {},
         ethUp,
         false},
        {"half the addresses is not a default",
         header + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000080\t0\t0\t0\n",
         {},
         ethUp,
         false},
        {"a tunnel",
         header + "tun0\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n",
         {},
         {{"tun0", kTunnel}},
         true},
        {"the second default is on the up link",
         header + kIpv4Default + "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n",
         {},
         {{"eth0", kDown}, {"wlan0", kUp}},
         true},
        {"malformed lines",
         header + "eth0\t00000000\t010200C0\t0003\n"                               // cut short
                  "eth0\tzz000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"   // not hex
                  "eth0\t00000000\t010200C0\t0x03\t0\t0\t0\t00000000\t0\t0\t0\n"   // a prefix
                  "eth0\t000000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"  // too long
                  "\n\t\n",
         "0000000000000000000000000000000 00 00000000000000000000000000000000 00 "  // 31 digits
         "00000000000000000000000000000000 00000400 00000006 00000000 00000003     eth0\n"
         "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
         "00000000000000000000000000000000 00000400 00000006 00000000 00000003\n",  // no device
         ethUp, false},
        {"a good line after malformed ones", header + "eth0 00000000\n" + kIpv4Default, "garbage\n", ethUp, true},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hasDefaultRoute({c.ipv4, c.ipv6, c.links}), c.reachable);
    }
}

// The watch over one end of a socket pair: each datagram on the other end stands for a netlink
// message, and the reader's answer is set by the test.
class NetworkWatchSignals : public ::testing::Test {
protected:
    // Datagram sockets keep message boundaries, so each one-byte send arrives as a message of its
    // own.
    void SetUp() override { ASSERT_EQ(::socketpair(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0, fds), 0); }
    // Closes only the sending end. The other is handed to the watch, and the test that passes -1
    // instead closes it itself.
    void TearDown() override { ::close(fds[1]); }

    std::unique_ptr<NetworkWatch> watch(int fd)
    {
        // The callback captures the fixture, so the watch must not outlive it; the tests hold it
        // in a local variable that goes before TearDown.
        return std::make_unique<NetworkWatch>(fd, [this] {
            ++reads;
            return reachable;
        });
    }
    void send(int messages)
    {
        // A failed ASSERT leaves only this helper, not the test that called it.
        for (int i = 0; i < messages; ++i) ASSERT_EQ(::send(fds[1], "m", 1, 0), 1);
    }

    int fds[2] = {-1, -1};
    bool reachable = true;
    int reads = 0;
};

TEST_F(NetworkWatchSignals, TellsOnlyAChangeOncePerBurst)
{
    auto w = watch(fds[0]);
    // The spy can be attached only after construction, so the first state is checked through
    // isReachable() and the count of readings, not through a signal.
    QSignalSpy changed(w.get(), &NetworkWatch::reachableChanged);
    EXPECT_TRUE(w->isWatching());
    EXPECT_TRUE(w->isReachable());
    EXPECT_EQ(reads, 1) << "the first state is read at start";

    struct Step {
        const char* what;
        int messages;
        bool reachable;
        // Cumulative: a step that changes nothing repeats the list of the step before.
        QList<bool> told;  // everything told so far
    };
    const QList<Step> steps{
        {"the link goes: a burst of messages", 6, false, {false}},
        {"still none", 1, false, {false}},
        {"a route comes back", 3, true, {false, true}},
        {"an address changes, the route stays", 1, true, {false, true}},
        {"lost again", 1, false, {false, true, false}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const int before = reads;
        // Set before sending, because the watch asks for the state when it handles the messages.
        reachable = step.reachable;
        send(step.messages);
        ASSERT_TRUE(testutil::waitUntil([&] { return reads > before; }));
        // waitUntil may return after the first reading. Running the event loop once more gives a
        // surplus reading from the same burst the chance to happen, so that the count below can
        // catch it.
        QCoreApplication::processEvents();
        EXPECT_EQ(reads, before + 1) << "one reading per burst";
        QList<bool> told;
        for (const QList<QVariant>& arguments : changed) told.append(arguments.at(0).toBool());
        EXPECT_EQ(told, step.told);
        EXPECT_EQ(w->isReachable(), step.reachable);
    }
}

TEST_F(NetworkWatchSignals, StartsWithoutNetworkQuietly)
{
    // Has to be set before the watch is made, since the constructor already reads the state.
    reachable = false;
    auto w = watch(fds[0]);
    QSignalSpy changed(w.get(), &NetworkWatch::reachableChanged);
    EXPECT_FALSE(w->isReachable());
    reachable = true;
    send(1);
    // Runs the event loop until the signal comes, and fails after five seconds without one.
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(changed.size(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
}

TEST_F(NetworkWatchSignals, WithoutADescriptorItOnlyReadsTheFirstState)
{
    ::close(fds[0]);
    reachable = false;
    // With -1 there is nothing to listen to, yet the state at start must still be known: it is
    // read once and then stays.
    auto w = watch(-1);
    EXPECT_FALSE(w->isWatching());
    EXPECT_FALSE(w->isReachable());
    EXPECT_EQ(reads, 1);
}

TEST(NetworkWatch, OpensTheKernelsRouteSocket)
{
    // Declared before the watch, so that it also records what the constructor logs; if the socket
    // cannot be opened, that text explains the failure.
    LogRecorder log;
    NetworkWatch w;
    EXPECT_TRUE(w.isWatching()) << log.all().toStdString();
    EXPECT_TRUE(log.lines.isEmpty()) << log.all().toStdString();
}

}  // namespace
