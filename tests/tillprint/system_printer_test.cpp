// The system-printer layer: the receipt page, and CUPS through a private scheduler of the test's
// own (skipped where cupsd cannot be started here).
#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cups/cups.h>

#include "platform/system_printer.h"
#include "print_test_util.h"
#include "receipt_generator/printer_pool.h"
#include "services/orvo/log_service.h"

namespace {

// A Latin-1 decode maps each PDF byte to one character, so binary streams cannot disturb the text
// searches that follow. The picture is 576 by 1015 dots at 203 dpi.
TEST(ReceiptPdf, OnePageTwoHundredFourPointsWide)
{
    const QByteArray pdf = platform::receiptPicturePdf(printtest::filled(576, 1015, Qt::black));
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    const QString text = QString::fromLatin1(pdf);
    // The word boundary keeps the page tree's /Pages node out of the count, which would otherwise
    // be 2 for a one-page file.
    EXPECT_EQ(text.count(QRegularExpression("/Type\\s*/Page\\b")), 1);
    const auto box = QRegularExpression("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)\\s*\\]").match(text);
    ASSERT_TRUE(box.hasMatch());
    // 576 dots * 72 / 203 is 204.3 points, so the tolerance of 0.5 accepts either that or a width
    // rounded to 204.
    EXPECT_NEAR(box.captured(1).toDouble(), 204.0, 0.5);
    // 1015 dots are exactly five inches at 203 dpi, so the height is expected near 360 points.
    EXPECT_NEAR(box.captured(2).toDouble(), 1015 * 72.0 / 203, 1.0);
    // A null picture gives empty bytes rather than a PDF with a blank page.
    EXPECT_TRUE(platform::receiptPicturePdf(QImage()).isEmpty());
}

// A cupsd of our own on a socket in a temporary folder, with one queue writing to /dev/null.
class PrivateCups {
public:
    // Returns false with the reason in *why whenever a step fails, and the callers turn that into
    // a skipped test. The order matters: folders and both configuration files must exist before
    // cupsd runs, the socket before lpadmin can connect, and the queue before the client library
    // is pointed here.
    bool start(QString* why)
    {
        const QString cupsd = QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/usr/bin"});
        lpadmin = QStandardPaths::findExecutable("lpadmin", {"/usr/sbin", "/usr/bin"});
        if (cupsd.isEmpty() || lpadmin.isEmpty()) return *why = "cupsd or lpadmin not installed", false;
        if (::geteuid() != 0) return *why = "cupsd needs root here", false;
        if (!dir.isValid()) return *why = "no temporary folder", false;
        const QString d = dir.path();
        for (const char* sub : {"spool", "cache", "state", "log", "tmp", "ppd"}) QDir(d).mkpath(sub);
        // QTemporaryDir creates its folder for the owner alone. The scheduler runs its helpers
        // under an unprivileged user, which must be able to pass through this folder to reach the
        // files below it.
        QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                     QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                     QFileDevice::ExeOther);
        socket = d + "/cups.sock";
        write("cupsd.conf", "Listen " + socket +
                                "\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                                "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                                "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
        // Each path lies under the temporary folder, so the spool, state and logs stay apart from
        // those of a scheduler already running on the machine.
        write("cups-files.conf", "ServerRoot " + d + "\nRequestRoot " + d + "/spool\nCacheDir " + d +
                                     "/cache\nStateDir " + d + "/state\nTempDir " + d + "/tmp\nErrorLog " + d +
                                     "/log/error_log\nAccessLog " + d + "/log/access_log\nPageLog " + d +
                                     "/log/page_log\nFileDevice Yes\nSystemGroup root\n");
        // With -f cupsd stays in the foreground, so the QProcess holds the daemon itself and the
        // destructor can stop it.
        daemon.start(cupsd, {"-f", "-c", d + "/cupsd.conf", "-s", d + "/cups-files.conf"});
        if (!daemon.waitForStarted(5000)) return *why = "cupsd did not start", false;
        // A started process is not yet a listening one. The socket file shows that cupsd has read
        // its configuration and bound its address.
        if (!testutil::waitUntil([&] { return QFile::exists(socket); }, 10000))
            return *why = "cupsd has no socket", false;
        QProcess admin;
        // The position of -E counts: after -p it enables the queue and makes it accept jobs, while
        // before -p it would ask for encryption.
        admin.start(lpadmin, {"-h", socket, "-p", "TestQ", "-E", "-v", "file:/dev/null"});
        if (!admin.waitForFinished(10000) || admin.exitCode() != 0) return *why = "lpadmin failed", false;
        // The environment variable and the call are both needed. cupsSetServer acts on the calling
        // thread only, so the pool's worker threads find this scheduler through CUPS_SERVER.
        qputenv("CUPS_SERVER", socket.toUtf8());
        cupsSetServer(socket.toUtf8().constData());
        return true;
    }

