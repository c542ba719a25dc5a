// Each real program, started as a user starts it on a fresh machine (demo mode, a preference
// folder of its own), ends with status 0 whether its window is closed or it gets SIGTERM, and
// closes its log on the way out.

#include <csignal>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include "support/test_util.h"
#include "x_server.h"

namespace {

// The two ways to end a program: a signal from outside, or a request to its window.
enum class End { Terminated, WindowClosed };

struct ProgramCase {
    const char* program;
    End end;
};

// Gives readable test names such as "korvessa_pos_Terminated". GoogleTest accepts only letters,
// digits and underscores here, and the names must be unique within a suite.
std::string caseName(const testing::TestParamInfo<ProgramCase>& info)
{
    return std::string(info.param.program) + (info.param.end == End::Terminated ? "_Terminated" : "_WindowClosed");
}

class ProgramEndTest : public testing::TestWithParam<ProgramCase> {
protected:
    // The programs are looked up in the src directory next to the one that holds the tests.
    QString programPath() const
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/../src/") +
               QString::fromLatin1(GetParam().program);
    }

    // Points the home and XDG folders into the temporary directory, so the program finds no
    // earlier settings and leaves the user's own alone. The directory has to outlive the run.
    void startIn(const QTemporaryDir& home, const QString& platform, const QString& display = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        // Only the xcb run passes a display; otherwise the inherited variable stays as it was.
        if (!display.isEmpty()) environment.insert(QStringLiteral("DISPLAY"), display);
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path() + QStringLiteral("/run"));
        QDir().mkpath(home.path() + QStringLiteral("/run"));
        // The XDG rules ask for a runtime directory that only its owner can enter.
        QFile::setPermissions(home.path() + QStringLiteral("/run"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_process.setProcessEnvironment(environment);
        // Both output streams are merged, so the closing message is found whichever one it was
        // written to.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(programPath(), {});
    }

    // The program has opened its preferences (and so listens for SIGTERM).
    bool waitUntilStarted(const QTemporaryDir& home)
    {
        const QString preferences = home.path() + QStringLiteral("/data/Korvessa/Korvessa POS/preferences.json");
        // Also stops waiting when the process is gone, so a failed start does not cost the full
        // minute. The state check afterwards turns that early exit into false.
        return testutil::waitUntil(
                   [&] { return QFileInfo::exists(preferences) || m_process.state() == QProcess::NotRunning; },
                   60000) &&
               m_process.state() == QProcess::Running;
    }

    bool waitUntilEnded()
    {
        return testutil::waitUntil([&] { return m_process.state() == QProcess::NotRunning; }, 30000);
    }

    void expectCleanEnd(const char* how)
    {
        // Reading empties the buffer, so the output is taken once and reused in the messages
        // below.
        const QByteArray output = m_process.readAll();
        // A process killed by an unhandled signal counts as CrashExit, so this shows that the
        // program dealt with SIGTERM itself.
        EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit) << how << "\n" << output.constData();
        EXPECT_EQ(m_process.exitCode(), 0) << how << "\n" << output.constData();
        // Written once the print queue and the log are closed.
        EXPECT_TRUE(output.contains("program ended (0)")) << how << "\n" << output.constData();
    }

