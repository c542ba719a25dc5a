// The printer pool against fake network printers and a fake system spooler.
#include <gtest/gtest.h>

#include <memory>

#include <QMutex>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include "platform/system_printer.h"
#include "print_test_util.h"
#include "receipt_generator/printer_pool.h"
#include "services/orvo/log_service.h"
#include "support/fake_printer.h"
#include "utils/test_hosts.h"

using namespace tillprint;
using testutil::FakeEscPosPrinter;

namespace {

// Records what reaches the system printer and lets a test choose the outcome. The overrides lock
// the mutex but the tests touch the fields directly, so they do that while no pass is running.
class FakeSpooler : public platform::SystemPrinter {
public:
    QStringList printerNames() override
    {
        QMutexLocker l(&mutex);
        return installed;
    }
    platform::PrintSubmission sendRaw(const QString& name, const QByteArray& data, const QString&) override
    {
        QMutexLocker l(&mutex);
        // An unknown printer fails before anything is recorded, so `raw` lists accepted jobs and
        // nothing else.
        if (!installed.contains(name)) return platform::PrintSubmission::failure("no such printer");
        raw.append({name, data});
        return platform::PrintSubmission::success();
    }
    platform::PrintSubmission printPicture(const QString& name, const QImage& picture, const QString&) override
    {
        QMutexLocker l(&mutex);
        // Pictures are refused by this switch alone; the list of installed names is not looked at
        // here.
        if (rejectPictures) return platform::PrintSubmission::failure("spooler refused the job");
        pictures.append({name, picture.size()});
        return platform::PrintSubmission::success();
    }

    QMutex mutex;
    QStringList installed{"Receipt"};
    bool rejectPictures = false;
    QList<std::pair<QString, QByteArray>> raw;
    QList<std::pair<QString, QSize>> pictures;
};

// A receipt with the given body and a default generator; what goes over the wire is this body plus
// the tail from finishedBytes.
ReceiptBuffer receipt(const QByteArray& body)
{
    return ReceiptBuffer{EscPosGenerator(), body};
}

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(spoolDir.isValid());
        // The sink captures the fixture, so TearDown has to remove it before the fixture goes
        // away. Lines are kept as "level: text", the form the expectations use.
        LogService::setSink([this](const QString& level, const QString& line) { logs << level + ": " + line; });
    }
    void TearDown() override { LogService::setSink({}); }

    // The callbacks read the fixture's fields when the pool calls them, so a test can move the
    // clock or change a port after the pool exists. They capture the fixture, which therefore has
    // to outlive the pool.
    PrinterPool::Options options()
    {
        PrinterPool::Options o;
        o.spoolFolder = spoolDir.path();
        o.tickMs = 3600 * 1000;  // ticks are driven by the tests
        o.systemPrinter = spooler;
        // Addresses without an entry get port 9, so a test must fill `ports` for a printer that is
        // meant to answer.
        o.portFor = [this](const QString& ip) { return ports.value(ip, 9); };
        o.printDelay = [this] { return delay; };
        o.now = [this] { return now; };
        return o;
    }

    // Runs one tick and waits until every pass it started has ended.
    QList<PrintJobResult> tick(PrinterPool& pool, int timeoutMs = 15000)
    {
        QList<PrintJobResult> results;
        // Connected before the pass starts, so that a quick one is not missed, and cut again
        // before returning, because the slot refers to the local `results`.
        auto connection = QObject::connect(&pool, &PrinterPool::passFinished,
                                           [&](const QString&, const QList<PrintJobResult>& r) { results += r; });
        pool.doPrintJobs();
        EXPECT_TRUE(testutil::waitUntil([&] { return !pool.hasRunningPasses(); }, timeoutMs));
        // Delivers signals that are still queued after the last pass has ended; without it results
        // could be missing.
        QCoreApplication::processEvents();
        QObject::disconnect(connection);
        return results;
    }

    // Lists waiting jobs only: files in the "failed" subfolder and names ending in ".unreadable"
    // do not match.
    QStringList spoolFiles() const { return QDir(spoolDir.path()).entryList({"*.job"}, QDir::Files); }

    QTemporaryDir spoolDir;
    std::shared_ptr<FakeSpooler> spooler = std::make_shared<FakeSpooler>();
    QHash<QString, quint16> ports;
    int delay = 0;
    // A fixed clock, moved by hand, so the age of a job does not depend on how long a test runs.
    QDateTime now = QDateTime(QDate(2024, 3, 9), QTime(12, 0), Qt::UTC);
    QStringList logs;
};

