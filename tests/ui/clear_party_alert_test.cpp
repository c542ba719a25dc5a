/*
 * Presses the buttons of ClearPartyAlert and checks when it closes and with which result. The
 * first fixture hands the alert a clearing coroutine whose answers are scripted, covering No, a
 * successful clear, a refusal and a second try. The second fixture passes no such call and points
 * the order server's port at a fake one, so the requests the alert causes can be read back.
 */
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "local_storage/local_storage.h"
#include "services/http/order_server.h"
#include "support/fake_order_server.h"
#include "ui/general/portrait_pos/widgets/clear_party_alert.h"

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
    // No closes with false and asks nobody. Yes asks once: an answer of true closes the alert with
    // true, while false leaves it open, so the result column is not compared in that case.
    const QList<Case> cases{
        {"no", {}, "ClearPartyAlertNoButton", true, QVariant(false), 0},
        {"yes, cleared", {true}, "ClearPartyAlertYesButton", true, QVariant(true), 1},
        {"yes, refused: stays open", {false}, "ClearPartyAlertYesButton", false, std::nullopt, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList asked;
        // A copy, because takeFirst uses the answers up and the case is const. An unexpected extra
        // press finds the list empty and is answered false; calling takeFirst on an empty list is
        // not allowed.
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
            // The outcome of this wait is not checked here, since the comparison of asked below
            // fails anyway if the call never came. Handling events afterwards gives the alert its
            // chance to react to the refusal before it is checked as still open.
            testutil::waitUntil([&] { return asked.size() == c.asked; }, 2000);
            QCoreApplication::processEvents();
            EXPECT_FALSE(shown->closed);
        }
        // This constructor repeats the string: 0 gives an empty list, 1 gives a single "party-9".
        EXPECT_EQ(asked, QStringList(c.asked, QStringLiteral("party-9")));
        // An alert still open is closed by hand, because its callback refers to locals of this
        // pass of the loop.
        if (!c.closes) alert->finish();
    }
}

TEST_F(ClearPartyAlertTest, ARefusedClearCanBeTriedAgain)
{
    QList<bool> answers{false, true};
    auto* alert = show(new ClearPartyAlert(context(), QStringLiteral("p"),
                                           [&](QString) -> QCoro::Task<bool> { co_return answers.takeFirst(); }));
    ASSERT_TRUE(tap(alert, QStringLiteral("ClearPartyAlertYesButton")));
    // Two answers shrinking to one shows that the first press was served. The button is then
    // awaited as enabled, since a click on a disabled button does nothing.
    ASSERT_TRUE(testutil::waitUntil([&] { return answers.size() == 1; }, 2000));
    auto* yes = alert->findChild<QAbstractButton*>(QStringLiteral("ClearPartyAlertYesButton"));
    ASSERT_TRUE(testutil::waitUntil([&] { return yes->isEnabled(); }, 2000));
    ASSERT_TRUE(tap(alert, QStringLiteral("ClearPartyAlertYesButton")));
    ASSERT_TRUE(waitClosed());
    EXPECT_EQ(shown->result, QVariant(true));
}

}  // namespace

namespace {

// Without a clearing call of its own the alert asks the window's party service, which clears the
// party on the floor the order server has it seated at.
class ClearPartyAlertServerTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        ASSERT_TRUE(server.listen());
        orderserver::setPortOverrideForTests(orderserver::kOrderPort, server.port());
        LocalStorage::setServerIp(QStringLiteral("127.0.0.1"));
        // The party is listed at a "bar" table and only the bar's clear path is answered as such,
        // so the floor in the request has to come from the server's list.
        server.setHandler([](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            if (r.method == "GET" && r.rawPath == "/v2/party")
                return FakeOrderServer::Answer::json(200, R"([{"id":"party-9","tableType":"bar"}])");
            if (r.method == "POST" && r.rawPath == "/v2/party/bar/clear") return FakeOrderServer::Answer::empty(200);
            return FakeOrderServer::Answer::json(200, "[]");
        });
    }
    void TearDown() override
    {
        // The window is destroyed while the override still holds, so nothing it sends on closing
        // goes to the regular port.
        window.reset();
        orderserver::clearPortOverridesForTests();
        ControlsTest::TearDown();
    }

    FakeOrderServer server;
};

TEST_F(ClearPartyAlertServerTest, YesClearsThePartyWhereTheServerHasItSeated)
{
    auto* alert = show(new ClearPartyAlert(context(), QStringLiteral("party-9")));
    ASSERT_TRUE(tap(alert, QStringLiteral("ClearPartyAlertYesButton")));
    ASSERT_TRUE(waitClosed());
    EXPECT_EQ(shown->result, QVariant(true));
    QStringList asked;
    for (const auto& r : server.requests()) asked << QString::fromLatin1(r.method + ' ' + r.rawPath);
    // The lookup must come before the clear, and no other request is allowed. The outer
    // parentheses keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(asked, (QStringList{"GET /v2/party", "POST /v2/party/bar/clear"}));
}

}  // namespace
