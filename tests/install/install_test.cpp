// `cmake --install` into a fresh prefix, then the installed counter POS started from there: it
// finds its registrar library, plug-in and assets in the prefix and opens its sign-in page.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "support/test_util.h"

namespace {

// Joins the build path to the directory of the test binary and folds ".." parts as text: /b/tests
// with ".." becomes /b. The folded form matters because the second test searches for it as plain
// text in a memory map, where paths hold no "..".
QString buildDir()
{
    return QDir::cleanPath(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(KORVESSA_BUILD_DIR_FROM_TESTS)));
}

class InstallTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so the tests can rely on a
    // finished install. The fixture is built anew for each test, so each runs its own install into
    // its own prefix.
    void SetUp() override
    {
        ASSERT_TRUE(prefix.isValid());
        const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
        ASSERT_FALSE(cmake.isEmpty());
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(cmake, {QStringLiteral("--install"), buildDir(), QStringLiteral("--prefix"), prefix.path()});
        // Also false when cmake could not be started, so the exit code is read only after a real
        // end.
        ASSERT_TRUE(install.waitForFinished(120000));
        ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();
    }
    QString installed(const QString& relative) const { return QDir(prefix.path()).filePath(relative); }

    QTemporaryDir prefix;
};

TEST_F(InstallTest, PlacesEverythingInThePrefix)
{
    // EXPECT rather than ASSERT, so one run names all the missing files.
    for (const char* file :
         {"bin/korvessa_pos", "bin/korvessa_kiosk", "bin/korvessa_tablet", "bin/korvessa_handpos",
          "lib/libkorvessa_plugin_host.so", "lib/korvessa/libpayvanta_plugin.so",
          "share/korvessa/assets/translations/en_US.json", "share/korvessa/assets/demo_data/demo_data.json",
          "share/korvessa/assets/images/sms.png", "share/korvessa/assets/sounds/qr_sound.mp3"})
        EXPECT_TRUE(QFileInfo(installed(QString::fromLatin1(file))).isFile()) << file;
    EXPECT_TRUE(QFileInfo(installed(QStringLiteral("bin/korvessa_pos"))).isExecutable());
}

TEST_F(InstallTest, TheInstalledCounterOpensItsSignInPageFromThePrefix)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Nothing of the build may lead it to its files.
    env.remove(QStringLiteral("KORVESSA_ASSETS_DIR"));
    // The loader searches this before a binary's RUNPATH, so an inherited value could supply
    // libraries from outside the prefix.
    env.remove(QStringLiteral("LD_LIBRARY_PATH"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("korvessa.router.debug=true"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(home.path());
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(installed(QStringLiteral("bin/korvessa_pos")), {});
    ASSERT_TRUE(program.waitForStarted(10000));

    QByteArray said;
    const QDeadlineTimer deadline(60000);
    // Ends on the message, the deadline or an early exit. Output is gathered in one buffer because
    // a read can stop in the middle of the message.
    while (!said.contains("showing LoginRoute") && !deadline.hasExpired() && program.state() == QProcess::Running) {
        // Waits at most a second, or what is left if less, so the conditions above are checked
        // again even while the program is silent.
        program.waitForReadyRead(int(std::min<qint64>(1000, deadline.remainingTime())));
        said += program.readAll();
    }
    EXPECT_TRUE(said.contains("showing LoginRoute")) << said.toStdString();

    // The libraries it runs on are the prefix's own; the plug-in loads after the first frame.
    QByteArray mapped;
    const QByteArray plugin = installed(QStringLiteral("lib/korvessa/libpayvanta_plugin.so")).toUtf8();
    EXPECT_TRUE(testutil::waitUntil(
        [&] {
            // Read afresh on each poll, since a library is listed only once it is mapped. A failed
            // open gives empty text and the poll goes on; the last text read serves the two checks
            // below.
            QFile maps(QStringLiteral("/proc/%1/maps").arg(program.processId()));
            mapped = maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
            return mapped.contains(plugin);
        },
        30000));
    EXPECT_TRUE(mapped.contains(installed(QStringLiteral("lib/libkorvessa_plugin_host.so")).toUtf8()));
    EXPECT_FALSE(mapped.contains(buildDir().toUtf8() + "/src/"));

    // Waiting after the kill lets the process end before its home and prefix are deleted.
    program.kill();
    program.waitForFinished(10000);
}

}  // namespace
