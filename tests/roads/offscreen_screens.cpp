/*
 * Turns a list of frames into the offscreen platform's JSON screen configuration and delivers it
 * in two ways: straight to the running platform plugin, or as a file a new process reads at its
 * start. Both entry points share one builder and one writer, so the same frames describe the same
 * screens either way. Setting this process's screens also changes QT_QPA_PLATFORM, which processes
 * started later inherit by default.
 */
#include "offscreen_screens.h"

#include <qpa/qplatformnativeinterface.h>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>

#include "support/test_util.h"

namespace road {

namespace {

// Order matters: three frames give the names "", "Screen1" and "Screen2". Equal logical and base
// DPI with a ratio of 1.0 keep sizes unscaled.
QJsonObject configurationOf(const QList<QRect>& frames)
{
    QJsonArray screens;
    for (int i = 0; i < frames.size(); ++i) {
        const QRect& frame = frames[i];
        // The platform's own first screen has no name: it stays, so a window always has a screen.
        screens.append(QJsonObject{{QStringLiteral("name"), i == 0 ? QString() : QStringLiteral("Screen%1").arg(i)},
                                   {QStringLiteral("x"), frame.x()},
                                   {QStringLiteral("y"), frame.y()},
                                   {QStringLiteral("width"), frame.width()},
                                   {QStringLiteral("height"), frame.height()},
                                   {QStringLiteral("logicalDpi"), 96},
                                   {QStringLiteral("logicalBaseDpi"), 96},
                                   {QStringLiteral("dpr"), 1.0}});
    }
    return {{QStringLiteral("synchronousWindowSystemEvents"), false},
            {QStringLiteral("windowFrameMargins"), false},
            {QStringLiteral("screens"), screens}};
}

// The file closes on return, so its content is flushed before a caller passes the path on.
bool writeConfiguration(const QJsonObject& configuration, const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(QJsonDocument(configuration).toJson(QJsonDocument::Compact)) > 0;
}

}  // namespace

bool setOffscreenScreens(const QList<QRect>& frames)
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen") || frames.isEmpty()) return false;
    const QJsonObject configuration = configurationOf(frames);
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    using SetConfiguration = void (*)(const QJsonObject&, QPlatformNativeInterface*);
    // The plugin hands out its function by name as an untyped pointer; the cast checks nothing, so
    // the signature above must match the plugin's.
    auto set =
        native ? reinterpret_cast<SetConfiguration>(native->nativeResourceForIntegration("setConfiguration")) : nullptr;
    if (!set) return false;
    set(configuration, native);
    // A window the road starts reads the same screens from a file at its start.
    const QString path =
        QDir::temp().filePath(QStringLiteral("korvessa-road-screens-%1.json").arg(QCoreApplication::applicationPid()));
    // On a failed write the running platform already has the new configuration, but the
    // environment keeps its old value.
    if (!writeConfiguration(configuration, path)) return false;
    qputenv("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=%1").arg(path).toUtf8());
    // Waits up to two seconds for the screen count and the primary screen's geometry to match.
    return testutil::waitUntil(
        [&] {
            return QGuiApplication::screens().size() == frames.size() &&
                   QGuiApplication::primaryScreen()->geometry() == frames.first();
        },
        2000);
}

// Leaves this process's screens and environment alone: the caller puts the returned text into the
// other process's environment.
QString offscreenPlatformFor(const QList<QRect>& frames, const QString& path)
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen") || frames.isEmpty()) return {};
    if (!writeConfiguration(configurationOf(frames), path)) return {};
    return QStringLiteral("offscreen:configfile=%1").arg(path);
}

}  // namespace road
