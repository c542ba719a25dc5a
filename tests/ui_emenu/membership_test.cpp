/*
 * Covers the step between the home page and the menu where a new order gets its guest count, its
 * optional sign-in and its table. The membership page is pushed over the home page; it starts at
 * the party size when no count is given and at the sign-in otherwise. Finishing it posts the order
 * and leaves the menu directly over the home page, while a failure keeps the guest where they are.
 * Rewards decide whether the sign-in follows the party size, so that setting is applied before the
 * page opens.
 */
#include <gtest/gtest.h>

#include "emenu_fixture.h"
#include "local_storage/local_storage.h"
#include "providers/shared_state_providers.h"
#include "ui/general/tablet_order/pages/emenu_membership_page/emenu_membership_page.h"
#include "ui/general/tablet_order/widgets/tablet_order_routes.h"
#include "utils/translator.h"

using namespace emenutest;

namespace {

class EMenuMembershipTest : public EMenuTest {
protected:
    // Without a guest count the page starts at step 0, with one at step 1. Table 12 is set as the
    // tablet's own table first and more runs after it, so a caller can add to the setting or
    // override it.
    EMenuV1TabletOrderMembershipPage* openMembership(std::optional<int> guests,
                                                     const QString& mode = QStringLiteral("useTableSide"),
                                                     std::function<void(TabletOrderSetting&)> more = {})
    {
        openHome(mode, [more](TabletOrderSetting& s) {
            s.userLockedTableSection = tableNamed("12");
            if (more) more(s);
        });
        window->router().push(EMenuV1TabletOrderMembershipRoute(guests));
        EXPECT_TRUE(waitForRoute(QStringLiteral("/em-v1-membership")));
        return current<EMenuV1TabletOrderMembershipPage>();
    }
    // Replaces the whole selfOrderSetting object, so other keys in it are dropped. Call it before
    // openMembership.
    void setRewards(bool on)
    {
        config["selfOrderSetting"] = QJsonObject{{"enableRewards", on}};
        applyConfig();
    }
    // Compares the whole stack, not just the top: the membership page has to be gone, so that
    // going back from the menu leads to the home page.
    bool waitForMenuOverHome()
    {
        return testutil::waitUntil([&] {
            return stack() == QStringList{"EMenuV1TabletOrderHomeRoute", "EMenuV1TabletOrderMenuRoute"};
        });
    }
};

TEST_F(EMenuMembershipTest, SkippingWithAGuestCountCreatesTheTablesStayOrder)
{
    route("POST /api/order", json(order()));
    auto* page = openMembership(4);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->step(), 1) << "the sign-in shows at once";
    page->onSkip();
    page->onSkip();
    // The loading mask is up as soon as onSkip returns, before the server has answered.
    EXPECT_EQ(window->overlays().look(), OverlayHost::Look::Loading);
    ASSERT_TRUE(waitForMenuOverHome());
    EXPECT_EQ(requestsTo("POST /api/order"), 1) << "two taps within the debounce make one order";
    const auto sent = lastTo("POST /api/order");
    ASSERT_TRUE(sent);
    EXPECT_EQ(queryValue(*sent, QStringLiteral("order_type")), QStringLiteral("stay"));
    EXPECT_EQ(queryValue(*sent, QStringLiteral("guests")), QStringLiteral("4"));
    EXPECT_EQ(queryValue(*sent, QStringLiteral("table_name")), QStringLiteral("12"));
    EXPECT_EQ(queryValue(*sent, QStringLiteral("staff")), QStringLiteral("Self order"));
    // Skipping the sign-in leaves the order without a customer.
    EXPECT_TRUE(queryValue(*sent, QStringLiteral("customer_id")).isEmpty());
    EXPECT_NE(window->overlays().look(), OverlayHost::Look::Loading);
    ASSERT_TRUE(window->container().read(takingOrderProvider));
}

// With rewards off there is no sign-in to offer, so confirming the party size creates the order at
// once.
TEST_F(EMenuMembershipTest, WithoutRewardsThePartySizeCreatesTheOrder)
{
    setRewards(false);
    route("POST /api/order", json(order()));
    auto* page = openMembership(std::nullopt);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->step(), 0);
    ASSERT_TRUE(click(QStringLiteral("TabletOrderGuestInput-2")));
    ASSERT_TRUE(click(QStringLiteral("TabletOrderGuestInputConfirm")));
    ASSERT_TRUE(waitForMenuOverHome());
    const auto sent = lastTo("POST /api/order");
    ASSERT_TRUE(sent);
    EXPECT_EQ(queryValue(*sent, QStringLiteral("guests")), QStringLiteral("2"));
}

