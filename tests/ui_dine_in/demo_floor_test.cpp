/*
 * Walks through the demo store in a real counter window: sign in, pick a floor on the home page,
 * enter the passcode, look at the tables and tap one. openFloor does the path up to the floor page
 * and tablesShown waits for the named tables to be visible. The network guard's counter is reset
 * in SetUp, so by the end of a test it covers everything since, sign-in included, and has to be
 * zero.
 */
#include <gtest/gtest.h>

#include "services/http/client/network_guard.h"
#include "ui/floor_taps.h"
#include "ui/shared_widgets/number_input_popup.h"
#include "ui_order_entry/demo_window_fixture.h"

namespace {

// The demo store's floors on the counter: the dine-in and bar floors show their tables, and a
// table starts its order here, without an order server.
class DemoFloorTest : public DemoRoadWindowTest {
protected:
    // The counter is reset after the base has finished its own set-up, so attempts made there are
    // not charged to the test.
    void SetUp() override
    {
        DemoRoadWindowTest::SetUp();
        networkguard::resetCounts();
    }
    // Stops at the first step that fails and returns false. The bar floor also opens on the
    // /dine-in route, so the route alone does not tell which floor is shown.
    bool openFloor(const char* homeButton)
    {
        if (!signInToDemo() || !click(QStringLiteral("homeButton_") + QLatin1String(homeButton)) ||
            !click(QStringLiteral("PosPasscodeField")))
            return false;
        for (const QChar digit : QStringLiteral("1111"))
            if (!click(QStringLiteral("PosPasscodeNumberButton_") + digit)) return false;
        return click(QStringLiteral("PosPasscodeEnterButton")) && waitForRoute(QStringLiteral("/dine-in"));
    }
    bool tablesShown(const QStringList& names) const
    {
        // Every name has to be found and visible within the same poll. A table that is not there
        // yet comes back as null and simply keeps the wait going.
        return testutil::waitUntil([&] {
            return std::all_of(names.begin(), names.end(), [&](const QString& n) {
                const FloorTable* table = FloorTable::named(window.get(), QStringLiteral("TableButton_") + n);
                return table && table->isVisible();
            });
        });
    }
    static QStringList numbered(const char* prefix, int count)
    {
        QStringList out;
        // Counts from 1, so ("P", 6) gives P1 to P6.
        for (int n = 1; n <= count; ++n) out << QLatin1String(prefix) + QString::number(n);
        return out;
    }
};

TEST_F(DemoFloorTest, TheDineInFloorShowsItsSectionsAndATableStartsItsOrder)
{
    ASSERT_TRUE(openFloor("dinein"));
    ASSERT_TRUE(tablesShown(numbered("T", 10)));
    screenshot(QStringLiteral("demo_dine_in_floor"));
    ASSERT_TRUE(click(QStringLiteral("FloorSectionButton_section-patio")));
    ASSERT_TRUE(tablesShown(numbered("P", 6)));
    ASSERT_TRUE(click(QStringLiteral("FloorSectionButton_section-main")));
    // T4 belongs to the main section, so seeing it proves the switch back from the patio before it
    // is tapped.
    ASSERT_TRUE(tablesShown({QStringLiteral("T4")}));

    ASSERT_TRUE(floortest::tapTable(window.get(), QStringLiteral("TableButton_T4")));
    auto* guests = waitFor<NumberInputPopup>(QStringLiteral("NumberInputDialog"));
    ASSERT_NE(guests, nullptr);
    ASSERT_TRUE(click(NumberInputPopup::keyName(QStringLiteral("3"))));
    ASSERT_TRUE(click(QStringLiteral("NumberInputConfirmButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    // The route can show before the order is held, so held() is checked for null and polled. After
    // that the order can be read directly.
    ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->tableName == QStringLiteral("T4"); }));
    EXPECT_EQ(held()->orderType, "stay");
    EXPECT_EQ(held()->numOfGuest, 3);
    EXPECT_EQ(networkguard::attempts(), 0u) << "the floor and its table asked nothing of a server";
    EXPECT_TRUE(noFailure());
}

TEST_F(DemoFloorTest, TheBarFloorShowsItsSeats)
{
    ASSERT_TRUE(openFloor("bar"));
    ASSERT_TRUE(tablesShown(numbered("B", 8)));
    // The lookup returns null rather than a hidden tile, so the dine-in tables are absent from
    // this window and not merely covered.
    EXPECT_EQ(FloorTable::named(window.get(), QStringLiteral("TableButton_T1")), nullptr)
        << "the dine-in tables stay on their floor";
    EXPECT_EQ(networkguard::attempts(), 0u);
    EXPECT_TRUE(noFailure());
}

}  // namespace
