// Network delivery against the fake printer: the blocking transport runs off the UI thread, as in
// the pool, while the fake serves on the test's event loop.
#include <gtest/gtest.h>

#include <future>

#include <QElapsedTimer>
#include <QTimer>

#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "print_test_util.h"
#include "receipt_generator/printer_pool.h"
#include "receipt_generator/receipts/drawer.h"
#include "services/orvo/log_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "support/fake_printer.h"
#include "support/store_snapshot_support.h"
#include "tillprint/network_printer/network_printer.h"

using namespace tillprint;
using testutil::FakeEscPosPrinter;

namespace {

// Runs the blocking send on a second thread while this one keeps polling, so the fake printer can
// answer from the event loop. Calling the transport directly would stall the very loop that serves
// it. The arguments are captured by copy, so the thread does not depend on the caller's
// references.
bool sendOffThread(const QString& ip, const QByteArray& bytes, quint16 port, TcpTimeouts timeouts = {})
{
    // The explicit launch policy is required: a deferred task would start only in get(), on this
    // thread, and the poll below would never see it ready.
    auto result = std::async(std::launch::async, [=] { return sendBytesOverTcp(ip, bytes, port, timeouts); });
    EXPECT_TRUE(testutil::waitUntil(
        [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 20000));
    return result.get();
}

TEST(TcpTransport, DeliversOnceOnOneConnection)
{
    FakeEscPosPrinter printer;
    ASSERT_TRUE(printer.isListening());
    const ReceiptBuffer buffer{EscPosGenerator(), QByteArray("receipt body")};
    // Worked out beforehand with the same argument, 2, that flushBuffer gets below, so the
    // comparison covers exactly what should go over the wire.
    const QByteArray expected = buffer.finishedBytes(2);
    // The task uses the buffer and the printer by reference. Its future is declared after both,
    // and the destructor of an async future waits for the task, so they outlive it even if an
    // assertion returns early.
    auto sent = std::async(std::launch::async, [&] { return buffer.flushBuffer("127.0.0.1", 2, printer.port()); });
    ASSERT_TRUE(testutil::waitUntil([&] { return printer.received().size() == 1; }));
    EXPECT_TRUE(sent.get());
    EXPECT_EQ(printer.received(), QList<QByteArray>{expected});
    // Equal bytes do not rule out a second attempt, so the number of connections is checked as
    // well.
    EXPECT_EQ(printer.acceptedCount(), 1);
}

TEST(TcpTransport, RefusedAndDroppedConnectionsFail)
{
    FakeEscPosPrinter printer;
    printer.setMode(FakeEscPosPrinter::Mode::refuse);
    EXPECT_FALSE(sendOffThread("127.0.0.1", "x", printer.port()));

    printer.setMode(FakeEscPosPrinter::Mode::accept);
    printer.dropNext(1);
    // 16 << 20 is 16,777,216 bytes, more than the socket buffers normally take in. A tiny payload
    // could be handed to the system in full before the drop was noticed, and the send would then
    // look successful.
    EXPECT_FALSE(sendOffThread("127.0.0.1", QByteArray(16 << 20, 'r'), printer.port()));
    EXPECT_EQ(printer.droppedCount(), 1);
    // The printer is accepting again here, so this failure comes from the host text, which is not
    // an IP address.
    EXPECT_FALSE(sendOffThread("kitchen", "x", printer.port()));
}

TEST(TcpTransport, SilentHostIsBoundByTheConnectTimeout)
{
    FakeEscPosPrinter printer;
    printer.setMode(FakeEscPosPrinter::Mode::stall);
    QElapsedTimer clock;
    clock.start();
    // No time-outs are passed, so the transport's defaults apply. The lower bound on elapsed time
    // separates a real wait from an immediate refusal.
    EXPECT_FALSE(sendOffThread("127.0.0.1", "x", printer.port()));
    // The connect time-out ends it: the system's own wait for a connection is minutes, past the
    // wait's bound of 20 s.
    EXPECT_GE(clock.elapsed(), 4500);
    EXPECT_TRUE(printer.received().isEmpty());
}

// The log sink, the name lookup and the store snapshot are shared by the whole process. TearDown
// clears all three, so one test's settings do not reach the next and the sink does not outlive the
// fixture whose list it fills.
class DrawerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LogService::setSink([this](const QString& level, const QString& line) { logs << level + ": " + line; });
        // Only "p1" has a name. Other ids give nullopt, the answer for an unknown printer.
        CashDrawer::setPrinterNameLookup([](const QString& id) -> std::optional<QString> {
            if (id == "p1") return QStringLiteral("Receipt");
            return std::nullopt;
        });
    }
    void TearDown() override
    {
        LogService::setSink({});
        CashDrawer::setPrinterNameLookup({});
        testutil::swapStoreSnapshot(nullptr);
    }
    // A queue whose network printers listen on `port`, as the tests' fakes do.
    static PrinterPool::Options dialling(quint16 port)
    {
        PrinterPool::Options o;
        // The address is ignored: whatever printer is asked for, the pool gets the fake's port.
        o.portFor = [port](const QString&) { return port; };
        return o;
    }
    QStringList logs;
};

