/*
 * Checks that LogService::repeatedWithinAMinute lets a text out once and then holds it back for a
 * minute. The fixture swaps in a fixed clock, so time passes only when a test advances it, and a
 * new LogRecorder makes the service forget earlier texts.
 */
#include <gtest/gtest.h>

#include "foundation_fixtures.h"
#include "utils/date_time.h"
#include "utils/log_service.h"

namespace {

// A fixed clock installed for one test; the system clock comes back after it.
class LogRepeatTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::setCurrent(&clock); }
    // The clock is a member of the fixture, so it has to be uninstalled before the fixture is
    // destroyed.
    void TearDown() override { Clock::setCurrent(nullptr); }
    // Widened before multiplying: 3600 seconds are 3.6 billion microseconds, too many for an int.
    void advanceSeconds(int s) { clock.advanceMicroseconds(qint64(s) * 1000 * 1000); }
    static bool repeated(const QString& line) { return LogService::repeatedWithinAMinute(line); }

    FixedClock clock{*DateTime::parse(QStringLiteral("2026-03-01T12:00:00"))};
    LogRecorder log;  // a fresh sink: nothing offered before this test counts
};

}  // namespace

TEST_F(LogRepeatTest, ALineRepeatedInALoopGoesOutOnceAMinute)
{
    const QString line = QStringLiteral("customer display: the terminal settings cannot be read");
    int offered = 0;
    for (int i = 0; i < 147; ++i) offered += repeated(line) ? 0 : 1;
    EXPECT_EQ(offered, 1);
    advanceSeconds(59);
    EXPECT_TRUE(repeated(line));
    // Completes exactly 60 seconds, the first moment the line may go out again.
    advanceSeconds(1);
    EXPECT_FALSE(repeated(line));
}

TEST_F(LogRepeatTest, OtherTextsAreNotHeldBackAndTheLocalLogKeepsEveryLine)
{
    EXPECT_FALSE(repeated(QStringLiteral("a")));
    EXPECT_FALSE(repeated(QStringLiteral("b")));
    EXPECT_TRUE(repeated(QStringLiteral("a")));
    LogService::error(QStringLiteral("c"));
    LogService::error(QStringLiteral("c"));
    EXPECT_EQ(log.lines, (QStringList{QStringLiteral("error: c"), QStringLiteral("error: c")}));
}

TEST_F(LogRepeatTest, ManyDifferentLinesNeverSilenceANewOne)
{
    for (int i = 0; i < 2000; ++i) EXPECT_FALSE(repeated(QString::number(i)));
    EXPECT_FALSE(repeated(QStringLiteral("fresh")));
}

TEST_F(LogRepeatTest, ANewSinkOffersTheLineAgain)
{
    EXPECT_FALSE(repeated(QStringLiteral("same")));
    LogRecorder second;
    EXPECT_FALSE(repeated(QStringLiteral("same")));
}

TEST_F(LogRepeatTest, AClockSetBackLetsTheLineGo)
{
    EXPECT_FALSE(repeated(QStringLiteral("x")));
    // The line's age is now negative; it must go out rather than wait until the clock catches up.
    advanceSeconds(-3600);
    EXPECT_FALSE(repeated(QStringLiteral("x")));
}
