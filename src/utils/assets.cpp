#include "utils/assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString assetsDir()
{
    static const QString dir = [] {
        const QString fromEnv = qEnvironmentVariable("KORVESSA_ASSETS_DIR");
        if (!fromEnv.isEmpty()) return fromEnv;
        // Installed, the program lives in <prefix>/bin beside <prefix>/share/korvessa/assets; run
        // from a build, in <source>/build/<sub>/.
        const QString appDir = QCoreApplication::applicationDirPath();
        for (const char* up : {"assets", "../share/korvessa/assets", "../assets", "../../assets", "../../../assets"}) {
            const QFileInfo candidate(QDir(appDir).filePath(QString::fromLatin1(up)));
            if (candidate.isDir()) return candidate.canonicalFilePath();
        }
        return QDir(appDir).filePath(QStringLiteral("assets"));
    }();
    return dir;
}

QString assetPath(const QString& relative) { return QDir(assetsDir()).filePath(relative); }