TEST_F(PoolTest, RefusedJobsAreNeverCreated)
{
    PrinterPool pool(options());
    // A refusal shows as an empty id. "USB" is refused here as well, since it is the queue of
    // system printer jobs and not an address.
    for (const char* key : {"", "kitchen", "192.168.1.300", "1.2.3", "USB"})
        EXPECT_EQ(pool.addPrintJob(key, receipt("x"), 0), QString()) << key;
    // A system printer job needs a printer name.
    EXPECT_EQ(pool.addUSBPrintJob("", "12345"), QString());
    EXPECT_TRUE(pool.queuedJobIds("USB").isEmpty());
    EXPECT_TRUE(spoolFiles().isEmpty());

    const QString id = pool.addPrintJob("192.168.1.30", receipt("x"), 0);
    // 32 hex digits and four hyphens: the UUID's text without braces.
    EXPECT_EQ(id.size(), 36);
    EXPECT_FALSE(QUuid::fromString(id).isNull());
    EXPECT_EQ(pool.queuedJobIds("192.168.1.30"), QList<QString>{id});
    // The job is on disk as soon as it is queued, before any tick has tried to deliver it.
    EXPECT_EQ(spoolFiles().size(), 1);
}

TEST_F(PoolTest, DeliversEachPrintersJobsInOrderWithTheDelay)
{
    FakeEscPosPrinter printer;
    ports["127.0.0.1"] = printer.port();
    PrinterPool pool(options());
    const QString a = pool.addPrintJob("127.0.0.1", receipt("first"), 0);
    const QString b = pool.addPrintJob("127.0.0.1", receipt("second"), 2);

    QList<PrintJobResult> results;
    // Connected by hand instead of using tick, because two ticks have to fall into one pass.
    QObject::connect(&pool, &PrinterPool::passFinished, [&](const QString&, const auto& r) { results += r; });
    pool.doPrintJobs();
    pool.doPrintJobs();  // a tick while the pass runs starts nothing new for this printer
    ASSERT_TRUE(testutil::waitUntil([&] { return results.size() == 2; }, 10000));

    // The jobs arrive in the order in which they were queued, and each has its own number of
    // beeps.
    EXPECT_EQ(printer.received(),
              (QList<QByteArray>{receipt("first").finishedBytes(0), receipt("second").finishedBytes(2)}));
    ASSERT_EQ(printer.receivedAt().size(), 2);
    // The fixture's delay of 0 is raised to 500 ms; 50 ms of slack allow for coarse clocks.
    EXPECT_GE(printer.receivedAt()[1] - printer.receivedAt()[0], 450);  // unset delay means 500 ms
    EXPECT_EQ(logs, (QStringList{"info: [127.0.0.1] Print job complete: " + a,
                                 "info: [127.0.0.1] Print job complete: " + b}));
    EXPECT_TRUE(pool.queuedJobIds("127.0.0.1").isEmpty());
    EXPECT_TRUE(spoolFiles().isEmpty());
}

TEST(PrinterPoolDelay, ClampedToHalfASecondToFiveSeconds)
{
    // Zero and negative values, which stand for an unset delay, are lifted to the lower bound, and
    // 10000 is cut to the upper one.
    EXPECT_EQ(PrinterPool::clampPrintDelay(0), 500);
    EXPECT_EQ(PrinterPool::clampPrintDelay(-3), 500);
    EXPECT_EQ(PrinterPool::clampPrintDelay(1200), 1200);
    EXPECT_EQ(PrinterPool::clampPrintDelay(10000), 5000);
}