    void TearDown() override
    {
        // Reached with a live process when an assertion failed, or when the test never ends the
        // program itself; the kill keeps it from outliving the test.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    QProcess m_process;
};

TEST_P(ProgramEndTest, EndsWithStatusZero)
{
    ASSERT_TRUE(QFileInfo::exists(programPath())) << GetParam().program << " is not built";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    if (GetParam().end == End::Terminated) {
        startIn(home, QStringLiteral("offscreen"));
        // The signal must not come earlier: before the program listens for it, SIGTERM would
        // simply kill it and the exit status would be wrong.
        ASSERT_TRUE(waitUntilStarted(home)) << m_process.readAll().constData();
        ::kill(pid_t(m_process.processId()), SIGTERM);
        ASSERT_TRUE(waitUntilEnded());
        expectCleanEnd("after SIGTERM");
        return;
    }
    // Closing a window needs a real X display, because the offscreen platform has no window that
    // an X client could find.
    XServer x;
    ASSERT_TRUE(x.isUp()) << "Xvfb did not start";
    startIn(home, QStringLiteral("xcb"), x.display());
    // Zero means that no window of this process has been found yet.
    quint32 window = 0;
    ASSERT_TRUE(testutil::waitUntil(
        [&] {
            window = x.windowOf(m_process.processId());
            return window != 0 || m_process.state() == QProcess::NotRunning;
        },
        60000));
    // Still zero if the program ended early or the minute ran out; its output then helps to
    // explain why.
    ASSERT_NE(window, 0u) << m_process.readAll().constData();
    // Only asks the window to close; ending the process is left to the program, which is what the
    // next steps check.
    ASSERT_TRUE(x.askToClose(window));
    ASSERT_TRUE(waitUntilEnded());
    expectCleanEnd("after its window was closed");
}

// The print library and what it brings are loaded on the first print, and libcrypto on the
// first encryption, not at start; the network is watched through the kernel's route socket,
// without GIO and its monitor.
class ProgramStartTest : public ProgramEndTest {
protected:
    // The program holds a netlink route socket that listens to route changes (the watch opened
    // after the first frame).
    bool watchesRoutes() const
    {
        // This table lists the netlink sockets of the whole network namespace, not just those of
        // this process, so the inodes found here are matched against the process's own descriptors
        // below.
        QFile table(QStringLiteral("/proc/%1/net/netlink").arg(m_process.processId()));
        if (!table.open(QIODevice::ReadOnly)) return false;
        QSet<QByteArray> inodes;
        for (const QByteArray& line : table.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            // sk Eth Pid Groups Rmem Wmem Dump Locks Drops Inode; protocol 0 is the route family.
            if (fields.size() >= 10 && fields[1] == "0" && fields[3] != "00000000") inodes.insert(fields.last());
        }
        // Socket descriptors are links to targets that do not exist as files; QDir lists such
        // links only with the System filter.
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(m_process.processId()));
        for (const QFileInfo& fd : fds.entryInfoList(QDir::System | QDir::NoDotAndDotDot)) {
            const QString name = QFileInfo(fd.symLinkTarget()).fileName();
            // Cuts the inode out of the link name: "socket:[48213]" loses its first eight
            // characters and the closing bracket and becomes "48213".
            if (name.startsWith(QStringLiteral("socket:[")) && inodes.contains(name.mid(8).chopped(1).toLatin1()))
                return true;
        }
        return false;
    }
};

TEST_P(ProgramStartTest, StartsWithoutTheLibrariesLoadedOnFirstUse)
{
    ASSERT_TRUE(QFileInfo::exists(programPath())) << GetParam().program << " is not built";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    startIn(home, QStringLiteral("offscreen"));
    ASSERT_TRUE(waitUntilStarted(home)) << m_process.readAll().constData();
    // The kernel lists each library mapped into the process here, including ones loaded later with
    // dlopen.
    QFile maps(QStringLiteral("/proc/%1/maps").arg(m_process.processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    // Guards the checks that follow: an empty or wrong map would contain none of the libraries and
    // let them pass.
    ASSERT_TRUE(mapped.contains("libQt6Core")) << "not the program's map";
    EXPECT_FALSE(mapped.contains("libcups")) << GetParam().program;
    EXPECT_FALSE(mapped.contains("libgnutls")) << GetParam().program;
    EXPECT_FALSE(mapped.contains("/libcrypto.so")) << GetParam().program;

    // The watch opens some time after the preferences, so it is polled for. The wait also ends if
    // the process dies, which the state check then reports.
    ASSERT_TRUE(
        testutil::waitUntil([&] { return watchesRoutes() || m_process.state() == QProcess::NotRunning; }, 60000))
        << "no route socket";
    ASSERT_EQ(m_process.state(), QProcess::Running) << m_process.readAll().constData();
    // The map is read afresh, because the first copy was taken before the watch was known to be
    // open and could not show a library that came with it.
    QFile watched(maps.fileName());
    ASSERT_TRUE(watched.open(QIODevice::ReadOnly));
    const QByteArray afterWatch = watched.readAll();
    EXPECT_FALSE(afterWatch.contains("libgio")) << GetParam().program;
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ProgramEndTest,
    testing::Values(ProgramCase{"korvessa_pos", End::Terminated}, ProgramCase{"korvessa_pos", End::WindowClosed},
                    ProgramCase{"korvessa_kiosk", End::Terminated}, ProgramCase{"korvessa_kiosk", End::WindowClosed},
                    ProgramCase{"korvessa_tablet", End::Terminated}, ProgramCase{"korvessa_tablet", End::WindowClosed},
                    ProgramCase{"korvessa_handpos", End::Terminated},
                    ProgramCase{"korvessa_handpos", End::WindowClosed}),
    caseName);

// One entry per program is enough, as this test never reads the way of ending; the value only
// completes the name, and TearDown stops the program.
INSTANTIATE_TEST_SUITE_P(Programs, ProgramStartTest,
                         testing::Values(ProgramCase{"korvessa_pos", End::Terminated},
                                         ProgramCase{"korvessa_kiosk", End::Terminated},
                                         ProgramCase{"korvessa_tablet", End::Terminated},
                                         ProgramCase{"korvessa_handpos", End::Terminated}),
                         caseName);

}  // namespace
