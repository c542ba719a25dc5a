#include "support/test_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace testutil {

QString testDataDir()
{
    // CTest tells each test where the fixtures are, wherever the build folder lives.
    const QString given = qEnvironmentVariable("KORVESSA_TEST_DATA");
    if (!given.isEmpty()) return given;
    // Run by hand: test programs live in <source>/<build>/tests/.
    const QString appDir = QCoreApplication::applicationDirPath();
    for (const char* up : {"../../tests/data", "../../../tests/data"}) {
        const QFileInfo candidate(QDir(appDir).filePath(QString::fromLatin1(up)));
        if (candidate.isDir()) return candidate.canonicalFilePath();
    }
    return QDir(appDir).filePath(QStringLiteral("../../tests/data"));
}

QString testDataPath(const QString& relative)
{
    return QDir(testDataDir()).filePath(relative);
}

}  // namespace testutil