TEST_F(PoolTest, FailedJobStaysFirstAndIsRetried)
{
    FakeEscPosPrinter printer;
    ports["127.0.0.1"] = printer.port();
    // The first connection is dropped, so the first job fails and the second, on a new connection,
    // gets through.
    printer.dropNext(1);
    PrinterPool pool(options());
    const QByteArray big(16 << 20, 'A');  // more than the socket buffers hold, so the reset is seen
    const QString a = pool.addPrintJob("127.0.0.1", receipt(big), 0);
    const QString b = pool.addPrintJob("127.0.0.1", receipt("B"), 0);

    const auto first = tick(pool);
    // A failure does not end the pass: `b` is delivered in the same tick, and a result comes back
    // for both jobs.
    EXPECT_EQ(first, (QList<PrintJobResult>{{a, false, "[127.0.0.1] Print job failed: " + a},
                                            {b, true, "[127.0.0.1] Print job complete: " + b}}));
    // The failed job keeps its place and its file, while the delivered one has lost both.
    EXPECT_EQ(pool.queuedJobIds("127.0.0.1"), QList<QString>{a});
    EXPECT_EQ(spoolFiles(), QStringList{a + ".job"});

    const auto second = tick(pool);
    EXPECT_EQ(second, (QList<PrintJobResult>{{a, true, "[127.0.0.1] Print job complete: " + a}}));
    // Two complete jobs were received, "B" and the repeated big one; the dropped attempt does not
    // count.
    EXPECT_EQ(printer.received().size(), 2);
    EXPECT_EQ(printer.received().last(), receipt(big).finishedBytes(0));
    // One failure and one completion from the first tick, and one completion from the second.
    EXPECT_EQ(logs.size(), 3);
    EXPECT_TRUE(spoolFiles().isEmpty());
}

// A dead printer's pass is still running, whatever the machine's speed, until the test lets it end:
// its connect would only time out after `connectMs`, far beyond the test, and it ends when the fake
// starts refusing (the next SYN is answered with a reset). Each check below is made while it runs,
// so "not held back" is an order of events, never a time measured against the time-out.
TEST_F(PoolTest, DeadPrinterHoldsBackNeitherOthersNorQueueing)
{
    // The dead printer is configured as "10.0.0.2", a label that reaches its fake on 127.0.0.1.
    FakeEscPosPrinter dead;
    FakeEscPosPrinter live;
    ASSERT_TRUE(dead.isListening());
    // Set before the first tick, so the connection attempt hangs from the start.
    dead.setMode(FakeEscPosPrinter::Mode::stall);
    testhosts::mapForTests("10.0.0.2", dead.port());
    ports["127.0.0.1"] = live.port();
    auto o = options();
    // Long enough that the connect cannot time out by itself while the checks below are made.
    o.timeouts.connectMs = 60000;
    PrinterPool pool(o);
    const QString stuck = pool.addPrintJob("10.0.0.2", receipt("kitchen"), 0);
    ASSERT_FALSE(pool.addPrintJob("127.0.0.1", receipt("bar"), 0).isEmpty());

    QStringList finished;
    // Collects the keys of ended passes, so the test can see their order.
    QObject::connect(&pool, &PrinterPool::passFinished, [&](const QString& key, const auto&) { finished << key; });
    pool.doPrintJobs();
    ASSERT_TRUE(testutil::waitUntil([&] { return finished.contains("127.0.0.1"); }, o.timeouts.connectMs));
    EXPECT_EQ(live.received().size(), 1);
    EXPECT_EQ(finished, QStringList{"127.0.0.1"}) << "the live printer's pass ended while the dead one still connects";
    EXPECT_TRUE(pool.hasRunningPasses());

    // Queueing is not held up by the stuck pass either: the job is queued while the pass runs.
    const QString later = pool.addPrintJob("10.0.0.2", receipt("later"), 0);
    // The new job lines up behind the one being delivered, which stays in the queue until it has
    // succeeded.
    EXPECT_EQ(pool.queuedJobIds("10.0.0.2"), (QList<QString>{stuck, later}));
    // Gives a finish signal that may be waiting the chance to arrive; otherwise the next check
    // could pass too early.
    QCoreApplication::processEvents();
    EXPECT_FALSE(finished.contains("10.0.0.2"));
    EXPECT_TRUE(pool.hasRunningPasses());

    // Refusing ends the hanging connect with an error, so the pass fails without its time-out.
    dead.setMode(FakeEscPosPrinter::Mode::refuse);
    ASSERT_TRUE(testutil::waitUntil([&] { return !pool.hasRunningPasses(); }, o.timeouts.connectMs));
    EXPECT_TRUE(finished.contains("10.0.0.2"));
    EXPECT_TRUE(logs.contains("info: [10.0.0.2] Print job failed: " + stuck));
    // The failed job is still first and the later one behind it, so neither is lost.
    EXPECT_EQ(pool.queuedJobIds("10.0.0.2"), (QList<QString>{stuck, later}));
}

