#include <gtest/gtest.h>

#include <algorithm>

#include "local_storage/local_storage.h"
#include "models/general/terminal/tablet_order_setting.h"
#include "providers/taking_order.h"
#include "road_program.h"
#include "services/orvo/order_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/theme/theme_service.h"
#include "standin_pace.h"
#include "support/standin_order_server.h"
#include "support/test_util.h"
#include "ui/shell/role_window.h"

// The e-menu of a store: the real tablet program of an e-menu edition's company on a terminal set
// up for the stand-in order server, ordering for its waiters. A table's party from its size to
// its order sent with the waiter's passcode.
namespace {

// Kevin, a server of the demo store.
constexpr int kWaiterId = 2;

class StandinEMenuRoad : public PacedRoad<RoadTest> {
protected:
    void SetUp() override
    {
        RoadTest::SetUp();
        ASSERT_TRUE(standin.listen());
        pace(standin);
        // The store's logos come from the maker's picture host; here the dial lands on a closed
        // port of this machine.
        allowDial(QStringLiteral("images.zapiro.com"));
    }
    bool startEMenu()
    {
        return startOnStandin(road::kTablet, standin, {},
                              [] {
                                  // PelMora's edition, on the stand-in's store.
                                  LocalStorage::setCompanyId(ThemeService::kPelMoraCompany);
                                  LocalStorage::setEnableLocalServer(true);
                                  TabletOrderSetting setting = LocalStorage::tabletOrderSetting();
                                  setting.setTableSideMode(TableSideMode::StaffOrder);
                                  // The waiter the tablet is set up for, as its settings leave it.
                                  setting.staffId = kWaiterId;
                                  LocalStorage::setTabletOrderSetting(setting);
                              }) &&
               waitForRoute(QStringLiteral("/em-v1-home"), 15000) &&
               testutil::waitUntil([&] { return storeDataOf(window()->container()) != nullptr; },
                                   10000 * (slow() ? 4 : 1));
    }
    // The waiter's passcode (Kevin's, of the demo store).
    bool passcode()
    {
        return tapKeys(QStringLiteral("PasscodePageButton-"), QStringLiteral("2222")) &&
               tap(QStringLiteral("PasscodePageButton-enter"));
    }
    // The order the e-menu holds: in the taking-order holder, or in the order service.
    std::optional<Order> held() const
    {
        if (const OrderPtr taking = window()->container().read(takingOrderProvider); taking && !taking->id.isEmpty())
            return *taking;
        const Order service = window()->container().read(orderServiceProvider);
        if (!service.id.isEmpty()) return service;
        return std::nullopt;
    }
    Order kept(const QString& id) const { return standin.order(id).value_or(Order{}); }

    StandinOrderServer standin;
};

TEST_P(StandinEMenuRoad, APartysSizeToItsOrderSentWithTheWaitersPasscode)
{
    ASSERT_TRUE(startEMenu());
    ASSERT_TRUE(tap(QStringLiteral("EMenuHomeStart")));
    ASSERT_TRUE(tap(QStringLiteral("TablesThumbnailPageTable-T2"), 10000));
    ASSERT_TRUE(tap(QStringLiteral("TabletOrderGuestInput-4")) && tap(QStringLiteral("TabletOrderGuestInputConfirm")));
    // No member signs in: the waiter goes on to the menu.
    ASSERT_TRUE(tap(QStringLiteral("MembershipLoginFooterSkip"), 10000));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/em-v1-menu"), 10000));
    ASSERT_TRUE(testutil::waitUntil([&] { return held().has_value(); }, 10000))
        << "no order for the table on " << currentPath().toStdString() << "; the stand-in holds "
        << standin.orders().size() << (failureShot(), "");
    const QString id = held()->id;
    EXPECT_EQ(kept(id).tableName.value_or(QString()), "T2");
    EXPECT_EQ(kept(id).numOfGuest, 4);
    ASSERT_TRUE(tap(QStringLiteral("EMenuCardAdd")));
    ASSERT_TRUE(
        testutil::waitUntil([&] { return held() && held()->detailList().size() == 1; }, 10000 * (slow() ? 3 : 1)));
    EXPECT_EQ(kept(id).detailList().size(), 1);
    expectNotice(QStringLiteral("Order sent"));
    ASSERT_TRUE(tap(QStringLiteral("EMenuCartAction")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
    ASSERT_TRUE(passcode());
    ASSERT_TRUE(testutil::waitUntil(
        [&] {
            const auto lines = kept(id).detailList();
            return !lines.isEmpty() && std::all_of(lines.begin(), lines.end(), [](const OrderDetail& l) {
                return l.sendStatus == QLatin1String("sent");
            });
        },
        10000 * (slow() ? 3 : 1)))
        << "the kitchen never had the lines";
    ASSERT_TRUE(waitForRoute(QStringLiteral("/em-v1-menu"), 10000));
    EXPECT_EQ(kept(id).numOfGuest, 4);
    settle();
    screenshot(QStringLiteral("standin_emenu_sent"));
}

INSTANTIATE_STANDIN_PACES(StandinEMenuRoad);

}  // namespace
