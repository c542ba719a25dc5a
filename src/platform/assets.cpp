/*
 * Finds the assets folder and builds paths inside it. The environment variable wins; otherwise
 * folders near the program are tried, nearest first. The result is kept for the life of the
 * process, so a later change of the variable has no effect.
 */
#include "platform/assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString assetsDir()
{
    static const QString dir = [] {
        const QString fromEnv = qEnvironmentVariable("KORVESSA_ASSETS_DIR");
        // Taken as given, without checking that the folder exists.
        if (!fromEnv.isEmpty()) return fromEnv;
        // The program lives in <root>/assets-adjacent folders when installed, or in
        // <source>/build/<sub>/ when run from a build.
        const QString appDir = QCoreApplication::applicationDirPath();
        // For a program in /src/build/app, "../../assets" gives /src/assets.
        for (const char* up : {"assets", "../assets", "../../assets", "../../../assets"}) {
            const QFileInfo candidate(QDir(appDir).filePath(QString::fromLatin1(up)));
            if (candidate.isDir()) return candidate.canonicalFilePath();
        }
        // With no folder found this still gives a path, so the failure shows only when a file is
        // opened.
        return QDir(appDir).filePath(QStringLiteral("assets"));
    }();
    return dir;
}

QString assetPath(const QString& relative) { return QDir(assetsDir()).filePath(relative); }
