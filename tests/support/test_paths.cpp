#include "support/test_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace testutil {

QString testDataDir()
{
    // Test programs live in <source>/<build>/tests/.
    const QString appDir = QCoreApplication::applicationDirPath();
    for (const char* up : {"../../tests/data", "../../../tests/data"}) {
        const QFileInfo candidate(QDir(appDir).filePath(QString::fromLatin1(up)));
        if (candidate.isDir()) return candidate.canonicalFilePath();
    }
    return QDir(appDir).filePath(QStringLiteral("../../tests/data"));
}

QString testDataPath(const QString& relative) { return QDir(testDataDir()).filePath(relative); }

}  // namespace testutil