TEST_F(EMenuMembershipTest, WithRewardsThePartySizeLeadsToTheSignIn)
{
    setRewards(true);
    auto* page = openMembership(std::nullopt);
    ASSERT_TRUE(page);
    ASSERT_TRUE(click(QStringLiteral("TabletOrderGuestInput-3")));
    ASSERT_TRUE(click(QStringLiteral("TabletOrderGuestInputConfirm")));
    EXPECT_EQ(page->step(), 1);
    // Confirming the size only moves on to step 1; the count of 3 is kept for the order that is
    // created later.
    EXPECT_EQ(requestsTo("POST /api/order"), 0);
    EXPECT_EQ(page->guestsOfOrder(), 3);
}

struct TableCase {
    const char* name;
    const char* mode;
    std::function<void(TabletOrderSetting&)> setting;
    const char* table;
};

// Staff orders go to the locked table only when lockTable is on and a locked table is set;
// otherwise the chosen one counts. With L1 locked and S1 chosen, lockTable on gives L1 and off
// gives S1. Every row also has 12 as the tablet's own table, which counts only for table-side
// ordering.
const TableCase kTables[] = {
    {"staffAtTheLockedTable", "staffOrder",
     [](TabletOrderSetting& s) {
         s.lockTable = true;
         s.lockedTableSection = tableNamed("L1");
         s.selectedTableSection = tableNamed("S1");
     },
     "L1"},
    {"staffLockedWithoutATable", "staffOrder",
     [](TabletOrderSetting& s) {
         s.lockTable = true;
         s.selectedTableSection = tableNamed("S1");
     },
     "S1"},
    {"staffAtTheChosenTable", "staffOrder",
     [](TabletOrderSetting& s) {
         // A locked table is set but lockTable is not, so L1 has to be ignored.
         s.lockedTableSection = tableNamed("L1");
         s.selectedTableSection = tableNamed("S1");
     },
     "S1"},
    {"tableSideAtItsOwnTable", "useTableSide", [](TabletOrderSetting& s) { s.selectedTableSection = tableNamed("S1"); },
     "12"},
};

class NewOrderTable : public EMenuMembershipTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(NewOrderTable, FollowsTheMode)
{
    const TableCase& c = GetParam();
    // more runs after openMembership has set table 12, so the row's own choices are added on top
    // of it.
    auto* page = openMembership(2, QLatin1String(c.mode), [&c](TabletOrderSetting& s) {
        s.staffId = 1;
        c.setting(s);
    });
    ASSERT_TRUE(page);
    EXPECT_EQ(page->tableName(), QLatin1String(c.table));
}

INSTANTIATE_TEST_SUITE_P(Modes, NewOrderTable, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EMenuMembershipTest, AFailedOrderCreationDropsTheMaskAndLetsTheGuestTryAgain)
{
    route("POST /api/order", Answer::empty(500));
    auto* page = openMembership(4);
    ASSERT_TRUE(page);
    // Turned on by hand so that the failure has something to clear; the check after the toast
    // would otherwise prove nothing.
    window->container().notifier(isTabletQRCodeLoginProvider)->setState(true);
    page->onSkip();
    ASSERT_TRUE(waitForToast(Translator::tr(QStringLiteral("tabletOrder.EMenuV1MembershipPage.orderFailed"))));
    EXPECT_FALSE(window->container().read(isTabletQRCodeLoginProvider));
    EXPECT_EQ(currentPath(), QStringLiteral("/em-v1-membership"));
    EXPECT_FALSE(window->container().read(takingOrderProvider));

    // Replaces the failing answer, so the same page can be used again without reopening it. The
    // total of 2 counts the failed request too.
    route("POST /api/order", json(order()));
    page->onSkip();
    ASSERT_TRUE(waitForMenuOverHome());
    EXPECT_EQ(requestsTo("POST /api/order"), 2);
}

TEST_F(EMenuMembershipTest, Screen)
{
    setRewards(true);
    ASSERT_TRUE(openMembership(std::nullopt));
    screenshot(QStringLiteral("emenu_membership_party_size"));
}

}  // namespace
