/*
 * Sets the scheduler up in strict order: find the programs, write its two configuration files,
 * start it, wait for its socket, add the queue, and last point libcups at it. A step that fails
 * stores its reason and returns, so no later step runs on a half-made setup. The destructor first
 * undoes the redirection, then stops the daemon. Finding the written PDFs needs neither: it only
 * searches folders on disk.
 */
#include "support/cups_pdf_queue.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

#include <cups/cups.h>

#include "support/test_util.h"

namespace testutil {

CupsPdfQueue::CupsPdfQueue(QString queueName) : m_queue(std::move(queueName))
{
    const QString cupsd = QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/usr/bin"});
    const QString lpadmin = QStandardPaths::findExecutable("lpadmin", {"/usr/sbin", "/usr/bin"});
    const QString ppd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
    if (cupsd.isEmpty() || lpadmin.isEmpty() || !QFile::exists("/usr/lib/cups/backend/cups-pdf") ||
        !QFile::exists(ppd)) {
        m_skip = QStringLiteral("no cups-pdf queue can be made here");
        return;
    }
    // The tools are checked before the account, so a machine that has neither reports the missing
    // tools.
    if (::geteuid() != 0) {
        m_skip = QStringLiteral("cupsd needs root here");
        return;
    }
    const QString d = m_dir.path();
    m_socket = d + "/cups.sock";
    for (const char* sub : {"spool", "cache", "log", "ppd"}) QDir().mkpath(d + "/" + sub);
    auto write = [&](const QString& name, const QString& text) {
        QFile f(d + "/" + name);
        return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) >= 0;
    };
    if (!write("cupsd.conf",
               "Listen " + m_socket + "\nWebInterface No\n<Location />\nOrder allow,deny\nAllow all\n</Location>\n") ||
        !write("cups-files.conf", "ServerRoot " + d + "\nRequestRoot " + d + "/spool\nCacheDir " + d +
                                      "/cache\nStateDir " + d + "\nErrorLog " + d + "/log/error_log\nAccessLog " + d +
                                      "/log/access_log\nPageLog " + d + "/log/page_log\nTempDir " + d + "/spool\n")) {
        m_skip = QStringLiteral("the scheduler's files could not be written");
        return;
    }
    // With -f cupsd stays in the foreground, so the process held by m_daemon is the scheduler
    // itself and terminate() in the destructor reaches it.
    m_daemon.start(cupsd, {"-f", "-c", d + "/cupsd.conf", "-s", d + "/cups-files.conf"});
    if (!m_daemon.waitForStarted(5000)) {
        m_skip = QStringLiteral("cupsd did not start");
        return;
    }
    // A started process is not yet listening, and lpadmin has nothing to connect to until the
    // socket file appears.
    if (!waitUntil([&] { return QFile::exists(m_socket); }, 10000)) {
        m_skip = QStringLiteral("cupsd has no socket");
        return;
    }
    QProcess admin;
    admin.start(lpadmin, {"-h", m_socket, "-p", m_queue, "-E", "-v", "cups-pdf:/", "-P", ppd});
    // A failed start, a timeout and a non-zero exit all end here, so the error text after the
    // colon can be empty.
    if (!admin.waitForFinished(10000) || admin.exitCode() != 0) {
        m_skip = QStringLiteral("lpadmin failed: ") + QString::fromLocal8Bit(admin.readAllStandardError());
        return;
    }
    // The pool prints on worker threads, and libcups keeps its server per thread: they read it
    // from the environment.
    qputenv("CUPS_SERVER", m_socket.toUtf8());
    cupsSetServer(m_socket.toUtf8().constData());
}

CupsPdfQueue::~CupsPdfQueue()
{
    cupsSetServer(nullptr);
    qunsetenv("CUPS_SERVER");
    // The daemon is not running when the constructor returned early. Otherwise it is given time to
    // stop here, before m_dir removes the folder that holds its socket and spool.
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }
}

QStringList CupsPdfQueue::writtenPdfs()
{
    QStringList files;
    // cups-pdf writes under the account's own home (the spooler reads it from the user database),
    // not the test process's home of its own.
    const passwd* account = ::getpwuid(::getuid());
    const QString home = account && account->pw_dir ? QString::fromLocal8Bit(account->pw_dir) : QDir::homePath();
    for (const QString& root : {home + "/PDF", QStringLiteral("/var/spool/cups-pdf")}) {
        // A root that does not exist yields no files. Everything already lying there is listed
        // too, so a new PDF shows only by comparing with an earlier list.
        QDirIterator it(root, {"*.pdf"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) files << it.next();
    }
    // Directory iteration promises no order; sorting makes two lists comparable.
    files.sort();
    return files;
}

}  // namespace testutil