TEST_F(PoolTest, SystemPrinterJobsReportTheRealOutcome)
{
    PrinterPool pool(options());
    // Four kinds of job: command bytes, a picture, a job for a printer that is not installed, and
    // data the spooler does not get in either form.
    const QString kick = pool.addUSBPrintJob("Receipt", printtest::bytesOf({27, 112, 0, 48, 48}));
    const QString part = pool.addUSBPrintJob("Receipt", printtest::png(printtest::filled(576, 300, Qt::white)));
    const QString missing = pool.addUSBPrintJob("Office", printtest::bytesOf({27, 112, 0, 48, 48}));
    const QString garbage = pool.addUSBPrintJob("Receipt", "not a picture");

    tick(pool);
    // The command bytes reach sendRaw unchanged, and the picture reaches printPicture in its full
    // size; the other two leave no trace in the spooler.
    EXPECT_EQ(spooler->raw,
              (QList<std::pair<QString, QByteArray>>{{"Receipt", printtest::bytesOf({27, 112, 0, 48, 48})}}));
    EXPECT_EQ(spooler->pictures, (QList<std::pair<QString, QSize>>{{"Receipt", QSize(576, 300)}}));
    // The delivered jobs are gone, and the failed ones keep their order.
    EXPECT_EQ(pool.queuedJobIds("USB"), (QList<QString>{missing, garbage}));
    EXPECT_TRUE(logs.contains("info: [USB] Print job complete: " + kick));
    EXPECT_TRUE(logs.contains("info: [USB] Print job complete: " + part));
    EXPECT_TRUE(logs.contains("info: [USB] Print job failed: " + missing));

    // A spooler that refuses the job is a failure too, and the job waits for the next tick.
    spooler->rejectPictures = true;
    const QString refused = pool.addUSBPrintJob("Receipt", printtest::png(printtest::filled(576, 10, Qt::white)));
    // Cleared so that the counts below cover the second tick alone: the old failure is tried again
    // and reported once, like the new one.
    logs.clear();
    tick(pool);
    EXPECT_EQ(pool.queuedJobIds("USB"), (QList<QString>{missing, garbage, refused}));
    EXPECT_EQ(logs.count("info: [USB] Print job failed: " + missing), 1);
    EXPECT_EQ(logs.count("info: [USB] Print job failed: " + refused), 1);
}

