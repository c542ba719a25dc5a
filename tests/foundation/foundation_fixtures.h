#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include "local_storage/device_policy.h"
#include "local_storage/local_storage.h"
#include "local_storage/sp_util.h"
#include "support/test_util.h"
#include "utils/log_service.h"

inline QString q(const char* s)
{
    return QString::fromUtf8(s);
}

// Records every line given to the log service while it lives.
class LogRecorder {
public:
    LogRecorder()
    {
        LogService::setSink([this](const QString& level, const QString& message) {
            lines.append(level + QStringLiteral(": ") + message);
        });
    }
    ~LogRecorder() { LogService::setSink(nullptr); }
    QString all() const { return lines.join(QLatin1Char('\n')); }
    QStringList lines;
};

// A preference store of its own in a temporary folder, closed again after each test.
class PreferenceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SpUtil::resetForTesting();
        LocalStorage::resetRunStateForTesting();
        setDevicePolicy({});
        ASSERT_TRUE(dir.isValid());
        SpUtil::setStorePath(path());
    }
    void TearDown() override
    {
        SpUtil::resetForTesting();
        SpUtil::setStorePath(QString());
        setDevicePolicy({});
    }
    QString path() const { return dir.filePath(QStringLiteral("prefs/preferences.json")); }
    void open() { ASSERT_TRUE(testutil::runTask(SpUtil::getInstance()).has_value()); }
    // Closes and opens the store again, as the next start of the program does.
    void restart()
    {
        SpUtil::resetForTesting();
        LocalStorage::resetRunStateForTesting();
        open();
    }
    static bool put(QCoro::Task<bool> write) { return testutil::runTask(std::move(write)).value_or(false); }

    QTemporaryDir dir;
    LogRecorder log;
};
