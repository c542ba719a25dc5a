#include <gtest/gtest.h>

#include "utils/date_time.h"
#include "utils/log_service.h"
#include "foundation_fixtures.h"

namespace {

// A fixed clock installed for one test; the system clock comes back after it.
class LogRepeatTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::setCurrent(&clock); }
    void TearDown() override { Clock::setCurrent(nullptr); }
    void advanceSeconds(int s) { clock.advanceMicroseconds(qint64(s) * 1000 * 1000); }

    FixedClock clock{*DateTime::parse(QStringLiteral("2026-03-01T12:00:00"))};
};

}  // namespace

TEST_F(LogRepeatTest, ALineRepeatedInALoopGoesOutOnceAMinute)
{
    LogRecorder log;
    const QString line = QStringLiteral("customer display: the terminal settings cannot be read");
    for (int i = 0; i < 147; ++i) LogService::error(line);
    EXPECT_EQ(log.lines.size(), 1);
    advanceSeconds(59);
    LogService::error(line);
    EXPECT_EQ(log.lines.size(), 1);
    advanceSeconds(1);
    LogService::error(line);
    ASSERT_EQ(log.lines.size(), 2);
    EXPECT_EQ(log.lines[1], QStringLiteral("error: ") + line);
}

TEST_F(LogRepeatTest, OtherTextsAndInfoLinesAreNotHeldBack)
{
    LogRecorder log;
    LogService::error(QStringLiteral("a"));
    LogService::info(QStringLiteral("a"));
    LogService::info(QStringLiteral("a"));
    LogService::error(QStringLiteral("b"));
    LogService::error(QStringLiteral("a"));
    EXPECT_EQ(log.lines, (QStringList{QStringLiteral("error: a"), QStringLiteral("info: a"), QStringLiteral("info: a"),
                                      QStringLiteral("error: b")}));
}

TEST_F(LogRepeatTest, ManyDifferentLinesNeverSilenceANewOne)
{
    LogRecorder log;
    for (int i = 0; i < 2000; ++i) LogService::error(QString::number(i));
    EXPECT_EQ(log.lines.size(), 2000);
    LogService::error(QStringLiteral("fresh"));
    EXPECT_EQ(log.lines.last(), QStringLiteral("error: fresh"));
}

TEST_F(LogRepeatTest, ANewListenerHearsTheLineAgain)
{
    {
        LogRecorder first;
        LogService::error(QStringLiteral("same"));
        EXPECT_EQ(first.lines.size(), 1);
    }
    LogRecorder second;
    LogService::error(QStringLiteral("same"));
    EXPECT_EQ(second.lines.size(), 1);
}

TEST_F(LogRepeatTest, AClockSetBackLetsTheLineGo)
{
    LogRecorder log;
    LogService::error(QStringLiteral("x"));
    advanceSeconds(-3600);
    LogService::error(QStringLiteral("x"));
    EXPECT_EQ(log.lines.size(), 2);
}
