#include <gtest/gtest.h>

#include "road_program.h"
#include "support/test_util.h"
#include "route_config/portrait_kiosk_config/portrait_kiosk.h"
#include "support/manual_event_clock.h"
#include "ui/kit/ui_clock.h"
#include "ui/shell/role_window.h"

// The other roles' demos as a newcomer walks them, each from its program's own start.
namespace {

class TableSideRoad : public RoadTest {};

// The table side fetches its logo from images.zapiro.com in demo mode, and its cart's Confirm sends nothing.
TEST_F(TableSideRoad, DISABLED_AGuestOrdersFromTheTableAndSendsIt)
{
    ASSERT_TRUE(start(road::kTablet));
    ASSERT_TRUE(signInToDemo());
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home"), 10000));
    screenshot(QStringLiteral("table_side_home"));
    ASSERT_TRUE(tap(QStringLiteral("TabletOrderHomeStart")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/menu"), 10000));
    // A dish with its options.
    ASSERT_TRUE(tap(QStringLiteral("MenuPageCategoryRow-3")));
    ASSERT_TRUE(tap(QStringLiteral("MenuPageMenuItemCard-1017")));
    ASSERT_TRUE(tap(QStringLiteral("MenuPageAddItemButtonAdd")));
    // The cart, and the order sent to the kitchen.
    ASSERT_TRUE(tap(QStringLiteral("HeaderShoppingCartButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/view-order")));
    ASSERT_TRUE(tap(QStringLiteral("ViewOrderPageConfirm")));
    ASSERT_TRUE(expectShown(QStringLiteral("ViewOrderPageSentNotice"), 10000));
    screenshot(QStringLiteral("table_side_sent"));
}

}  // namespace
