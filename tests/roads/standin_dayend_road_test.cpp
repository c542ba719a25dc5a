#include <gtest/gtest.h>

#include <QLabel>

#include "counter_road.h"
#include "extensions/cents.h"
#include "providers/taking_order.h"
#include "road_program.h"
#include "support/standin_order_server.h"
#include "support/test_util.h"
#include "ui/general/portrait_pos/widgets/options_modal.h"
#include "ui/shell/role_window.h"
#include "utils/math_utils.h"

// A store's other roads against the stand-in order server: the handheld composing dishes with
// options and a combo, a counter bar tab on the card terminal, and the day's end. Each figure on
// screen is checked against what the stand-in holds.
namespace {

// ---- the handheld: options and a combo

class StandinComposedLinesRoad : public RoadTest {
protected:
    void SetUp() override
    {
        RoadTest::SetUp();
        ASSERT_TRUE(standin.listen());
    }
    OrderPtr held() const { return window()->container().read(takingOrderProvider); }
    int lines() const { return held() ? int(held()->detailList().size()) : 0; }
    Order kept(const QString& id) const { return standin.order(id).value_or(Order{}); }
    // An option or combo choice its grid paints, tapped where it is drawn.
    bool tapCell(const QString& name)
    {
        PortraitPosTakingOrderOptionsGrid* grid = nullptr;
        testutil::waitUntil([&] {
            for (auto* g : window()->findChildren<PortraitPosTakingOrderOptionsGrid*>())
                if (g->isVisible() && g->cellIndex(name) >= 0) grid = g;
            return grid != nullptr;
        });
        if (!grid) return ADD_FAILURE() << "no cell " << name.toStdString() << " shows", false;
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(grid->cellIndex(name)).center());
        return true;
    }

    StandinOrderServer standin;
};

TEST_F(StandinComposedLinesRoad, HandheldDishWithOptionsAndACombo)
{
    ASSERT_TRUE(startOnStandin(road::kHandheld, standin));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/password"), 15000));
    ASSERT_TRUE(tapKeys(QStringLiteral("HandposSecondaryNumberPad-"), QStringLiteral("1111")) &&
                tap(QStringLiteral("HandposSecondaryNumberPadConfirm")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home"), 10000) && expectShown(QStringLiteral("HomePageFloorPlan")));
    ASSERT_TRUE(tap(QStringLiteral("HomePageFloorSectionTable-T2")) && waitForRoute(QStringLiteral("/guest-num-input")));
    ASSERT_TRUE(tapKeys(QStringLiteral("HandposSecondaryNumberPad-"), QStringLiteral("2")) &&
                tap(QStringLiteral("HandposSecondaryNumberPadConfirm")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order"), 10000));
    ASSERT_TRUE(testutil::waitUntil([&] { return held() != nullptr; }, 10000));
    const QString id = held()->id;

    // Chicken Lo Mein, medium and with beef.
    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderMenuCategory-2")) &&
                tap(QStringLiteral("PortraitPosTakingOrderMenuItemCard-1017")) &&
                expectShown(QStringLiteral("PortraitPosTakingOrderOptionsModal")));
    ASSERT_TRUE(tapCell(QStringLiteral("PortraitPosTakingOrderOptionsModifier-102")) &&
                tapCell(QStringLiteral("PortraitPosTakingOrderOptionsModifier-202")));
    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderOptionsDone")));
    ASSERT_TRUE(testutil::waitUntil([&] { return lines() == 1; }, 10000)) << lines();
    // The lunch combo: each section's first choice comes chosen; another main, soup and drink.
    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderMenuCategory-4")) &&
                tap(QStringLiteral("PortraitPosTakingOrderMenuItemCard-1059")) &&
                expectShown(QStringLiteral("PortraitPosTakingOrderOptionsModal")));
    for (const char* choice : {"PortraitPosTakingOrderOptionsComboItem-0-0-1034", "PortraitPosTakingOrderOptionsComboItem-1-0-1010",
                               "PortraitPosTakingOrderOptionsComboItem-2-0-1055"})
        ASSERT_TRUE(tap(QString::fromLatin1(choice)));
    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderOptionsDone")));
    ASSERT_TRUE(testutil::waitUntil([&] { return lines() == 2; }, 10000)) << lines();

    // Both went as composed lines, and the stand-in holds them as the handheld shows them.
    EXPECT_EQ(standin.countOf("PUT", "/v2/details"), 2);
    const QList<OrderDetail> onServer = kept(id).detailList();
    ASSERT_EQ(onServer.size(), 2);
    EXPECT_EQ(onServer[0].menuItemID, 1017);
    EXPECT_EQ(onServer[0].modifierList.size(), 2);
    EXPECT_EQ(onServer[1].menuItemID, 1059);
    QList<int> parts;
    for (const OrderComboDetail& part : onServer[1].comboDetailsList) parts << part.menuItemID;
    EXPECT_EQ(parts, (QList<int>{1034, 1010, 1055}));
    EXPECT_EQ(Cents::fromAmount(held()->totalAmount), Cents::fromAmount(kept(id).totalAmount));

    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderMenuSend")));
    ASSERT_TRUE(testutil::waitUntil([&] {
        const auto l = kept(id).detailList();
        return l.size() == 2 && std::all_of(l.cbegin(), l.cend(), [](const OrderDetail& d) { return d.sendStatus == QLatin1String("sent"); });
    }, 10000)) << "the kitchen has both lines";
    settle();
    screenshot(QStringLiteral("standin_handheld_options_combo"));
}

}  // namespace
