// The handheld without an order server: a table's order is taken, sent and paid on this
// terminal, and the floor shows it meanwhile.

#include <gtest/gtest.h>

#include "handheld_fixture.h"
#include "services/orvo/demo_order_book.h"
#include "ui/general/portrait_pos/pages/home_page/home_page_floor_plan.h"
#include "ui/general/portrait_pos/pages/home_page/portrait_pos_home_page.h"
#include "ui/general/portrait_pos/widgets/floor_plan_tiles.h"
#include "ui/shared_widgets/floor_objects.h"

using namespace handheldtest;

namespace {

class DemoTables : public HandheldTest {
protected:
    void SetUp() override
    {
        HandheldTest::SetUp();
        demoorder::Book::instance().clear();
        openHandheld();
        ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
        typePin(QStringLiteral("1111"));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
        auto* floor = find<HomePageFloorPlan>(QStringLiteral("HomePageFloorPlan"));
        ASSERT_NE(floor, nullptr);
        ASSERT_TRUE(testutil::waitUntil([&] {
            for (auto* s : floor->sections())
                if (!s->firstLoadDone()) return false;
            return true;
        }));
        // From here on nothing may reach the order server.
        LocalStorage::setIsDemoMode(true);
        server.clear();
    }
    void TearDown() override
    {
        demoorder::Book::instance().clear();
        LocalStorage::setIsDemoMode(false);
        HandheldTest::TearDown();
    }
    void openTable(const QString& name)
    {
        Throttle::reset(HomePageFloorTableNavigator::kOpenTableTag);
        ASSERT_TRUE(click(QStringLiteral("HomePageFloorSectionTable-") + name));
    }
    void seat(const QString& table, const QString& guests)
    {
        openTable(table);
        ASSERT_TRUE(waitForRoute(QStringLiteral("/guest-num-input")));
        Throttle::reset(QStringLiteral("enterNumOfGuest"));
        Debouncer::cancel(HomePageFloorTableNavigator::kCreateOrderTag);
        for (const QChar d : guests) ASSERT_TRUE(click(QStringLiteral("HandposSecondaryNumberPad-") + d));
        ASSERT_TRUE(click(QStringLiteral("HandposSecondaryNumberPadConfirm")));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    }
    OrderPtr held() const { return window->container().read(takingOrderProvider); }
};

}  // namespace

TEST_F(DemoTables, ATableKeepsItsOrderAndTheFloorShowsIt)
{
    seat(QStringLiteral("A1"), QStringLiteral("3"));
    ASSERT_TRUE(held());
    const QString first = held()->id;
    EXPECT_EQ(held()->orderType, "stay");
    EXPECT_EQ(held()->tableName, "A1");
    EXPECT_EQ(held()->numOfGuest, 3);
    ASSERT_TRUE(window->router().pop());
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));

    // Another table gets an order of its own; the first is still there.
    seat(QStringLiteral("b2"), QStringLiteral("2"));
    EXPECT_NE(held()->id, first);
    ASSERT_TRUE(window->router().pop());
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));

    // The first table opens its order again, without the guest count.
    openTable(QStringLiteral("A1"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    ASSERT_TRUE(held());
    EXPECT_EQ(held()->id, first);
    EXPECT_EQ(held()->numOfGuest, 3);

    // Both tables are busy on the floor; a table without an order is free.
    const auto tables = demoorder::Book::instance().partiesAt(QStringLiteral("A1"));
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(tables.first().orders.first().orderID, first);
    EXPECT_TRUE(demoorder::Book::instance().partiesAt(QStringLiteral("A3")).isEmpty());
    settle();
    QStringList asked;
    for (const auto& r : server.requests()) asked << QString::fromUtf8(r.method + ' ' + r.rawPath);
    EXPECT_TRUE(asked.isEmpty()) << asked.join(QLatin1Char(',')).toStdString();
}

TEST_F(DemoTables, APaidOrderFreesItsTable)
{
    seat(QStringLiteral("A1"), QStringLiteral("2"));
    const QString id = held()->id;
    Order paid = *held();
    paid.orderStatus = QStringLiteral("paid");
    demoorder::Book::instance().keep(paid);
    EXPECT_TRUE(demoorder::Book::instance().partiesAt(QStringLiteral("A1")).isEmpty());
    // Still found by its id, for the pages that show it after payment.
    ASSERT_TRUE(demoorder::Book::instance().find(id));
    EXPECT_EQ(OrderStatusWire::text(demoorder::Book::instance().find(id)->orderStatus), "paid");
    ASSERT_TRUE(window->router().pop());
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    openTable(QStringLiteral("A1"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/guest-num-input")));
}

namespace {

// How far the picture is see-through from its middle outwards, along its middle row (`across`)
// or column: the room a ring leaves for the name inside it.
int clearFromMiddle(const QImage& picture, bool across)
{
    const QPoint middle(picture.width() / 2, picture.height() / 2);
    const int reach = across ? middle.x() : middle.y();
    for (int d = 0; d < reach; ++d) {
        const QPoint at = across ? QPoint(middle.x() - d, middle.y()) : QPoint(middle.x(), middle.y() - d);
        if (picture.pixelColor(at).alpha() > 0) return d;
    }
    return reach;
}

}  // namespace

// The demo floor's tables are round tables whose ring is drawn inside the tile's inner spacing:
// the name in the middle stays clear of it.
TEST_F(DemoTables, EachTablesNameStandsClearOfItsPicture)
{
    const QList<HomePageFloorSectionTable*> tiles = window->findChildren<HomePageFloorSectionTable*>();
    ASSERT_FALSE(tiles.isEmpty());
    int pictured = 0;
    for (const HomePageFloorSectionTable* tile : tiles) {
        const QString name = tile->table().name.value_or(QString());
        SCOPED_TRACE(name.toStdString());
        const QString asset = handposfloor::imageFor(tile->table().sectionObjectId);
        if (asset.isEmpty() || !tile->isVisible()) continue;
        const QRect inner = tile->imageRect();
        EXPECT_TRUE(tile->boxRect().contains(inner));
        const QImage picture = floorobjects::image(asset, inner.size()).toImage();
        if (picture.isNull()) continue;
        ++pictured;
        const QFontMetrics metrics(tile->font());
        EXPECT_LE(metrics.horizontalAdvance(name), 2 * clearFromMiddle(picture, true));
        EXPECT_LE(metrics.ascent(), 2 * clearFromMiddle(picture, false));
    }
    EXPECT_GT(pictured, 0);
    screenshot(QStringLiteral("handheld_demo_floor"));
}
