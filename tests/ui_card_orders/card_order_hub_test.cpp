/*
 * Tests the card order hub against a fake order server: which buttons a staff member's rights
 * bring up, and what happens before a card page opens. The fixture signs in one staff member with
 * the rights under test and goes to the hub. Its server handler notes which route was showing when
 * the unlock request came in, which is how the second test proves the order of release and
 * navigation.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>

#include "../ui_home/home_fixture.h"

namespace {

struct HubCase {
    const char* what;
    QJsonObject rights;
    QStringList buttons;  // shown, in order; none: "No permission"
};

// Carries the parameter interface for the permission cases. GetParam works only in TEST_P tests,
// so a TEST_F built on this class must not call it.
class CardOrderHubTest : public hometest::HomeTest, public ::testing::WithParamInterface<HubCase> {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            if (r.rawPath == "/api/cardorder/unlock") {
                // Read while the request is being answered, so it holds the page shown at the
                // moment of release. A window must be open by then, as currentPath asks its
                // router.
                unlockedAtRoute = currentPath();
                return FakeOrderServer::Answer::json(200, "true");
            }
            return homeAnswer(r);
        });
    }
    void openHubAs(const QJsonObject& rights)
    {
        // The staff list is in place before the home page opens, and "Anne" must match the name
        // signed in below.
        extra["staffs"] = QJsonArray{gatetest::staffJson(1, "Anne", "1111", rights)};
        openHome();
        ASSERT_TRUE(gatetest::signIn(*window, "Anne"));
        window->router().push("/card-order-hub");
        ASSERT_TRUE(waitForRoute("/card-order-hub"));
    }
    // Lists names in the fixed order of this loop, not by position on screen, so the expected
    // lists must use the same order. A hidden button counts the same as a missing one.
    QStringList shownButtons() const
    {
        QStringList out;
        for (const char* name : {"giftCard", "membership", "giftCertificate", "houseAccount"}) {
            auto* b = find(QStringLiteral("CardOrderHubButton_") + name);
            if (b && b->isVisible()) out << name;
        }
        return out;
    }

    QString unlockedAtRoute;
};

}  // namespace

using CardOrderHubButtons = CardOrderHubTest;

TEST_P(CardOrderHubButtons, EachButtonFollowsItsPermission)
{
    const HubCase& c = GetParam();
    openHubAs(c.rights);
    ASSERT_TRUE(testutil::waitUntil([&] {
        return shownButtons() == c.buttons || (c.buttons.isEmpty() && find("CardOrderHubNoPermission")->isVisible());
    })) << c.what
        << ": " << shownButtons().join(",").toStdString();
    if (c.buttons.isEmpty()) {
        EXPECT_EQ(find<QLabel>("CardOrderHubNoPermission")->text(), "No permission") << c.what;
        EXPECT_TRUE(shownButtons().isEmpty()) << c.what;
    } else {
        // The label is there in this case too, only hidden, so it is looked up without a null
        // check.
        EXPECT_FALSE(find("CardOrderHubNoPermission")->isVisible()) << c.what;
    }
}

// A right left out counts as not granted. The last case grants one right that belongs to none of
// the buttons, so having some right is not enough.
INSTANTIATE_TEST_SUITE_P(Rights, CardOrderHubButtons,
                         ::testing::Values(HubCase{"all four",
                                                   {{"giftCardSell", true},
                                                    {"rewardReload", true},
                                                    {"certificateSell", true},
                                                    {"createHouseAccount", true}},
                                                   {"giftCard", "membership", "giftCertificate", "houseAccount"}},
                                           HubCase{
                                               "certificates only", {{"certificateSell", true}}, {"giftCertificate"}},
                                           HubCase{"membership and house accounts",
                                                   {{"rewardReload", true}, {"createHouseAccount", true}},
                                                   {"membership", "houseAccount"}},
                                           HubCase{"none of the four", {{"payout", true}}, {}}));

struct OpenCase {
    const char* button;
    const char* path;
};

// A suite of its own, so that the test runs once and not for each permission case.
class CardOrderHubOpens : public CardOrderHubTest {};

TEST_F(CardOrderHubOpens, EachCardPageOpensOnlyAfterTheCurrentCardOrderIsReleased)
{
    const OpenCase cases[] = {{"giftCard", "/card-order-gift-card"},
                              {"membership", "/card-order-membership"},
                              {"giftCertificate", "/card-order-certificate"},
                              {"houseAccount", "/card-order-house-account"}};
    openHubAs(
        {{"giftCardSell", true}, {"rewardReload", true}, {"certificateSell", true}, {"createHouseAccount", true}});
    screenshot("counter_card_order_hub");
    for (const OpenCase& c : cases) {
        // Without this, the route noted in the previous round would pass the check even if no
        // unlock request came.
        unlockedAtRoute.clear();
        ASSERT_TRUE(click(QStringLiteral("CardOrderHubButton_") + c.button)) << c.button;
        ASSERT_TRUE(waitForRoute(c.path)) << c.button;
        // For "giftCard", the unlock must arrive while the path is still "/card-order-hub"; only
        // then may it become "/card-order-gift-card".
        EXPECT_EQ(unlockedAtRoute, "/card-order-hub") << c.button << ": released while the hub was still shown";
        // Back to the hub, where the next round's button is.
        window->router().pop();
        ASSERT_TRUE(waitForRoute("/card-order-hub"));
    }
}