TEST_F(PoolTest, QueuedJobsSurviveARestart)
{
    FakeEscPosPrinter printer;
    // Both printers have to be down during the first run, so that the three jobs are still waiting
    // when the pool goes away.
    printer.setMode(FakeEscPosPrinter::Mode::refuse);
    ports["127.0.0.1"] = printer.port();
    spooler->installed.clear();  // the system printer is off too
    QString a, b, c;
    {
        // The block ends the first pool before the second one opens the same folder.
        PrinterPool pool(options());
        pool.start();
        a = pool.addPrintJob("127.0.0.1", receipt("kept"), 3);
        b = pool.addUSBPrintJob("Receipt", printtest::bytesOf({27, 112, 0, 48, 48}));
        c = pool.addPrintJob("127.0.0.1", receipt("kept too"), 0);
        const auto failed = tick(pool);
        // Looks for each result by count, so the check does not depend on which of the two passes
        // ends first.
        EXPECT_EQ(failed.count(PrintJobResult{a, false, "[127.0.0.1] Print job failed: " + a}), 1);
        EXPECT_EQ(failed.count(PrintJobResult{b, false, "[USB] Print job failed: " + b}), 1);
    }
    // Failure and shutdown both leave the files in place.
    EXPECT_EQ(spoolFiles().size(), 3);
    // A file that cannot be read back is set aside rather than lost or fatal.
    QFile junk(QDir(spoolDir.path()).filePath("00000000-0000-0000-0000-000000000001.job"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("junk");
    junk.close();

    spooler->installed = {"Receipt"};
    printer.setMode(FakeEscPosPrinter::Mode::accept);
    PrinterPool restarted(options());
    restarted.start();
    // The order from before the restart is kept within each queue.
    EXPECT_EQ(restarted.queuedJobIds("127.0.0.1"), (QList<QString>{a, c}));
    EXPECT_EQ(restarted.queuedJobIds("USB"), QList<QString>{b});
    // A pool may be started once; a second call is an error in the caller.
    EXPECT_THROW(restarted.start(), std::logic_error);
    tick(restarted);
    // The beep count was stored with the job: the first receipt still ends with three beeps.
    EXPECT_EQ(printer.received(),
              (QList<QByteArray>{receipt("kept").finishedBytes(3), receipt("kept too").finishedBytes(0)}));
    EXPECT_EQ(spooler->raw.size(), 1);
    EXPECT_TRUE(spoolFiles().isEmpty());
    // The damaged file is renamed in place, so it no longer counts as a job but can still be
    // looked at.
    EXPECT_TRUE(QFile::exists(junk.fileName() + ".unreadable"));
}

// The log lines for given-up jobs, so a test can compare them without the ordinary failure lines.
QStringList givenUpLines(const QStringList& logs)
{
    return logs.filter(" Print job given up: ");
}

TEST_F(PoolTest, AJobOlderThanADayIsGivenUpOnceAcrossRestarts)
{
    FakeEscPosPrinter printer;
    printer.setMode(FakeEscPosPrinter::Mode::refuse);
    ports["127.0.0.1"] = printer.port();
    QString id;
    {
        PrinterPool pool(options());
        pool.start();
        // The body has a recognisable word in it, which the end of the test looks for in the log.
        id = pool.addPrintJob("127.0.0.1", receipt("Table 12: 2x Lamb stew"), 0);
        tick(pool);
    }
    // After 23 hours the job is still within the day and must come back. The two hours added
    // further down make 25, which is past it.
    now = now.addSecs(23 * 3600);
    {
        PrinterPool pool(options());
        pool.start();
        EXPECT_EQ(pool.queuedJobIds("127.0.0.1"), QList<QString>{id});
    }
    now = now.addSecs(2 * 3600);
    // The first restart gives the job up and moves its file away; the second finds nothing, so the
    // line must not be logged again.
    for (int restart = 0; restart < 2; ++restart) {
        PrinterPool pool(options());
        pool.start();
        EXPECT_TRUE(pool.queuedJobIds("127.0.0.1").isEmpty());
        // The age is checked at start, without a tick and without a delivery pass.
        EXPECT_FALSE(pool.hasRunningPasses());
    }
    EXPECT_EQ(givenUpLines(logs), QStringList{"error: [127.0.0.1] Print job given up: " + id + " - older than a day"});
    // What was ordered must not show up in the log; the lines name the job by its id.
    EXPECT_TRUE(logs.filter("Lamb").isEmpty());
    EXPECT_TRUE(spoolFiles().isEmpty());
    // A given-up job is kept in the "failed" folder instead of being deleted.
    EXPECT_TRUE(QFile::exists(spoolDir.filePath("failed/" + id + ".job")));
    // No connection was accepted in any of the runs, so the receipt was not printed on the way.
    EXPECT_EQ(printer.acceptedCount(), 0);
}

TEST_F(PoolTest, ARunningPoolGivesUpAnAgedJobAtTheTickInsteadOfSendingIt)
{
    FakeEscPosPrinter printer;
    ports["127.0.0.1"] = printer.port();
    PrinterPool pool(options());
    const QString aged = pool.addUSBPrintJob("Office", "12345");
    // The steps make the first job 25 hours old at the tick and the second one five, so just one
    // of them is over the limit.
    now = now.addSecs(20 * 3600);
    const QString fresh = pool.addPrintJob("127.0.0.1", receipt("fresh"), 0);
    now = now.addSecs(5 * 3600);

    // This pool has been running since before the job aged, so the tick has to check the age and
    // not just the start.
    tick(pool);
    EXPECT_TRUE(pool.queuedJobIds("USB").isEmpty());
    EXPECT_TRUE(pool.queuedJobIds("127.0.0.1").isEmpty());
    EXPECT_EQ(printer.received(), QList<QByteArray>{receipt("fresh").finishedBytes(0)});
    // The line names the printer as "USB/Office", although jobs for system printers share the one
    // queue "USB".
    EXPECT_EQ(givenUpLines(logs),
              QStringList{"error: [USB/Office] Print job given up: " + aged + " - older than a day"});
    EXPECT_TRUE(spooler->raw.isEmpty());
    EXPECT_EQ(spoolFiles(), QStringList{});
    EXPECT_EQ(QDir(spoolDir.filePath("failed")).entryList(QDir::Files), QStringList{aged + ".job"});
    EXPECT_FALSE(fresh.isEmpty());
}

TEST_F(PoolTest, AJobFailingRunAfterRunIsGivenUpAtTheBound)
{
    spooler->installed.clear();  // the system printer never answers
    QString id;
    // One round is one life of the pool. The additional round at the end checks that a new pool
    // does not bring the job back.
    for (int run = 1; run <= PrinterPool::maxFailedRuns + 1; ++run) {
        // The clock moves by a minute per round, so the job stays minutes old and its age cannot
        // be the reason for giving it up.
        now = now.addSecs(60);
        PrinterPool pool(options());
        pool.start();
        // Queued in the first round alone; later rounds must find the same job in the spool
        // folder.
        if (run == 1) id = pool.addUSBPrintJob("Receipt", printtest::bytesOf({27, 112, 0, 48, 48}));
        if (run > PrinterPool::maxFailedRuns) {
            EXPECT_TRUE(pool.queuedJobIds("USB").isEmpty());
            break;
        }
        ASSERT_EQ(pool.queuedJobIds("USB"), QList<QString>{id}) << "run " << run;
        // Failing again in the same run counts once.
        tick(pool);
        // If each failure counted, two ticks per round would reach the bound of five in the third
        // round, and the check above would fail in the fourth.
        tick(pool);
        const bool last = run == PrinterPool::maxFailedRuns;
        // In the last counted round the job leaves the queue during the ticks; in the rounds
        // before it is still there with its file.
        EXPECT_EQ(pool.queuedJobIds("USB").isEmpty(), last) << "run " << run;
        EXPECT_EQ(spoolFiles().isEmpty(), last) << "run " << run;
    }
    EXPECT_EQ(givenUpLines(logs),
              QStringList{"error: [USB/Receipt] Print job given up: " + id + " - failed in 5 runs of the print queue"});
    EXPECT_TRUE(QFile::exists(spoolDir.filePath("failed/" + id + ".job")));
}

TEST_F(PoolTest, ASpoolFileWhoseKeyDoesNotFitItsJobIsSetAside)
{
    // The return type is spelled out so that both helpers give a PrintJob, whichever kind they
    // build.
    const auto networkJob = [](const char* id) -> PrintJob { return IPPrintJob{id, receipt("x"), 0, 9100}; };
    const auto systemJob = [](const char* id) -> PrintJob { return USBPrintJob{id, "Receipt", "12345"}; };
    struct Case {
        QString key;
        PrintJob job;
    };
    // Keys that contradict their job: a network job under "USB", a system job under an address,
    // and keys that are empty or no address.
    const QList<Case> misfiled = {
        {"USB", networkJob("00000000-0000-0000-0000-00000000000a")},
        {"127.0.0.1", systemJob("00000000-0000-0000-0000-00000000000b")},
        {"", networkJob("00000000-0000-0000-0000-00000000000c")},
        {"kitchen", networkJob("00000000-0000-0000-0000-00000000000d")},
        {"", systemJob("00000000-0000-0000-0000-00000000000e")},
    };
    // The files are written through the spool itself, because the pool refuses such keys when a
    // job is added.
    PrintSpool spool(spoolDir.path());
    const qint64 created = now.toMSecsSinceEpoch();
    for (const Case& c : misfiled) ASSERT_TRUE(spool.store({c.key, 1, created, 0, c.job}));
    const QString good = "00000000-0000-0000-0000-00000000000f";
    // One matching job among the misfiled ones shows that they do not stop the loading.
    ASSERT_TRUE(spool.store({"USB", 2, created, 0, systemJob(good.toLatin1().constData())}));

    PrinterPool pool(options());
    pool.start();
    // The misfiled network job has the key "USB" too and must not slip into this queue.
    EXPECT_EQ(pool.queuedJobIds("USB"), QList<QString>{good});
    EXPECT_EQ(spoolFiles(), QStringList{good + ".job"});
    for (const Case& c : misfiled) {
        const QString id = printJobId(c.job);
        EXPECT_TRUE(QFile::exists(spoolDir.filePath(id + ".job.unreadable"))) << c.key.toStdString();
        EXPECT_FALSE(pool.queuedJobIds(c.key).contains(id)) << c.key.toStdString();
        // One log line per file, with the file's name and the reason.
        EXPECT_EQ(logs.count("error: PrintSpool: set aside job file " + id + ".job: its key does not fit the job"), 1);
    }
}

TEST_F(PoolTest, HealthFollowsEachPrintersFailuresAndSuccesses)
{
    FakeEscPosPrinter printer;
    printer.setMode(FakeEscPosPrinter::Mode::refuse);
    ports["127.0.0.1"] = printer.port();
    PrinterPool pool(options());
    // The changes in the order they were reported, to check the signal as well as the stored
    // state.
    QList<std::pair<QString, PrinterPool::PrinterHealth>> changes;
    QObject::connect(&pool, &PrinterPool::healthChanged, [&](const QString& id, const PrinterPool::PrinterHealth& h) {
        changes.append({id, h});
    });
    // A printer that has had no job yet has the default state: no last success and no failures.
    EXPECT_EQ(pool.health("127.0.0.1"), PrinterPool::PrinterHealth{});

    ASSERT_FALSE(pool.addPrintJob("127.0.0.1", receipt("a"), 0).isEmpty());
    ASSERT_FALSE(pool.addPrintJob("127.0.0.1", receipt("b"), 0).isEmpty());
    ASSERT_FALSE(pool.addUSBPrintJob("Office", "12345").isEmpty());
    tick(pool);
    // Failures are counted per job and not per pass: two jobs failing in one tick give 2. The
    // empty time means there was no success so far.
    const PrinterPool::PrinterHealth twoDown{QDateTime(), 2};
    EXPECT_EQ(pool.health("127.0.0.1"), twoDown);
    // Each system printer has its own state, although they share a queue; the one without a job
    // stays at the default.
    EXPECT_EQ(pool.health("USB/Office"), (PrinterPool::PrinterHealth{QDateTime(), 1}));
    EXPECT_EQ(pool.health("USB/Receipt"), PrinterPool::PrinterHealth{});

    printer.setMode(FakeEscPosPrinter::Mode::accept);
    // Moved so that the time of the success can be told from the time of the failures.
    now = now.addSecs(30);
    changes.clear();
    tick(pool);
    // A success stores the current time and sets the count back to zero.
    const PrinterPool::PrinterHealth up{now, 0};
    EXPECT_EQ(pool.health("127.0.0.1"), up);
    // The waiting job failed again, which adds to the count of the first tick.
    EXPECT_EQ(pool.health("USB/Office"), (PrinterPool::PrinterHealth{QDateTime(), 2}));
    // Two jobs were delivered at the same clock time, but the state changed once and is reported
    // once.
    EXPECT_EQ(changes.count({"127.0.0.1", up}), 1);
    EXPECT_EQ(changes.size(), 2);

    // A pass that changes nothing tells nobody.
    changes.clear();
    // The clock stands still, so this success leads to a state equal to the last one.
    ASSERT_FALSE(pool.addPrintJob("127.0.0.1", receipt("c"), 0).isEmpty());
    tick(pool);
    EXPECT_EQ(pool.health("127.0.0.1"), up);
    // Looks at this printer alone, because the job for the missing system printer is still queued
    // and fails again.
    EXPECT_EQ(changes.count({"127.0.0.1", up}), 0);
}

// A printer that takes the connection but never reads: the kernel buffers fill and the write
// waits for its full time-out.
class DeafPrinter {
public:
    DeafPrinter()
    {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            // One signal can stand for several waiting connections, so the loop empties the list.
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                // Without this limit Qt would go on reading into its own unbounded buffer, and the
                // sender would not be held up.
                socket->setReadBufferSize(1);
                ++accepted;
            }
        });
    }
    QTcpServer server;
    int accepted = 0;
};

