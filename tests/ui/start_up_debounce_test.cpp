/*
 * Checks which delayed actions run when requests share a tag, lose their owner, are cancelled or
 * ask again from inside, by letting the actions change captured locals while waitUntil waits.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>

#include "support/test_util.h"
#include "ui/kit/debounce.h"

namespace {

TEST(Debouncer, OnlyTheLastRequestUnderATagRuns)
{
    QObject owner;
    QStringList ran;
    Debouncer::run(QStringLiteral("t"), 30, &owner, [&] { ran << "first"; });
    Debouncer::run(QStringLiteral("t"), 30, &owner, [&] { ran << "second"; });
    Debouncer::run(QStringLiteral("other"), 30, &owner, [&] { ran << "other"; });
    EXPECT_TRUE(Debouncer::isPending(QStringLiteral("t")));
    EXPECT_TRUE(ran.isEmpty()) << "nothing runs before the delay";
    // Two of the three requests survive: "second" replaced "first" under its tag. Both are due
    // after 30 ms, so their order is not asserted and the list is sorted.
    ASSERT_TRUE(testutil::waitUntil([&] { return ran.size() == 2; }, 2000));
    ran.sort();
    EXPECT_EQ(ran, (QStringList{"other", "second"}));
    EXPECT_FALSE(Debouncer::isPending(QStringLiteral("t")));
}

TEST(Debouncer, NothingRunsForAnOwnerThatWentOrACancelledTag)
{
    int ran = 0;
    {
        QObject gone;
        Debouncer::run(QStringLiteral("gone"), 10, &gone, [&] { ++ran; });
    }
    EXPECT_FALSE(Debouncer::isPending(QStringLiteral("gone")));
    QObject owner;
    Debouncer::run(QStringLiteral("cancelled"), 10, &owner, [&] { ++ran; });
    Debouncer::cancel(QStringLiteral("cancelled"));
    // Absence cannot be waited for, so a marker due at 40 ms shows that the 10 ms actions had
    // their time.
    bool marker = false;
    Debouncer::run(QStringLiteral("marker"), 40, &owner, [&] { marker = true; });
    ASSERT_TRUE(testutil::waitUntil([&] { return marker; }, 2000));
    EXPECT_EQ(ran, 0);
}

TEST(Debouncer, AnActionMayDebounceItsOwnTagAgain)
{
    QObject owner;
    int runs = 0;
    // Runs 1 and 2 ask again, run 3 does not. The lambda captures `again` by reference, so it must
    // outlive them.
    std::function<void()> again = [&] {
        if (++runs < 3) Debouncer::run(QStringLiteral("again"), 5, &owner, again);
    };
    Debouncer::run(QStringLiteral("again"), 5, &owner, again);
    ASSERT_TRUE(testutil::waitUntil([&] { return runs == 3; }, 2000));
    EXPECT_FALSE(Debouncer::isPending(QStringLiteral("again")));
}

}  // namespace
