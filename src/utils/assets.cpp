#include "utils/assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString findAssetsDir(const QString& programDir)
{
    // Installed, the program lives in <prefix>/bin beside <prefix>/share/korvessa/assets.
    const QDir program(programDir);
    for (const char* installed : {"assets", "../share/korvessa/assets"}) {
        const QFileInfo candidate(program.filePath(QString::fromLatin1(installed)));
        if (candidate.isDir()) return candidate.canonicalFilePath();
    }
    // Run from a build: the build folder, anywhere, names its source tree's folder. The path is
    // read at run time, so nothing compiled holds it and a clone elsewhere reuses the cache.
    QDir up(programDir);
    for (int level = 0; level < 4; ++level) {
        QFile record(up.filePath(QString::fromLatin1(kBuildAssetsRecord)));
        if (record.open(QIODevice::ReadOnly)) {
            const QFileInfo named(QString::fromUtf8(record.readAll().trimmed()));
            if (named.isDir()) return named.canonicalFilePath();
        }
        if (!up.cdUp()) break;
    }
    return {};
}

QString assetsDir()
{
    static const QString dir = [] {
        const QString fromEnv = qEnvironmentVariable("KORVESSA_ASSETS_DIR");
        if (!fromEnv.isEmpty()) return fromEnv;
        // A program without a Qt application (a benchmark) finds its folder through the system.
        const QString appDir = QCoreApplication::instance()
                                   ? QCoreApplication::applicationDirPath()
                                   : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
        const QString found = findAssetsDir(appDir);
        return found.isEmpty() ? QDir(appDir).filePath(QStringLiteral("assets")) : found;
    }();
    return dir;
}

QString assetPath(const QString& relative)
{
    return QDir(assetsDir()).filePath(relative);
}