TEST_F(DrawerTest, SystemPrinterGetsTheKickQueued)
{
    PrinterPool pool(PrinterPool::Options{});
    // An empty result stands for a queued kick, where a network printer reports "Success". No pass
    // is run, so the job can still be found in the queue and its id compared with the logged one.
    EXPECT_EQ(printtest::run(CashDrawer::openDrawer("p1", "USB", &pool)), QString());
    const QList<QString> queued = pool.queuedJobIds("USB");
    ASSERT_EQ(queued.size(), 1);
    EXPECT_EQ(logs, QStringList{"info: [Receipt(USB)] Open Drawer: " + queued[0]});
    EXPECT_EQ(CashDrawer::systemPrinterKick, printtest::bytesOf({27, 112, 0, 48, 48}));
}

// With nothing put in its place, the system printer's name comes from the store's printers.
TEST_F(DrawerTest, TheStoreNamesTheSystemPrinter)
{
    // Removes the lookup installed by SetUp, which would otherwise answer in place of the store.
    CashDrawer::setPrinterNameLookup({});
    StoreSnapshot::Parts parts;
    parts.data = std::make_shared<Data>();
    Printer till;
    till.id = QStringLiteral("p7");
    till.name = QStringLiteral("Till");
    parts.printers.insert(till.id, till);
    // The snapshot must be in place before currentStoreSnapshot() is called for the drawer below.
    testutil::swapStoreSnapshot(std::make_shared<const StoreSnapshot>(std::move(parts)));
    PrinterPool pool(PrinterPool::Options{});
    EXPECT_EQ(printtest::run(CashDrawer::openDrawer("p7", "USB", &pool, currentStoreSnapshot())), QString());
    const QList<QString> queued = pool.queuedJobIds("USB");
    ASSERT_EQ(queued.size(), 1);
    // "p8" is not in the snapshot, so the call reports the missing printer and logs it under the
    // address instead of a name.
    EXPECT_EQ(printtest::run(CashDrawer::openDrawer("p8", "USB", &pool, currentStoreSnapshot())), "No Printer");
    EXPECT_EQ(logs,
              (QStringList{"info: [Till(USB)] Open Drawer: " + queued[0], "info: [CashDrawer - USB] No Printer"}));
}

// A network printer is dialled on the queue's port for it, here the fake's own.
TEST_F(DrawerTest, NetworkPrinterGetsThePulseAtOnce)
{
    FakeEscPosPrinter printer;
    PrinterPool pool(dialling(printer.port()));
    EXPECT_EQ(printtest::run(CashDrawer::openDrawer("p1", "127.0.0.1", &pool)), "Success");
    // The sender may report success before the fake has read the bytes, so their arrival is waited
    // for separately.
    ASSERT_TRUE(testutil::waitUntil([&] { return printer.received().size() == 1; }));
    // The network pulse is a different sequence from systemPrinterKick, seven bytes against five,
    // so the two cannot be compared with one constant.
    EXPECT_EQ(printer.received()[0], printtest::bytesOf({27, 64, 27, 112, 48, 51, 48}));
    EXPECT_EQ(logs, QStringList{"info: [CashDrawer - 127.0.0.1] Success"});
    EXPECT_TRUE(pool.queuedJobIds("127.0.0.1").isEmpty()) << "sent at once, not queued";
}

TEST_F(DrawerTest, UnreachableOrUnusableAddresses)
{
    FakeEscPosPrinter printer;
    printer.setMode(FakeEscPosPrinter::Mode::refuse);
    PrinterPool pool(dialling(printer.port()));
    // A refused connection is reported with the same text as one that timed out.
    EXPECT_EQ(printtest::run(CashDrawer::openDrawer("p1", "127.0.0.1", &pool)), "Error. Printer connection timeout");
    EXPECT_EQ(printtest::run(CashDrawer::openDrawer("p1", "printer1", &pool)), "No Printer IP");
    // An empty address is handled like a malformed one, and its log line keeps an empty place
    // after the dash.
    EXPECT_EQ(printtest::run(CashDrawer::openDrawer("p1", "", &pool)), "No Printer IP");
    EXPECT_EQ(logs,
              (QStringList{"info: [CashDrawer - 127.0.0.1] Error. Printer connection timeout",
                           "info: [CashDrawer - printer1] No Printer IP", "info: [CashDrawer - ] No Printer IP"}));
}

TEST(NetworkPrinterSession, StalledConnectEndsWithoutHoldingTheEventLoop)
{
    FakeEscPosPrinter printer;
    printer.setMode(FakeEscPosPrinter::Mode::stall);
    int ticks = 0;
    // The ticker shares the event loop with the session. At 20 ms it could fire about 30 times in
    // the 600 ms time-out, so requiring 10 leaves room for a slow machine, while a blocking
    // connect would give almost none.
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(20);
    NetworkPrinter session;
    EXPECT_EQ(printtest::run(session.connect("127.0.0.1", printer.port(), 600)), PosPrintResult::timeout());
    EXPECT_GE(ticks, 10);
    session.drawer();  // nothing may be written after a failed connect
    session.disconnect();
}

TEST(NetworkPrinterResult, Messages)
{
    // The position in the list is the code. Code 0 and code 7, the first after the named results,
    // both fall back to "Unknown error".
    const QStringList expected = {"Unknown error",
                                  "Success",
                                  "Error. Printer connection timeout",
                                  "Error. Printer not selected",
                                  "Error. Ticket is empty",
                                  "Error. Another print in progress",
                                  "Error. Printer scanning in progress",
                                  "Unknown error"};
    for (int code = 0; code < expected.size(); ++code) EXPECT_EQ(PosPrintResult{code}.msg(), expected[code]);
}

}  // namespace
