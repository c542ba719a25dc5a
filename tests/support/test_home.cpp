#include "support/test_home.h"

#include <cstdio>
#include <cstdlib>

#include <QDir>
#include <QStandardPaths>

TestHome::TestHome() : m_folder(QDir::tempPath() + QStringLiteral("/korvessa-test-home-XXXXXX"))
{
    if (!m_folder.isValid()) {
        std::fprintf(stderr, "test home: no temporary folder: %s\n", qPrintable(m_folder.errorString()));
        std::exit(1);
    }
    moveTo(m_folder.path());
    // Still test mode: a test that asks where the program would keep a file gets the test folder.
    QStandardPaths::setTestModeEnabled(true);
}

void TestHome::moveTo(const QString& home)
{
    for (const char* sub : {"config", "data", "cache"}) QDir(home).mkpath(QLatin1String(sub));
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/cache")).toUtf8());
}

TestHome::~TestHome() = default;
