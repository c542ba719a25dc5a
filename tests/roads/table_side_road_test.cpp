#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

#include "providers/device_mode_providers.h"
#include "road_program.h"
#include "route_config/tablet_order_config/tablet_order.h"
#include "services/orvo/order_service.h"
#include "support/manual_event_clock.h"
#include "support/test_util.h"
#include "ui/general/tablet_order/pages/view_order_page/tablet_order_view_order_page.h"
#include "ui/kit/debounce.h"
#include "ui/kit/ui_clock.h"
#include "ui/shell/role_window.h"

// The table side's demo as a newcomer walks it, from the tablet program's own start.
namespace {

using Part = ViewOrderPageLineRow::Part;

class TableSideRoad : public RoadTest {
protected:
    void TearDown() override
    {
        RoadTest::TearDown();
        setUiClock(nullptr);
    }
    // Signed in to the demo store, on the start screen.
    bool startAtHome()
    {
        return start(road::kTablet) && signInToDemo() && waitForRoute(QStringLiteral("/home"), 10000);
    }
    Order held() const { return window()->container().read(orderServiceProvider); }
    int newLines() const
    {
        int count = 0;
        for (const auto& seat : held().seatList)
            for (const auto& line : seat.detailsList) count += line.sendStatus == QLatin1String("new") ? 1 : 0;
        return count;
    }
    // The item's detail page (of a category, none: the one shown), slid fully in before anything is tapped on it.
    bool openDetail(const QString& category, const QString& card)
    {
        if (!category.isEmpty() && !tap(category)) return false;
        if (!(tap(card) && expectShown(QStringLiteral("MenuPageDetailClose")))) return false;
        auto* pager = waitFor(QStringLiteral("MenuPageMenuItemPageViews"));
        return pager && testutil::waitUntil([&] { return pager->x() == 0; });
    }
    // The options go one page a step: the tile chosen on each page (none: skipped), then Next,
    // each once the page before has turned.
    bool chooseOptions(const QList<int>& tiles)
    {
        if (!expectShown(QStringLiteral("OptionsPageView"))) return false;
        for (int step = 0; step < 8; ++step) {
            auto* pages = isShown(QStringLiteral("OptionsPageView"))
                              ? waitFor<QStackedWidget>(QStringLiteral("OptionsPageView"))
                              : nullptr;
            if (!pages) return true;
            const QPointer<QStackedWidget> watched(pages);
            const int was = pages->currentIndex();
            if (tiles.value(step, -1) >= 0) {
                if (!tap(QStringLiteral("OptionsPageTile-%1").arg(tiles[step]))) return false;
                // As a guest does: the choice shows before Next (a Next within its pause would win).
                if (!testutil::waitUntil([] { return !Debouncer::isPending(QStringLiteral("nextPage")); }))
                    return false;
            }
            if (!tap(QStringLiteral("OptionsPageFooterRight"))) return false;
            if (!testutil::waitUntil(
                    [&] { return !watched || !watched->isVisible() || watched->currentIndex() != was; }))
                return ADD_FAILURE() << "Next stays on page " << was, false;
        }
        return ADD_FAILURE() << "the options never end", false;
    }
    // The settings behind the gear and the master passcode.
    bool openSettings()
    {
        expectNotice(QStringLiteral("Save setting successful"));
        return tap(QStringLiteral("TabletOrderHomeGear")) && waitForRoute(QStringLiteral("/password")) &&
               tapKeys(QStringLiteral("PasscodePageButton-"), QStringLiteral("4071")) &&
               tap(QStringLiteral("PasscodePageButton-enter")) && waitForRoute(QStringLiteral("/setting"));
    }
    // Spring rolls from the first category, through their detail page, back on the grid.
    bool addSpringRolls()
    {
        const int had = newLines();
        return openDetail({}, QStringLiteral("MenuPageMenuItemCard-1001")) &&
               tap(QStringLiteral("MenuPageAddItemButtonAdd")) &&
               testutil::waitUntil([&] { return newLines() == had + 1; }) && closeDetail();
    }
    // Back from the detail to the grid, once it has slid fully in.
    bool closeDetail()
    {
        if (!tap(QStringLiteral("MenuPageDetailClose"))) return false;
        auto* grid = waitFor(QStringLiteral("MenuPageMenuItemGridViews"));
        return grid && testutil::waitUntil([&] { return grid->x() == 0; });
    }
    // A tap on the switch of one settings row.
    bool toggleSetting(const QString& title)
    {
        QWidget* row = waitFor(QStringLiteral("SettingsToggle-") + title);
        QWidget* on = row ? row->findChild<QWidget*>(QStringLiteral("SettingsToggleSwitch")) : nullptr;
        if (!on) return ADD_FAILURE() << "no setting " << title.toStdString(), false;
        QTest::mouseClick(on, Qt::LeftButton, {}, on->rect().center());
        return true;
    }
    // A tap on one part of a cart line.
    bool tapLine(int index, Part part)
    {
        ViewOrderPageLineRow* row = nullptr;
        testutil::waitUntil([&] {
            QList<ViewOrderPageLineRow*> rows;
            for (auto* r : window()->findChildren<ViewOrderPageLineRow*>())
                if (r->isVisible() && r->isCart()) rows << r;
            row = rows.value(index);
            return row != nullptr;
        });
        if (!row) {
            ADD_FAILURE() << "no cart line " << index;
            return false;
        }
        QTest::mouseClick(row, Qt::LeftButton, {}, row->partRect(part).center());
        return true;
    }
};

TEST_F(TableSideRoad, AGuestOrdersFromTheTableAndSendsIt)
{
    ASSERT_TRUE(startAtHome());
    screenshot(QStringLiteral("table_side_home"));
    ASSERT_TRUE(tap(QStringLiteral("TabletOrderHomeStart")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/menu"), 10000));
    // Chicken Lo Mein from its detail page: the demo adds it as it is.
    ASSERT_TRUE(openDetail(QStringLiteral("MenuPageCategoryRow-3"), QStringLiteral("MenuPageMenuItemCard-1017")));
    ASSERT_TRUE(tap(QStringLiteral("MenuPageAddItemButtonAdd")));
    ASSERT_TRUE(testutil::waitUntil([&] { return newLines() == 1; }));
    screenshot(QStringLiteral("table_side_detail"));
    ASSERT_TRUE(closeDetail());

    // The cart; the dish's options through Edit, one step a page.
    ASSERT_TRUE(tap(QStringLiteral("HeaderShoppingCartButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/view-order")));
    ASSERT_TRUE(tapLine(0, Part::Edit));
    ASSERT_TRUE(expectShown(QStringLiteral("OptionsFlow")));
    screenshot(QStringLiteral("table_side_options"));
    // Medium, with beef, no add-ons.
    ASSERT_TRUE(chooseOptions({1, 1}));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/view-order")));
    screenshot(QStringLiteral("table_side_cart"));
    // The same line, now with both options and priced with them.
    ASSERT_EQ(held().detailList().size(), 1);
    const OrderDetail edited = held().detailList().constFirst();
    EXPECT_EQ(edited.modifierList.size(), 2);
    EXPECT_GT(edited.subtotalAmount, edited.price);

    // Confirm sends the demo order: its lines leave the cart for the sent list.
    ASSERT_TRUE(tap(QStringLiteral("ViewOrderPageConfirm")));
    ASSERT_TRUE(testutil::waitUntil([&] { return newLines() == 0; })) << "the cart's lines were never sent";
    EXPECT_FALSE(held().seatList.value(0).detailsList.isEmpty());
    // The guest is told, as a sent order tells a table with its order server.
    EXPECT_NE(waitForOverlay(QStringLiteral("ViewOrderPageSentNotice")), nullptr) << "no word that the order went";
    // The demo's confirmation only sends: no tracking number and no payment follow.
    settle();
    EXPECT_EQ(currentPath(), QStringLiteral("/view-order"));
    screenshot(QStringLiteral("table_side_sent"));

    // The emptied cart says so, and a second Confirm tells the guest there is nothing to send.
    auto* empty = waitFor<QLabel>(QStringLiteral("ViewOrderPageEmpty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible()) << "a blank cart with no word";
    EXPECT_EQ(empty->text(), QStringLiteral("Your cart is empty"));
    expectNotice(QStringLiteral("Your cart is empty"));
    ASSERT_TRUE(tap(QStringLiteral("ViewOrderPageConfirm")));
    EXPECT_TRUE(testutil::waitUntil([&] {
        return window()->overlays().lookText() == QStringLiteral("Your cart is empty");
    })) << "Confirm on an empty cart did nothing";
    EXPECT_EQ(currentPath(), QStringLiteral("/view-order"));
}

// A waiter's tablet: set up for staff ordering behind the master passcode, a table from the
// picker and its party, the order sent, then the check paid by card at the table.
TEST_F(TableSideRoad, AWaiterSeatsATableSendsItsOrderAndTakesTheCard)
{
    ASSERT_TRUE(startAtHome());
    ASSERT_TRUE(openSettings());
    ASSERT_TRUE(tap(QStringLiteral("SettingsModeSegment-staffOrder")));
    ASSERT_TRUE(toggleSetting(QStringLiteral("Accept Credit Card Payment")));
    ASSERT_TRUE(tap(QStringLiteral("SettingsModeSave")));
    screenshot(QStringLiteral("table_side_setting"));
    ASSERT_TRUE(tap(QStringLiteral("LandscapeModeSimpleHeaderBack")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));

    ASSERT_TRUE(tap(QStringLiteral("TabletOrderHomeStart")));
    ASSERT_TRUE(tap(QStringLiteral("TablesThumbnailPageTable-T2")));
    // A party of two.
    ASSERT_TRUE(tap(QStringLiteral("PinpadNumber-2")) && tap(QStringLiteral("EnterGuestNumberConfirmButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/menu"), 10000));
    EXPECT_EQ(held().tableName, QStringLiteral("T2"));
    EXPECT_EQ(held().numOfGuest, 2);
    ASSERT_TRUE(addSpringRolls());
    ASSERT_TRUE(tap(QStringLiteral("HeaderShoppingCartButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/view-order")));
    // Send, then the check.
    ASSERT_TRUE(tap(QStringLiteral("ViewOrderPageConfirm")));
    ASSERT_TRUE(testutil::waitUntil([&] { return newLines() == 0; })) << "the new lines were never sent";
    screenshot(QStringLiteral("table_side_staff_sent"));
    ASSERT_TRUE(tap(QStringLiteral("ViewOrderPageConfirm")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
    ASSERT_TRUE(tap(QStringLiteral("TabletOrderPaymentCard")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/cc-payment")));
    ASSERT_TRUE(tap(QStringLiteral("CreditCardTip-0")));
    screenshot(QStringLiteral("table_side_staff_card"));
    ASSERT_TRUE(tap(QStringLiteral("CreditCardPagePay")));
    // The demo card is approved: the order is paid, and the guest is asked about a receipt.
    ASSERT_TRUE(waitForRoute(QStringLiteral("/receipt"), 10000));
    EXPECT_EQ(OrderStatusWire::text(held().orderStatus), QStringLiteral("paid"));
    screenshot(QStringLiteral("table_side_staff_paid"));
    ASSERT_TRUE(tap(QStringLiteral("ReceiptChoiceNone")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/order-complete"), 10000));
    screenshot(QStringLiteral("table_side_staff_done"));
}

// A guest's own table: the tablet set up for the guests of table T3, who order, and call the staff.
// The demo has no staff terminals to reach: the call says so, and nothing is sent.
TEST_F(TableSideRoad, GuestsAtTheirTableOrderAndCallTheStaff)
{
    ASSERT_TRUE(startAtHome());
    ASSERT_TRUE(openSettings());
    ASSERT_TRUE(tap(QStringLiteral("SettingsModeSegment-useTableSide")) && tap(QStringLiteral("SettingsTablePen")));
    ASSERT_TRUE(tap(QStringLiteral("TablesThumbnailPageTable-T3")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/setting")));
    ASSERT_TRUE(testutil::waitUntil([&] {
        auto* name = waitFor<QLabel>(QStringLiteral("SettingsTableName"), 0);
        return name && name->text() == QLatin1String("T3");
    })) << "the picked table is on the settings page";
    screenshot(QStringLiteral("table_side_table_set"));
    ASSERT_TRUE(tap(QStringLiteral("SettingsModeSave")));
    ASSERT_TRUE(testutil::waitUntil([&] {
        return window()->container().read(tabletOrderModeProvider).mode == QLatin1String("useTableSide");
    })) << "the mode is saved";
    ASSERT_TRUE(tap(QStringLiteral("LandscapeModeSimpleHeaderBack")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));

    ASSERT_TRUE(tap(QStringLiteral("TabletOrderHomeStart")));
    ASSERT_TRUE(tap(QStringLiteral("PinpadNumber-3")) && tap(QStringLiteral("EnterGuestNumberConfirmButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/menu"), 10000));
    EXPECT_EQ(held().tableName, QStringLiteral("T3"));
    ASSERT_TRUE(addSpringRolls());

    ASSERT_TRUE(tap(QStringLiteral("HeaderCallServiceButton")));
    ASSERT_TRUE(waitForOverlay(QStringLiteral("CallServiceDialog")));
    screenshot(QStringLiteral("table_side_call_service"));
    expectNotice(QStringLiteral("Not available in demo mode"));
    ASSERT_TRUE(tap(QStringLiteral("CallServiceEntry-1")));
    ASSERT_TRUE(testutil::waitUntil([&] { return !waitForOverlay(QStringLiteral("CallServiceDialog"), 0); }));
    EXPECT_TRUE(unexpectedNotices().isEmpty());
    screenshot(QStringLiteral("table_side_call_service_demo"));
}

// A demo tablet never resets itself: a guest who walks away finds the menu and the cart as left,
// long after the minute that would ask a real self-order tablet whether anyone is there.
TEST_F(TableSideRoad, ADemoTabletLeftAloneKeepsItsOrder)
{
    ASSERT_TRUE(startAtHome());
    auto clock = std::make_shared<ManualEventClock>();
    setUiClock(clock);
    ASSERT_TRUE(tap(QStringLiteral("TabletOrderHomeStart")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/menu"), 10000));
    ASSERT_TRUE(addSpringRolls());
    const QString orderId = held().id;

    clock->advance(TabletOrder::kPaymentIdleMs + TabletOrder::kAnswerMs);
    settle();
    EXPECT_FALSE(waitForOverlay(QStringLiteral("TabletIdlePrompt"), 0)) << "no prompt in the demo";
    EXPECT_EQ(currentPath(), QStringLiteral("/menu"));
    EXPECT_EQ(held().id, orderId);
    EXPECT_EQ(newLines(), 1);
    screenshot(QStringLiteral("table_side_left_alone"));
}

}  // namespace