// True while a connection from this machine to the port waits for the far end's answer.
bool connectingTo(quint16 port)
{
    QFile table("/proc/net/tcp");
    // Where the table cannot be read the answer is false, so a test that waits for true runs into
    // its time limit.
    if (!table.open(QIODevice::ReadOnly)) return false;
    // The table writes ports as four upper-case hex digits: 80 becomes ":0050" and 9100 becomes
    // ":238C".
    const QByteArray remote = ':' + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // After splitting, field 2 is the remote address with its port and field 3 the state. The
        // size check skips the empty piece after the last line break.
        if (fields.size() > 3 && fields[2].endsWith(remote) && fields[3] == "02") return true;  // SYN_SENT
    }
    return false;
}

// The point at which the delivery is stuck when the pool is told to stop.
enum class Hang { connect, write };

class PoolStopTest : public PoolTest, public ::testing::WithParamInterface<Hang> {};

TEST_P(PoolStopTest, StoppingWithAHangingPrinterIsQuickAndKeepsTheJob)
{
    FakeEscPosPrinter stalled;
    stalled.setMode(FakeEscPosPrinter::Mode::stall);
    DeafPrinter deaf;
    ASSERT_TRUE(deaf.server.isListening());
    // The stalled printer leaves the connect unanswered, while the deaf one accepts and then does
    // not read.
    ports["127.0.0.1"] = GetParam() == Hang::connect ? stalled.port() : deaf.server.serverPort();
    auto o = options();
    // Time-outs of a day: while the test waits, only the stop can end the delivery.
    constexpr int day = 24 * 3600 * 1000;
    o.timeouts = {day, day};
    auto pool = std::make_unique<PrinterPool>(o);
    // 64 MiB is more than the kernel takes in, so the write to the deaf printer cannot complete.
    const QString id = pool->addPrintJob("127.0.0.1", receipt(QByteArray(64 << 20, 'A')), 0);
    pool->doPrintJobs();
    // Confirms that a delivery is under way, or the stop below would prove nothing.
    ASSERT_TRUE(pool->hasRunningPasses());
    // Stop only once the delivery is stuck where the hang is (spooling and copying the job
    // takes seconds on a busy machine).
    constexpr int bound = 60000;
    if (GetParam() == Hang::connect)
        ASSERT_TRUE(testutil::waitUntil([&] { return connectingTo(stalled.port()); }, bound));
    else
        ASSERT_TRUE(testutil::waitUntil([&] { return deaf.accepted == 1; }, bound));

    // The pool stops on a thread of its own, so that this one waits for it in its event loop.
    std::unique_ptr<QThread> stopper(QThread::create([&pool] { pool.reset(); }));
    // Has to be called from the pool's present thread and before the new one starts, since a
    // QObject can only be pushed away and has to be destroyed where it lives. From the start on,
    // the test must not touch `pool`.
    pool->moveToThread(stopper.get());
    stopper->start();
    // The limit of a minute is far below the time-outs of a day, so a stop in time cannot have
    // waited for those.
    const bool stopped = testutil::waitUntil([&] { return stopper->isFinished(); }, bound);
    EXPECT_TRUE(stopped) << "the stop waited for the delivery's time-out";
    if (!stopped) {
        // End the hang from the printer's side, so the stop can end before the test does.
        stalled.setMode(FakeEscPosPrinter::Mode::refuse);
        // The accepted sockets are children of the server; aborting them breaks the hanging write.
        for (QTcpSocket* socket : deaf.server.findChildren<QTcpSocket*>()) socket->abort();
        // The thread uses the local `pool`, so it has to end before this function does.
        stopper->wait();
    }
    // The delivery was cut short, so the job's file has to stay.
    EXPECT_EQ(spoolFiles(), QStringList{id + ".job"});
    // An interrupted delivery is reported neither as complete nor as failed.
    EXPECT_TRUE(logs.filter(id).isEmpty());

    PrinterPool restarted(options());
    restarted.start();
    // The next pool picks the job up again under the same id.
    EXPECT_EQ(restarted.queuedJobIds("127.0.0.1"), QList<QString>{id});
}

// Both hangs run through the same test; the names show in the output which of them failed.
INSTANTIATE_TEST_SUITE_P(Hangs, PoolStopTest, ::testing::Values(Hang::connect, Hang::write),
                         [](const auto& info) { return info.param == Hang::connect ? "Connect" : "Write"; });

}  // namespace
