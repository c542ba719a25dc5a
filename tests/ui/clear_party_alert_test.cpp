#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "ui/shared_widgets/clear_party_alert.h"

namespace {

class ClearPartyAlertTest : public ControlsTest {};

TEST_F(ClearPartyAlertTest, ClosesOnlyWhenThePartyWasCleared)
{
    struct Case {
        const char* what;
        QList<bool> answers;  // the order server's answers to successive "Yes" presses
        QString button;
        bool closes;
        RouteResult result;
        int asked;
    };
    const QList<Case> cases{
        {"no", {}, "ClearPartyAlertNoButton", true, QVariant(false), 0},
        {"yes, cleared", {true}, "ClearPartyAlertYesButton", true, QVariant(true), 1},
        {"yes, refused: stays open", {false}, "ClearPartyAlertYesButton", false, std::nullopt, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList asked;
        auto answers = c.answers;
        auto* alert =
            show(new ClearPartyAlert(context(), QStringLiteral("party-9"), [&](QString party) -> QCoro::Task<bool> {
                asked << party;
                co_return answers.isEmpty() ? false : answers.takeFirst();
            }));
        EXPECT_FALSE(alert->isDismissible());
        ASSERT_TRUE(tap(alert, c.button));
        if (c.closes) {
            ASSERT_TRUE(waitClosed());
            EXPECT_EQ(shown->result, c.result);
        } else {
            testutil::waitUntil([&] { return asked.size() == c.asked; }, 2000);
            QCoreApplication::processEvents();
            EXPECT_FALSE(shown->closed);
        }
        EXPECT_EQ(asked, QStringList(c.asked, QStringLiteral("party-9")));
        if (!c.closes) alert->finish();
    }
}

TEST_F(ClearPartyAlertTest, ARefusedClearCanBeTriedAgain)
{
    QList<bool> answers{false, true};
    auto* alert = show(new ClearPartyAlert(context(), QStringLiteral("p"),
                                           [&](QString) -> QCoro::Task<bool> { co_return answers.takeFirst(); }));
    ASSERT_TRUE(tap(alert, QStringLiteral("ClearPartyAlertYesButton")));
    ASSERT_TRUE(testutil::waitUntil([&] { return answers.size() == 1; }, 2000));
    auto* yes = alert->findChild<QAbstractButton*>(QStringLiteral("ClearPartyAlertYesButton"));
    ASSERT_TRUE(testutil::waitUntil([&] { return yes->isEnabled(); }, 2000));
    ASSERT_TRUE(tap(alert, QStringLiteral("ClearPartyAlertYesButton")));
    ASSERT_TRUE(waitClosed());
    EXPECT_EQ(shown->result, QVariant(true));
}

}  // namespace
