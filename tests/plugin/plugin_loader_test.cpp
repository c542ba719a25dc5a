/*
 * Tests the loader that connects a plug-in library to the application's method channels. A marker
 * handler is put on the channel first, so the tests can see whether the loader replaced it, gave
 * it back or left it alone. Calls run as coroutines to their end and are reduced to a value or an
 * error kind. Handlers are registered for the whole process, so tests that install the marker put
 * the previous one back when they finish.
 */
#include <sys/utsname.h>

#include <gtest/gtest.h>

#include <QPoint>
#include <QStringList>

#include "platform/method_channel.h"
#include "platform/plugin_loader.h"
#include "plugin_path.h"
#include "support/test_util.h"
#include "utils/log_service.h"

namespace {

constexpr const char* kExport = "PayvantaPluginRegisterWithRegistrar";

QString kernelReleaseText()
{
    utsname names{};
    EXPECT_EQ(uname(&names), 0);
    return QString::fromLocal8Bit(names.release);
}

// The answer of one call: its value, or the error it ended with.
struct Outcome {
    QVariant value;
    std::optional<MethodChannelError::Kind> error;
};

// Runs the call to completion before returning. Only MethodChannelError is turned into an outcome.
Outcome call(const QString& channel, const QString& method, const QVariant& arguments = {})
{
    Outcome outcome;
    // The closure is a named variable because the coroutine reaches its captures through it; a
    // temporary could be gone before the coroutine resumes.
    auto task = [&]() -> QCoro::Task<> {
        try {
            outcome.value = co_await MethodChannel(channel).invokeMethod(method, arguments);
        } catch (const MethodChannelError& e) {
            outcome.error = e.kind();
        }
    };
    EXPECT_TRUE(testutil::runTask(task()));
    return outcome;
}

// Gives the same answer to any method, so a reply of "marker" proves which handler was reached.
class MarkerHandler : public MethodCallHandler {
public:
    QCoro::Task<QVariant> handle(MethodCall) override { co_return QStringLiteral("marker"); }
};

// The sink holds a pointer to this object, so the destructor must remove it. It sets no sink at
// all and does not bring back an earlier one.
class RecordedLog {
public:
    RecordedLog()
    {
        LogService::setSink([this](const QString&, const QString& message) { lines.append(message); });
    }
    ~RecordedLog() { LogService::setSink(nullptr); }
    QStringList lines;
};

}  // namespace

TEST(PluginLoader, BridgesThePluginsChannelAndGivesItBack)
{
    const auto marker = std::make_shared<MarkerHandler>();
    const auto before = MethodChannel::setHandler(QStringLiteral("payvanta"), marker);
    std::shared_ptr<MethodCallHandler> bridged;
    {
        // The inner scope ends the loader's life, and its destructor does the unloading that is
        // checked below.
        PluginLoader loader;
        ASSERT_TRUE(loader.load(builtPluginPath(), kExport));
        EXPECT_EQ(loader.channels(), QStringList{QStringLiteral("payvanta")});
        // Held beyond the loader on purpose, as a caller with a call under way might do.
        bridged = MethodChannel::handler(QStringLiteral("payvanta"));

        const QVariantMap sale = {{QStringLiteral("saleAmount"), QStringLiteral("1250")},
                                  {QStringLiteral("printReceipt"), QStringLiteral("0")}};
        const struct {
            const char* method;
            QVariant arguments;
            std::optional<MethodChannelError::Kind> error;
        } calls[] = {
            {"getPlatformVersion", QVariant(), std::nullopt},
            {"getPlatformVersion", sale, std::nullopt},
            {"processSale", sale, MethodChannelError::Kind::NotImplemented},
            {"print", QVariantMap{{QStringLiteral("printData"), QStringLiteral("x")}},
             MethodChannelError::Kind::NotImplemented},
            {"getPlatformVersion2", QVariant(), MethodChannelError::Kind::NotImplemented},
        };
        for (const auto& c : calls) {
            const Outcome outcome = call(QStringLiteral("payvanta"), QString::fromLatin1(c.method), c.arguments);
            // Compares optionals: a successful call has no error on either side, so nullopt
            // matches nullopt.
            EXPECT_EQ(outcome.error, c.error) << c.method;
            if (!c.error) {
                EXPECT_EQ(outcome.value.toString(), QStringLiteral("Linux ") + kernelReleaseText()) << c.method;
            }
        }
        // A value the codec has no form for fails the call instead of reaching the plug-in.
        EXPECT_EQ(call(QStringLiteral("payvanta"), QStringLiteral("getPlatformVersion"), QVariant(QPoint(1, 2))).error,
                  MethodChannelError::Kind::Failed);
    }
    // Torn down: the earlier handler is back, and a handler still held reaches no plug-in.
    EXPECT_EQ(MethodChannel::handler(QStringLiteral("payvanta")), marker);
    EXPECT_EQ(call(QStringLiteral("payvanta"), QStringLiteral("getPlatformVersion")).value.toString(),
              QStringLiteral("marker"));
    ASSERT_TRUE(bridged);
    Outcome late;
    // Calls the kept handler directly, because the channel now leads to the marker again.
    auto task = [&]() -> QCoro::Task<> {
        try {
            late.value = co_await bridged->handle(MethodCall{QStringLiteral("getPlatformVersion"), {}});
        } catch (const MethodChannelError& e) {
            late.error = e.kind();
        }
    };
    EXPECT_TRUE(testutil::runTask(task()));
    // The handler outlives its plug-in and has to answer not implemented instead of calling into
    // the unloaded library.
    EXPECT_EQ(late.error, MethodChannelError::Kind::NotImplemented);
    MethodChannel::setHandler(QStringLiteral("payvanta"), before);
}

TEST(PluginLoader, LoadsAgainAfterUnloading)
{
    // One loader serves both rounds, so anything the first unload leaves behind would show in the
    // second load.
    PluginLoader loader;
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(loader.load(builtPluginPath(), kExport)) << round;
        EXPECT_FALSE(call(QStringLiteral("payvanta"), QStringLiteral("getPlatformVersion")).error) << round;
        loader.unload();
        EXPECT_FALSE(loader.isLoaded());
    }
}

TEST(PluginLoader, AMissingLibraryOrExportIsLoggedAndChangesNothing)
{
    const auto marker = std::make_shared<MarkerHandler>();
    const auto before = MethodChannel::setHandler(QStringLiteral("payvanta"), marker);
    // The first case fails at opening the file. The second opens the real library and fails at the
    // symbol, whose name is only the beginning of the exported one.
    const struct {
        QString path;
        const char* exportName;
    } cases[] = {
        {QStringLiteral("/nonexistent/libpayvanta_plugin.so"), kExport},
        {builtPluginPath(), "PayvantaPluginRegister"},
    };
    for (const auto& c : cases) {
        // Declared before the loader and so destroyed after it, which keeps the sink in place for
        // whatever the loader logs.
        RecordedLog log;
        PluginLoader loader;
        EXPECT_FALSE(loader.load(c.path, c.exportName)) << c.path.toStdString();
        EXPECT_FALSE(loader.isLoaded());
        // Exactly one line per failure, and it must name the path that was tried.
        ASSERT_EQ(log.lines.size(), 1) << c.path.toStdString();
        EXPECT_TRUE(log.lines[0].contains(c.path)) << log.lines[0].toStdString();
        // A failed load must not have touched the channel.
        EXPECT_EQ(MethodChannel::handler(QStringLiteral("payvanta")), marker);
    }
    MethodChannel::setHandler(QStringLiteral("payvanta"), before);
}