    ~PrivateCups()
    {
        // The socket path is set just before cupsd is launched, so an early exit from start()
        // leaves the client settings alone.
        if (!socket.isEmpty()) {
            qunsetenv("CUPS_SERVER");
            cupsSetServer(nullptr);
        }
        // This body runs before the members are destroyed, so the daemon has been told to stop,
        // and killed if 5 s were not enough, before its folder is removed.
        if (daemon.state() != QProcess::NotRunning) {
            daemon.terminate();
            if (!daemon.waitForFinished(5000)) {
                daemon.kill();
                daemon.waitForFinished(2000);
            }
        }
    }

    // Runs one of the scheduler's admin tools against the queue (cupsdisable, cupsenable, ...).
    bool admin(const char* tool)
    {
        const QString path = QStandardPaths::findExecutable(tool, {"/usr/sbin", "/usr/bin"});
        if (path.isEmpty()) return false;
        QProcess p;
        p.start(path, {"-h", socket, "TestQ"});
        return p.waitForFinished(10000) && p.exitCode() == 0;
    }

    // Counts jobs not yet finished, from any user, including those waiting on a stopped queue. A
    // failed query yields -1, so it cannot pass for an empty queue in a comparison with 0.
    int activeJobs()
    {
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "TestQ", 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(count, jobs);
        return count;
    }

    // An attribute of the queue's last job as the scheduler keeps it ("media", ...).
    QString lastJobAttribute(const char* name)
    {
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "TestQ", 0, CUPS_WHICHJOBS_ALL);
        int last = 0;
        // Job ids grow with each submission, so the highest one is the latest whatever order the
        // list comes in.
        for (int i = 0; i < count; ++i) last = std::max(last, jobs[i].id);
        cupsFreeJobs(count, jobs);
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(last);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        // cupsDoRequest frees the request, which leaves only the response to delete here.
        ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
        QString value;
        // IPP_TAG_ZERO matches an attribute of any value type. With no response or no such
        // attribute the result stays an empty string.
        if (ipp_attribute_t* a = response ? ippFindAttribute(response, name, IPP_TAG_ZERO) : nullptr) {
            char text[256];
            ippAttributeString(a, text, sizeof text);
            value = QString::fromUtf8(text);
        }
        ippDelete(response);
        return value;
    }

    // Asks for finished jobs too, because a job written to /dev/null may be complete before the
    // query is made. The strings are copied out before the list is freed.
    QList<QString> jobFormats()
    {
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "TestQ", 0, CUPS_WHICHJOBS_ALL);
        QList<QString> formats;
        for (int i = 0; i < count; ++i) formats << QString::fromUtf8(jobs[i].format);
        cupsFreeJobs(count, jobs);
        return formats;
    }

private:
    void write(const char* name, const QString& text)
    {
        QFile f(QDir(dir.path()).filePath(name));
        if (f.open(QIODevice::WriteOnly)) f.write(text.toUtf8());
    }

    // Declared before the daemon and so destroyed after it. The short path also matters: a Unix
    // socket address holds only about a hundred characters, and the socket is created inside this
    // folder.
    QTemporaryDir dir{"/tmp/korvessa-cups-XXXXXX"};
    QProcess daemon;
    QString lpadmin, socket;
};

// A pool on the system printer whose ticks the test drives.
PrinterPool::Options testPoolOptions(std::shared_ptr<platform::SystemPrinter> printer)
{
    PrinterPool::Options options;
    options.systemPrinter = std::move(printer);
    // One hour, so the pool's own timer does not fire during a test and passes begin when the test
    // calls doPrintJobs().
    options.tickMs = 3600 * 1000;
    return options;
}

