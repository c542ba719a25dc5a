// The answer clock a slow stand-in holds its answers on: the tests' waits jump it to each held
// answer in turn, after what the program does meanwhile, and count the jump against their bound.

#include <memory>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>

#include "support/answer_clock.h"
#include "support/test_util.h"

namespace {

class AnswerClockTest : public ::testing::Test {
protected:
    void hold(int ms, const QString& what)
    {
        clock.after(ms, &context, [this, what] { seen << what; });
    }
    QObject context;
    AnswerClock clock;
    QStringList seen;
};

TEST_F(AnswerClockTest, AWaitJumpsToEachHeldAnswerInTheOrderTheyWereDue)
{
    hold(5000, QStringLiteral("last"));
    hold(3000, QStringLiteral("first"));
    hold(3000, QStringLiteral("second"));
    ASSERT_TRUE(testutil::waitUntil([&] { return seen.size() == 3; }, 20000));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("last")}));
    EXPECT_GE(clock.nowMs(), 5000);
    // The wait jumped to them rather than sat out the five seconds.
    EXPECT_GT(clock.jumpedMs(), 0);
    EXPECT_EQ(clock.heldCount(), 0);
}

TEST_F(AnswerClockTest, AProgramTimerDueSoonerFiresFirstAndATickDoesNotHoldTheJump)
{
    hold(2000, QStringLiteral("answer"));
    QTimer::singleShot(150, &context, [this] { seen << QStringLiteral("debounce"); });
    // A spinner's tick: the program is idle between ticks.
    QTimer tick;
    tick.start(20);
    ASSERT_TRUE(testutil::waitUntil([&] { return seen.contains(QStringLiteral("answer")); }, 10000));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("debounce"), QStringLiteral("answer")}));
    EXPECT_GT(clock.jumpedMs(), 0) << "the ticks held the jump: the answer came on real time";
}

TEST_F(AnswerClockTest, TheJumpCountsAgainstTheWaitsBound)
{
    hold(2000, QStringLiteral("first"));
    hold(4000, QStringLiteral("second"));
    // The first fits a bound of 3 s; the second would come after it ends: the wait ends
    // without it, as a real one would, a second of real time later.
    QElapsedTimer real;
    real.start();
    EXPECT_FALSE(testutil::waitUntil([&] { return seen.size() == 2; }, 3000));
    EXPECT_EQ(seen, QStringList{QStringLiteral("first")});
    EXPECT_GE(real.elapsed(), 900);
    ASSERT_TRUE(testutil::waitUntil([&] { return seen.size() == 2; }, 5000));
}

TEST_F(AnswerClockTest, WithNobodyWaitingAnAnswerComesOnRealTime)
{
    QElapsedTimer real;
    real.start();
    hold(100, QStringLiteral("answer"));
    // The program's own loop, not a test's wait.
    const QDeadlineTimer bound(5000);
    while (seen.isEmpty() && !bound.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(seen, QStringList{QStringLiteral("answer")});
    EXPECT_GE(real.elapsed(), 100);
    EXPECT_EQ(clock.jumpedMs(), 0);
}

TEST_F(AnswerClockTest, AnAnswerWhoseServerWentIsDropped)
{
    auto server = std::make_unique<QObject>();
    bool answered = false;
    clock.after(1000, server.get(), [&] { answered = true; });
    hold(2000, QStringLiteral("other"));
    server.reset();
    EXPECT_EQ(clock.heldCount(), 1);
    ASSERT_TRUE(testutil::waitUntil([&] { return !seen.isEmpty(); }, 5000));
    EXPECT_FALSE(answered);
}

}  // namespace
