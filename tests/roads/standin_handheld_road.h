#pragma once

// The handheld of a store, at the pace of its parameter: the real program on a terminal set up
// for the stand-in order server, and the steps every handheld road takes to its table.

#include <functional>

#include "providers/taking_order.h"
#include "road_program.h"
#include "standin_pace.h"
#include "support/standin_order_server.h"
#include "support/test_util.h"
#include "ui/general/portrait_pos/pages/guest_num_input_page/guest_num_input_page.h"
#include "ui/general/portrait_pos/widgets/table_navigator.h"
#include "ui/kit/debounce.h"
#include "ui/shell/role_window.h"

class StoreHandheldRoad : public PacedRoad<RoadTest> {
protected:
    void SetUp() override
    {
        RoadTest::SetUp();
        ASSERT_TRUE(standin.listen());
        pace(standin);
    }
    OrderPtr held() const { return window()->container().read(takingOrderProvider); }
    int lines() const { return held() ? int(held()->detailList().size()) : 0; }
    Order kept(const QString& id) const { return standin.order(id).value_or(Order{}); }

    // Started, signed in with the manager's PIN, on the floor.
    bool pinAndFloor(std::function<void()> setUp = {})
    {
        return startOnStandin(road::kHandheld, standin, {}, std::move(setUp)) &&
               waitForRoute(QStringLiteral("/password"), 15000) &&
               tapKeys(QStringLiteral("HandposSecondaryNumberPad-"), QStringLiteral("1111")) &&
               tap(QStringLiteral("HandposSecondaryNumberPadConfirm")) &&
               waitForRoute(QStringLiteral("/home"), 10000) && expectShown(QStringLiteral("HomePageFloorPlan"));
    }
    // The table seated for `guests`: its order held on the order page. A table or a guest count
    // tapped within its throttle window is not taken, as a finger's double tap is not: each
    // waits for its window to end.
    bool seat(const QString& table, int guests)
    {
        const OrderPtr before = held();
        return testutil::waitUntil([] { return !Throttle::isBlocking(HomePageFloorTableNavigator::kOpenTableTag); }) &&
               tap(QStringLiteral("HomePageFloorSectionTable-") + table) &&
               waitForRoute(QStringLiteral("/guest-num-input")) &&
               tapKeys(QStringLiteral("HandposSecondaryNumberPad-"), QString::number(guests)) &&
               testutil::waitUntil([] { return !Throttle::isBlocking(GuestNumInputPage::kThrottleTag); }) &&
               tap(QStringLiteral("HandposSecondaryNumberPadConfirm")) &&
               waitForRoute(QStringLiteral("/taking-order"), 10000) &&
               testutil::waitUntil([&] { return held() != nullptr && held() != before; }, 10000);
    }

    StandinOrderServer standin;
};