TEST(CupsPrinter, SubmissionsReportWhatTheSchedulerAnswered)
{
    PrivateCups cups;
    QString why;
    if (!cups.start(&why)) GTEST_SKIP() << why.toStdString();

    auto printer = platform::defaultSystemPrinter();
    EXPECT_TRUE(printer->printerNames().contains("TestQ"));
    EXPECT_TRUE(printer->sendRaw("TestQ", printtest::bytesOf({27, 112, 0, 48, 48}), "drawer").ok);
    EXPECT_TRUE(printer->printPicture("TestQ", printtest::filled(576, 200, Qt::white), "receipt").ok);
    const auto missing = printer->sendRaw("NoSuchQueue", "x", "drawer");
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.isEmpty());
    // Two entries, not three: the submission to the unknown queue created no job. The raw bytes
    // and the picture also keep distinct formats, so the drawer command is not treated as a
    // document to render.
    EXPECT_EQ(cups.jobFormats(), (QList<QString>{"application/vnd.cups-raw", "application/pdf"}));

    // Through the pool's worker threads: the real outcome decides what stays queued.
    QStringList logs;
    LogService::setSink([&](const QString&, const QString& line) { logs << line; });
    PrinterPool pool(testPoolOptions(printer));
    const QString ok = pool.addUSBPrintJob("TestQ", printtest::png(printtest::filled(576, 100, Qt::black)));
    const QString bad = pool.addUSBPrintJob("NoSuchQueue", printtest::bytesOf({27, 112, 0, 48, 48}));
    pool.doPrintJobs();
    // The jobs finish on worker threads, so the test waits for one line per job before it looks at
    // the queue.
    EXPECT_TRUE(testutil::waitUntil([&] { return logs.size() == 2; }, 20000));
    LogService::setSink({});
    // Each system printer has its own pass, so the two lines may come in either order.
    logs.sort();
    QStringList expected{"[USB] Print job complete: " + ok, "[USB] Print job failed: " + bad};
    expected.sort();
    EXPECT_EQ(logs, expected);
    // The completed job has left the queue and the failed one remains. Both were filed under
    // "USB", whichever system printer they named.
    EXPECT_EQ(pool.queuedJobIds("USB"), QList<QString>{bad});
}

TEST(CupsPrinter, PicturePagesTakeTheReceiptsSizeUpright)
{
    PrivateCups cups;
    QString why;
    if (!cups.start(&why)) GTEST_SKIP() << why.toStdString();
    auto printer = platform::defaultSystemPrinter();
    // 406 dots at 203 dpi are two inches: 144 points.
    ASSERT_TRUE(printer->printPicture("TestQ", printtest::filled(576, 406, Qt::white), "short receipt").ok);
    // The width is 576 * 72 / 203 = 204.3, written as 204 in the media name.
    EXPECT_EQ(cups.lastJobAttribute("media"), "Custom.204x144");
    // This page is wider than it is tall, 204 by 144, so the orientation must be stated as
    // portrait for the receipt not to be turned sideways.
    EXPECT_EQ(cups.lastJobAttribute("orientation-requested"), "portrait");
}

TEST(CupsPrinter, StoppedOrRejectingQueuesPrintNothing)
{
    PrivateCups cups;
    QString why;
    if (!cups.start(&why)) GTEST_SKIP() << why.toStdString();
    auto printer = platform::defaultSystemPrinter();

    // A disabled queue still accepts jobs and holds them, so acceptance by the scheduler alone
    // does not mean that anything will print.
    ASSERT_TRUE(cups.admin("cupsdisable"));
    const auto stopped = printer->printPicture("TestQ", printtest::filled(576, 200, Qt::white), "receipt");
    EXPECT_FALSE(stopped.ok);
    EXPECT_EQ(cups.activeJobs(), 0) << "nothing left held to print twice when the queue resumes";

    // Through the pool: the job stays queued for the next tick, with a failure line.
    QStringList logs;
    LogService::setSink([&](const QString&, const QString& line) { logs << line; });
    PrinterPool pool(testPoolOptions(printer));
    const QString held = pool.addUSBPrintJob("TestQ", printtest::png(printtest::filled(576, 100, Qt::black)));
    pool.doPrintJobs();
    // The log line alone is not enough: the pass must also have ended before the queue's content
    // is checked.
    EXPECT_TRUE(testutil::waitUntil([&] { return !logs.isEmpty() && !pool.hasRunningPasses(); }, 20000));
    EXPECT_EQ(logs, QStringList{"[USB] Print job failed: " + held});
    EXPECT_EQ(pool.queuedJobIds("USB"), QList<QString>{held});

    // Printing is resumed first, so that rejection is the only reason left for the next submission
    // to fail.
    ASSERT_TRUE(cups.admin("cupsenable"));
    ASSERT_TRUE(cups.admin("cupsreject"));
    EXPECT_FALSE(printer->sendRaw("TestQ", printtest::bytesOf({27, 112, 0, 48, 48}), "drawer").ok);
    ASSERT_TRUE(cups.admin("cupsaccept"));
    // The same bytes succeed once the queue accepts again, which ties the failure above to the
    // queue's state and not to the data.
    EXPECT_TRUE(printer->sendRaw("TestQ", printtest::bytesOf({27, 112, 0, 48, 48}), "drawer").ok);
    LogService::setSink({});
}

}  // namespace
