#include <gtest/gtest.h>

#include "support/test_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "foundation_fixtures.h"
#include "local_storage/app_start.h"
#include "models/general/device/magtek_device.h"
#include "support/test_paths.h"
#include "utils/flavor_utils.h"

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray fixture(const char* name)
{
    QFile f(testutil::testDataPath(QStringLiteral("foundation/") + QLatin1String(name)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

QStringList setAsideFiles(const QString& path)
{
    const QFileInfo info(path);
    return QDir(info.absolutePath()).entryList({info.fileName() + QStringLiteral(".bad-*")}, QDir::Files);
}

bool isOwnerOnly(const QString& path)
{
    const auto perms = QFileInfo(path).permissions();
    return perms.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
           !(perms &
             (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));
}

QCoro::Task<> fetchInstance(SpUtil** out)
{
    *out = co_await SpUtil::getInstance();
}

using PreferenceStore = PreferenceTest;

TEST_F(PreferenceStore, BeforeOpeningReadsGiveDefaultsAndWritesChangeNothing)
{
    EXPECT_FALSE(SpUtil::isOpen());
    EXPECT_EQ(SpUtil::getString(q("absent")), QString());
    EXPECT_EQ(SpUtil::getInt(q("absent"), 7), 7);
    EXPECT_FALSE(put(SpUtil::putBool(q("flag"), true)));
    EXPECT_FALSE(put(SpUtil::putObject(q("reader"), std::optional<MagtekDevice>(MagtekDevice{q("r"), q("m")}))));
    // An unopened store gives the decoder's record of an empty object, not the default.
    const auto reader =
        SpUtil::getObj(q("reader"), MagtekDevice::fromJson, std::optional<MagtekDevice>(MagtekDevice{q("d"), q("d")}));
    EXPECT_EQ(reader, MagtekDevice{});

    open();
    EXPECT_FALSE(SpUtil::getBool(q("flag"), false));
    EXPECT_FALSE(QFileInfo::exists(path()));
}

TEST_F(PreferenceStore, ConcurrentFirstCallersShareOneOpening)
{
    SpUtil* first = nullptr;
    SpUtil* second = nullptr;
    auto a = fetchInstance(&first);
    auto b = fetchInstance(&second);
    EXPECT_FALSE(SpUtil::isOpen());  // opening takes a turn of the event loop
    ASSERT_TRUE(testutil::waitUntil([&] { return first && second; }));
    EXPECT_EQ(first, second);
    const PreferenceFile* file = SpUtil::file();
    SpUtil* third = testutil::runTask(SpUtil::getInstance()).value_or(nullptr);
    EXPECT_EQ(third, first);
    EXPECT_EQ(SpUtil::file(), file);
}

TEST_F(PreferenceStore, ValuesKeepTheirTypesAcrossARestart)
{
    open();
    EXPECT_TRUE(put(SpUtil::putString(q("text"), q("true"))));
    EXPECT_TRUE(put(SpUtil::putString(q("number text"), q("42"))));
    EXPECT_TRUE(put(SpUtil::putBool(q("flag"), true)));
    EXPECT_TRUE(put(SpUtil::putInt(q("big"), 9007199254740993LL)));  // above 2^53
    EXPECT_TRUE(put(SpUtil::putInt(q("negative"), -12)));
    EXPECT_TRUE(put(SpUtil::putString(q("unicode"), q("繁體 \"quoted\"\n"))));
    EXPECT_TRUE(put(SpUtil::putString(q("empty"), QString())));
    EXPECT_TRUE(isOwnerOnly(path()));

    restart();
    EXPECT_EQ(SpUtil::getString(q("text")), q("true"));
    EXPECT_EQ(SpUtil::getString(q("number text")), q("42"));
    EXPECT_TRUE(SpUtil::getBool(q("flag")));
    EXPECT_EQ(SpUtil::getInt(q("big")), 9007199254740993LL);
    EXPECT_EQ(SpUtil::getInt(q("negative")), -12);
    EXPECT_EQ(SpUtil::getString(q("unicode")), q("繁體 \"quoted\"\n"));
    EXPECT_EQ(SpUtil::getString(q("empty"), q("default")), QString());  // stored empty is not absent
    EXPECT_THROW(SpUtil::getBool(q("text")), PreferenceTypeError);      // never converted
    EXPECT_THROW(SpUtil::getInt(q("number text")), PreferenceTypeError);
    EXPECT_THROW(SpUtil::getString(q("flag")), PreferenceTypeError);
}

TEST_F(PreferenceStore, AWriteIsReadBackAtOnceAndTheFileIsOwnerOnly)
{
    writeFile(path(), "{\"old\": \"value\"}");
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    open();
    auto write = SpUtil::putString(q("token"), q("secret"));
    EXPECT_EQ(SpUtil::getString(q("token")), q("secret"));
    EXPECT_TRUE(put(std::move(write)));
    EXPECT_TRUE(isOwnerOnly(path()));
    EXPECT_EQ(SpUtil::getString(q("old")), q("value"));
}

TEST_F(PreferenceStore, ObjectsAreStoredAsJsonText)
{
    open();
    const MagtekDevice reader{q("Reader 1"), q("00:11:22")};
    EXPECT_TRUE(put(SpUtil::putObject(q("reader"), std::optional<MagtekDevice>(reader))));
    EXPECT_EQ(SpUtil::getString(q("reader")), q(R"({"name":"Reader 1","macAddress":"00:11:22"})"));
    EXPECT_EQ(SpUtil::getObj(q("reader"), MagtekDevice::fromJson), reader);

    const std::optional<MagtekDevice> fallback = MagtekDevice{q("default"), QString()};
    EXPECT_TRUE(put(SpUtil::putObject(q("reader"), std::optional<MagtekDevice>())));
    EXPECT_EQ(SpUtil::getString(q("reader")), QString());
    EXPECT_EQ(SpUtil::getObj(q("reader"), MagtekDevice::fromJson, fallback), fallback);
    EXPECT_EQ(SpUtil::getObj(q("absent"), MagtekDevice::fromJson), std::nullopt);

    EXPECT_TRUE(put(SpUtil::putString(q("list"), q("[]"))));
    EXPECT_THROW(SpUtil::getObj(q("list"), MagtekDevice::fromJson, fallback), PreferenceTypeError);
    EXPECT_TRUE(put(SpUtil::putString(q("broken"), q("{\"name\":"))));
    EXPECT_THROW(SpUtil::getObjectAwait(q("broken")), std::exception);
}

struct BadFileCase {
    const char* name;
    QByteArray bytes;
};

class BadPreferenceFile : public PreferenceTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadPreferenceFile, IsKeptAsideAndTheStoreStartsWithDefaults)
{
    writeFile(path(), GetParam().bytes);
    open();
    EXPECT_TRUE(SpUtil::isOpen());
    EXPECT_EQ(SpUtil::getInt(q("currentLanguage"), 1), 1);
    const QStringList aside = setAsideFiles(path());
    ASSERT_EQ(aside.size(), 1);
    QFile kept(QFileInfo(path()).absolutePath() + QLatin1Char('/') + aside.first());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), GetParam().bytes);  // nothing of it is lost
    EXPECT_TRUE(log.all().contains(aside.first())) << log.all().toStdString();

    EXPECT_TRUE(put(SpUtil::putInt(q("currentLanguage"), 2)));
    restart();
    EXPECT_EQ(SpUtil::getInt(q("currentLanguage"), 1), 2);
    EXPECT_EQ(setAsideFiles(path()).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadPreferenceFile,
                         ::testing::Values(BadFileCase{"truncated", fixture("preferences_truncated.json")},
                                           BadFileCase{"array", QByteArray("[1, 2]")},
                                           BadFileCase{"real", QByteArray("{\"printDelay\": 1.5}")},
                                           BadFileCase{"nested", QByteArray("{\"branch\": {\"id\": 1}}")},
                                           BadFileCase{"binary", QByteArray("\x00\xff\xfe", 3)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStore, AnUnreadablePathStillOpensWithDefaults)
{
    QDir().mkpath(path());  // a folder where the file belongs cannot be read or replaced
    open();
    EXPECT_TRUE(SpUtil::isOpen());
    EXPECT_EQ(SpUtil::getString(q("serverIp"), q("d")), q("d"));
    EXPECT_FALSE(log.lines.isEmpty());
}

TEST_F(PreferenceStore, AWriteThatCannotReachTheDiskReportsFalseButIsReadBack)
{
    open();
    QDir().mkpath(path());  // the file's place is taken: the atomic replace fails
    EXPECT_FALSE(put(SpUtil::putString(q("k"), q("v"))));
    EXPECT_EQ(SpUtil::getString(q("k")), q("v"));
}

TEST_F(PreferenceStore, TwoWritersOfOneFileChangeOnlyTheKeysTheyWrite)
{
    writeFile(path(), "{\"serverIp\": \"10.0.0.5\"}");
    // Window 0 and the customer display, each with the file as it was when it opened.
    auto pos = PreferenceFile::open(path());
    auto display = PreferenceFile::open(path());
    EXPECT_TRUE(pos->put(q("currentLanguage"), qint64(2)));
    EXPECT_TRUE(display->put(q("posTerminalSetting"), q("{\"a\":1}")));
    // A late write of another key by the first keeps the second's change, and the reverse.
    EXPECT_TRUE(pos->put(q("printDelay"), qint64(3)));
    EXPECT_TRUE(display->put(q("currentLanguage"), qint64(3)));
    EXPECT_TRUE(pos->put(q("serverIp"), q("10.0.0.6")));

    auto reopened = PreferenceFile::open(path());
    const std::map<QString, PreferenceFile::Value> expected{{q("currentLanguage"), qint64(3)},
                                                            {q("posTerminalSetting"), q("{\"a\":1}")},
                                                            {q("printDelay"), qint64(3)},
                                                            {q("serverIp"), q("10.0.0.6")}};
    for (const auto& [key, value] : expected) {
        SCOPED_TRACE(key.toStdString());
        ASSERT_NE(reopened->find(key), nullptr);
        EXPECT_EQ(*reopened->find(key), value);
    }
    // A writer reads back what the other wrote once it wrote again itself.
    ASSERT_NE(pos->find(q("currentLanguage")), nullptr);
    EXPECT_EQ(*pos->find(q("currentLanguage")), PreferenceFile::Value(qint64(3)));
    EXPECT_TRUE(isOwnerOnly(path()));
}

// The second writer of the test below: runs only when started by it.
constexpr char kWriterVariable[] = "KORVESSA_PREFERENCE_WRITER";
constexpr int kWritesEach = 150;

TEST(PreferenceWriterProcess, WritesItsKeys)
{
    if (!qEnvironmentVariableIsSet(kWriterVariable)) GTEST_SKIP() << "the other writer of TwoProcessesWritingAtOnce";
    auto file = PreferenceFile::open(qEnvironmentVariable(kWriterVariable));
    for (int i = 0; i < kWritesEach; ++i) ASSERT_TRUE(file->put(QStringLiteral("child%1").arg(i), qint64(i)));
}

TEST_F(PreferenceStore, TwoProcessesWritingAtOnceLoseNothing)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kWriterVariable), path());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {q("--gtest_filter=PreferenceWriterProcess.*")});
    ASSERT_TRUE(child.waitForStarted(10000));
    // Start once the other process is writing, so the two writers overlap.
    ASSERT_TRUE(testutil::waitUntil(
        [&] { return PreferenceFile::open(path())->find(q("child0")) || child.state() == QProcess::NotRunning; },
        30000));
    auto file = PreferenceFile::open(path());
    for (int i = 0; i < kWritesEach; ++i) ASSERT_TRUE(file->put(QStringLiteral("parent%1").arg(i), qint64(i)));
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);

    auto reopened = PreferenceFile::open(path());
    QStringList lost;
    for (const char* who : {"child", "parent"})
        for (int i = 0; i < kWritesEach; ++i)
            if (!reopened->find(QStringLiteral("%1%2").arg(QLatin1String(who)).arg(i)))
                lost << QStringLiteral("%1%2").arg(QLatin1String(who)).arg(i);
    EXPECT_TRUE(lost.isEmpty()) << lost.join(q(", ")).toStdString();
}

}  // namespace

namespace {

class ProgramStart : public PreferenceTest {
protected:
    void TearDown() override
    {
        FlavorUtils::setFlavor(QString());
        PreferenceTest::TearDown();
    }
};

TEST_F(ProgramStart, RecordsTheRoleOfTheBuildEvenOverABadFile)
{
    writeFile(path(), fixture("preferences_truncated.json"));
    FlavorUtils::setFlavor(QStringLiteral("handpos_prod"));
    ASSERT_TRUE(testutil::runTask(openPreferencesForStart()));
    EXPECT_EQ(LocalStorage::posMode(), QStringLiteral("handpos"));
    EXPECT_EQ(setAsideFiles(path()).size(), 1);

    FlavorUtils::setFlavor(QStringLiteral("kiosk_prod"));
    SpUtil::resetForTesting();
    ASSERT_TRUE(testutil::runTask(openPreferencesForStart()));
    EXPECT_EQ(LocalStorage::posMode(), QStringLiteral("kiosk"));  // the flavor decides on every start
}

}  // namespace
