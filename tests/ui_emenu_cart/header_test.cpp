// The e-menu menu page's top bar: which parts it has by mode and settings, what they show of the
// held order and the member, and where its taps lead.

#include <gtest/gtest.h>

#include "emenu_fixture.h"
#include "ui/general/tablet_order/widgets/emenu/table_dialogs.h"

using namespace emenutest;

namespace {

// One row of the table test: the mode and two settings that go in, then the four parts expected to
// show. gtest uses name as the suffix of the test's name, so each has to be unique and made of
// letters and digits.
struct HeaderPartsCase {
    const char* name;
    const char* mode;
    bool passwordProtection;
    bool rewards;
    bool member, table, callService, cart;
};

class EMenuHeaderParts : public EMenuCartTest, public ::testing::WithParamInterface<HeaderPartsCase> {};

TEST_P(EMenuHeaderParts, FollowTheModeAndTheSettings)
{
    const HeaderPartsCase& c = GetParam();
    enableRewards(c.rewards);
    // Runs after the fixture has set the locked table and the staff id, so a case can add to those
    // settings or override them.
    openHost(QLatin1String(c.mode), [&](TabletOrderSetting& s) { s.passwordProtection = c.passwordProtection; });
    auto* header = host->header;
    EXPECT_EQ(header->showsMemberChip(), c.member);
    EXPECT_EQ(header->showsTableChip(), c.table);
    EXPECT_EQ(header->showsCallService(), c.callService);
    EXPECT_EQ(header->showsCart(), c.cart);
    // The language choice is always there.
    EXPECT_NE(host->findChild<QWidget*>(QStringLiteral("EMenuHeaderLanguageDropdown")), nullptr);
    // Nobody is signed in here, so where the chip shows it reads as the sign-in link.
    if (c.member) EXPECT_EQ(header->memberText(), Translator::tr(QStringLiteral("tabletOrder.menuPage.signUpLogin")));
}

// The flags follow the struct's order. In staffOrderProtected both settings are on and all four
// parts show; in staffOrderOpen both are off, and the member chip and the call button go while the
// table and the cart stay. The digitalMenu rows have no table, call button or cart with the
// settings on or off.
INSTANTIATE_TEST_SUITE_P(
    Modes, EMenuHeaderParts,
    ::testing::Values(HeaderPartsCase{"digitalMenuWithRewards", "digitalMenu", true, true, true, false, false, false},
                      HeaderPartsCase{"digitalMenuPlain", "digitalMenu", false, false, false, false, false, false},
                      HeaderPartsCase{"staffOrderOpen", "staffOrder", false, false, false, true, false, true},
                      HeaderPartsCase{"staffOrderProtected", "staffOrder", true, true, true, true, true, true},
                      HeaderPartsCase{"tableSide", "useTableSide", false, false, false, true, true, true},
                      HeaderPartsCase{"tableSideProtectedWithRewards", "useTableSide", true, true, true, true, true,
                                      true},
                      HeaderPartsCase{"selfOrder", "selfOrder", false, false, false, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

using EMenuHeader = EMenuCartTest;

TEST_F(EMenuHeader, ShowsTheTableTheGuestsAndTheUnsentCount)
{
    openHost(QStringLiteral("useTableSide"));
    // The tablet is already locked to table 12 at this point, yet the chip shows no number until
    // an order is held.
    auto* header = host->header;
    // No order yet: the label alone and no count.
    EXPECT_EQ(header->tableText(), QStringLiteral("Table #: "));
    EXPECT_EQ(header->guestText(), QString());
    EXPECT_EQ(header->cartCountText(), QString());
    holdTaking(takingOrder({line("d-1", 101, 2), line("d-2", 104, 1), line("d-3", 105, 5, "sent")}));
    EXPECT_EQ(header->tableText(), QStringLiteral("Table #: 12"));
    EXPECT_EQ(header->guestText(), QStringLiteral("2"));
    // Units are counted, not lines: 2 + 1 from the two unsent lines, while the 5 units already
    // sent stay out.
    EXPECT_EQ(header->cartCountText(), QStringLiteral("3"));
    EXPECT_TRUE(waitFor(QStringLiteral("EMenuHeaderCartCount")));
    screenshot(QStringLiteral("emenu_header"));
    // Only sent lines: no number on the cart.
    holdTaking(takingOrder({line("d-3", 105, 5, "sent")}));
    EXPECT_EQ(header->cartCountText(), QString());
    // The badge is hidden, not deleted, so findChild still has to find it here.
    EXPECT_TRUE(host->findChild<QWidget*>(QStringLiteral("EMenuHeaderCartCount"))->isHidden());
}

TEST_F(EMenuHeader, TheMemberChipShowsTheMemberAndOpensTheProfile)
{
    enableRewards(true);
    openHost(QStringLiteral("useTableSide"));
    // Nobody signed in: the link asks the page for the sign-in.
    ASSERT_TRUE(click(QStringLiteral("EMenuHeaderMemberChip")));
    EXPECT_EQ(host->authRequests, 1);
    EXPECT_FALSE(host->profileOpen.isOn());

    Customer ada;
    ada.fName = QStringLiteral("Ada");
    CustomerMembership membership;
    // rewardLv is an optional and has to hold a value before -> can write the name into it.
    membership.rewardLv = RewardLv{};
    membership.rewardLv->name = QStringLiteral("Gold");
    ada.customerMembership = membership;
    ASSERT_TRUE(testutil::runTask(window->container().notifier(membership::customerServiceProvider)->setCustomer(ada)));
    settle();
    EXPECT_EQ(host->header->memberText(), QStringLiteral("Ada  ★ Gold"));
    ASSERT_TRUE(click(QStringLiteral("EMenuHeaderMemberChip")));
    EXPECT_TRUE(host->profileOpen.isOn());
    // Still 1 from the first tap: with a member set, the same chip opens the profile and no longer
    // asks for the sign-in.
    EXPECT_EQ(host->authRequests, 1);

    // Without a reward level: the name and the star alone.
    ada.customerMembership->rewardLv.reset();
    ASSERT_TRUE(testutil::runTask(window->container().notifier(membership::customerServiceProvider)->setCustomer(ada)));
    settle();
    EXPECT_EQ(host->header->memberText(), QStringLiteral("Ada  ★ "));
}

TEST_F(EMenuHeader, TheCartButtonTogglesTheCartAndTheTableChipOpensTheTableDialog)
{
    openHost(QStringLiteral("useTableSide"));
    ASSERT_TRUE(click(QStringLiteral("EMenuHeaderCart")));
    EXPECT_TRUE(host->cartOpen.isOn());
    ASSERT_TRUE(click(QStringLiteral("EMenuHeaderCart")));
    EXPECT_FALSE(host->cartOpen.isOn());
    ASSERT_TRUE(click(QStringLiteral("EMenuHeaderTable")));
    EXPECT_NE(waitForOverlay(QStringLiteral("TableParamDialog")), nullptr);
}

class EMenuHeaderLogo : public EMenuCartTest, public ::testing::WithParamInterface<int> {};

TEST_P(EMenuHeaderLogo, ReleasesTheOrderAndGoesHomeWhateverTheAnswer)
{
    // The body is the same for both parameters and just the status changes, so going home must not
    // depend on a successful unlock.
    route("GET /api/order/unlock", Answer::json(GetParam(), "true"));
    openHost(QStringLiteral("useTableSide"));
    holdTaking(takingOrder({line("d-1", 101, 1)}));
    // Requests made while the tablet opened must not reach the count below, which expects exactly
    // one unlock.
    server.clear();
    ASSERT_TRUE(click(QStringLiteral("EMenuHeaderLogo")));
    EXPECT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /api/order/unlock") == 1; }));
    EXPECT_TRUE(waitForRoute(QStringLiteral("/em-v1-home")));
}

INSTANTIATE_TEST_SUITE_P(Answers, EMenuHeaderLogo, ::testing::Values(200, 500));

}  // namespace
