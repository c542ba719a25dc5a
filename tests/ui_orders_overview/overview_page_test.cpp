// The orders overview page: paging of the grid, the letter column, the type and status buttons,
// the reload on orders saved elsewhere, and the tiles' rows and "Mark Ready".

#include "ui/general/landscape_pos/pages/orders_overview_page/orders_overview_page_order.h"
#include "ui_orders_overview/orders_overview_fixture.h"

using namespace overviewtest;

namespace {

QJsonArray numbered(int n)
{
    // Ids start at o100 so that they all have three digits and sort alike as text and as numbers;
    // 60 of them end at o159.
    QJsonArray out;
    for (int i = 0; i < n; ++i) out.append(row(QStringLiteral("o%1").arg(100 + i)));
    return out;
}

}  // namespace

// Paging by scroll needs a grid that overflows: the first page must leave a scroll range, or there
// is nothing to move and the page fills up by itself, as the next test has it.
TEST_F(OverviewTest, SixtyOrdersArePagedByTwentyFiveAsTheGridScrolls)
{
    // Tall tiles, so that 25 of them overfill the grid.
    QJsonArray formats;
    for (int f : {1, 6, 7, 2, 4, 5, 3, 9})
        formats.append(QJsonObject{{"orderDetailDisplayFormatId", f}, {"orderTypeId", 3}});
    display = QJsonObject{{"displayFontSize", 30}, {"orderDetailDisplayFormats", formats}};
    rows = numbered(60);
    openOverview();
    // openOverview accepts 25 tiles or more, so this is where a page that showed too many at once
    // would be caught.
    EXPECT_EQ(shownIds().size(), 25);
    EXPECT_EQ(shownIds().first(), "o159") << "descending by number";
    screenshot("counter_orders_overview_all");
    QScrollBar* bar = page->grid()->verticalScrollBar();
    // Moving to the end asks for one more page, 25 to 50. The maximum is read again for the second
    // move because the added tiles have lengthened the range; that move brings the last 10.
    bar->setValue(bar->maximum());
    ASSERT_TRUE(testutil::waitUntil([&] { return shownIds().size() == 50; })) << shownIds().size();
    bar->setValue(bar->maximum());
    ASSERT_TRUE(testutil::waitUntil([&] { return shownIds().size() == 60; })) << shownIds().size();
    // 60 orders by 25 make two full pages and one of 10.
    EXPECT_EQ(page->pageCount(), 3);
}

TEST_F(OverviewTest, SmallTilesThatLeaveRoomShowEveryOrder)
{
    // With the default font size and no detail formats the tiles are short, and 25 of them do not
    // fill the grid. No scroll could then ask for the rest, so the page has to go on adding by
    // itself. openOverview is content with the first 25, hence the further wait.
    rows = numbered(60);
    openOverview();
    EXPECT_TRUE(testutil::waitUntil([&] { return shownIds().size() == 60; })) << shownIds().size();
}

TEST_F(OverviewTest, TappingALetterTwiceReturnsToTheWholeList)
{
    // Two names under A, one in lower case under B and one order without a name: "bob" must still
    // get a letter, and o4 can be reached through none.
    rows = {row("o1", "open", "to go", {{"customerName", "Alice"}}),
            row("o2", "open", "to go", {{"customerName", "bob"}}),
            row("o3", "open", "to go", {{"customerName", "Anna"}}), row("o4")};
    openOverview();
    ASSERT_NE(find("letter-a"), nullptr);
    ASSERT_NE(find("letter-b"), nullptr);
    // The object name carries the letter in lower case, the button shows it in upper case.
    EXPECT_EQ(find<QAbstractButton>("letter-a")->text(), "A");
    ASSERT_TRUE(click("letter-a"));
    // Anna's o3 stands before Alice's o1: the letter narrows the list but leaves it sorted by
    // number, descending.
    ASSERT_TRUE(waitForShown({"o3", "o1"}));
    screenshot("counter_orders_overview_filtered");
    // The second tap clears the letter, which also brings back the nameless o4.
    ASSERT_TRUE(click("letter-a"));
    EXPECT_TRUE(waitForShown({"o4", "o3", "o2", "o1"}));
}

TEST_F(OverviewTest, NoNamesNoLetterColumnAndOnlyJustifiedTypeButtons)
{
    // The type numbers of posHomeSetting are a numbering of their own: 2 brings out the delivery
    // button here, while an orderTypeId of 2 in the display formats stands for pickup.
    extraData = QJsonObject{{"posHomeSetting", QJsonArray{QJsonObject{{"typeId", 2}}}}};
    openOverview();
    EXPECT_TRUE(shownIds().isEmpty());
    // The column and the type buttons exist even when they are not wanted and are merely hidden,
    // so these checks ask for visibility and not for null.
    EXPECT_FALSE(find("OrdersOverviewLetters")->isVisible());
    QStringList visible;
    for (const char* t : {"pickup", "delivery", "stay", "all", "to go", "bar", "sale", "online"})
        if (find(QStringLiteral("type-") + t)->isVisible()) visible << t;
    // The names are gathered in the order of the loop, so the expected list has to keep it:
    // "delivery" before "all".
    EXPECT_EQ(visible, (QStringList{"delivery", "all"}));
}

// One button tapped on a freshly opened overview, and the ids that must then be on the grid, in
// grid order.
struct FilterCase {
    const char* button;
    QStringList shown;
};
// GoogleTest prints the parameter of a failed case through this operator; without it the struct
// would show as raw bytes.
std::ostream& operator<<(std::ostream& os, const FilterCase& c)
{
    return os << c.button;
}

// OverviewTest already is a GoogleTest fixture, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class OverviewFilter : public OverviewTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(OverviewFilter, AButtonFiltersTheLoadedList)
{
    // The orders are chosen so that the filters tell them apart: o4 is a pickup by type but an
    // online order by its origin, and o6 is combined.
    rows = {row("o1", "open", "to go"),
            row("o2", "paid", "stay", {{"tableName", "T4"}}),
            row("o3", "void", "delivery"),
            row("o4", "open", "pickup", {{"origin", "Online Order"}, {"originPlatform", "DOORDASH"}}),
            row("o5", "paid", "bar"),
            row("o6", "combined", "to go")};
    openOverview();
    // Taken once the first list is shown, so a higher count later on can only come from the tap.
    const int loads = count("GET /api/order/date");
    ASSERT_TRUE(click(QString::fromLatin1(GetParam().button)));
    ASSERT_TRUE(waitForShown(GetParam().shown)) << shownIds().join(",").toStdString();
    EXPECT_EQ(count("GET /api/order/date"), loads) << "filters the list already loaded";
}

// A closed order is a paid one here, which gives o5 and o2. The combined o6 appears in no list,
// not even under its own status or "all", while the void o3 does count among all. The cases are
// named by index because a GoogleTest name may not hold the dashes and blanks of the button names.
INSTANTIATE_TEST_SUITE_P(Buttons, OverviewFilter,
                         ::testing::Values(FilterCase{"type-to go", {"o1"}}, FilterCase{"type-stay", {"o2"}},
                                           FilterCase{"type-delivery", {"o3"}}, FilterCase{"type-online", {"o4"}},
                                           FilterCase{"type-bar", {"o5"}},
                                           FilterCase{"type-all", {"o5", "o4", "o3", "o2", "o1"}},
                                           FilterCase{"status-open", {"o4", "o1"}},
                                           FilterCase{"status-closed", {"o5", "o2"}}, FilterCase{"status-void", {"o3"}},
                                           FilterCase{"status-combined", {}},
                                           FilterCase{"status-all", {"o5", "o4", "o3", "o2", "o1"}}),
                         [](const auto& info) { return std::to_string(info.index); });

// The sort button turns the order around, and its icon is turned by half a turn while the list
// runs down.
TEST_F(OverviewTest, SortButtonTurnsTheOrderAround)
{
    rows = {row("o1"), row("o2"), row("o3")};
    openOverview();
    auto* sort = find<QWidget>("OrdersOverviewSortButton");
    ASSERT_NE(sort, nullptr);
    // The list must have settled in descending order before the picture is taken, or the first
    // image might not show the state it stands for.
    EXPECT_TRUE(waitForShown({"o3", "o2", "o1"}));
    const QImage down = sort->grab().toImage();
    ASSERT_TRUE(click("OrdersOverviewSortButton"));
    EXPECT_TRUE(waitForShown({"o1", "o2", "o3"}));
    const QImage up = sort->grab().toImage();
    EXPECT_NE(down, up) << "the icon turns with the order";
    // A half turn moves whole pixels without blending any, so the two images can be compared for
    // equality. That also asks that whatever else is drawn on the button looks the same upside
    // down.
    EXPECT_EQ(down, up.transformed(QTransform().rotate(180))) << "by half a turn";
}

TEST_F(OverviewTest, AnOrderSavedElsewhereReloadsKeepingTheFilters)
{
    rows = {row("o1", "open"), row("o2", "paid")};
    openOverview();
    ASSERT_TRUE(click("status-open"));
    ASSERT_TRUE(waitForShown({"o1"}));
    const int loads = count("GET /api/order/date");
    // The new row must be there before the event, since the reload is answered from rows as they
    // stand at that moment.
    rows.append(row("o3", "open"));
    event("ORDER_SAVED", "o3");
    // Exactly one more load: a second reload for the same event could carry the count past this
    // value.
    ASSERT_TRUE(testutil::waitUntil([&] { return count("GET /api/order/date") == loads + 1; }));
    // The paid o2 stays out, so the status chosen before the reload still holds after it.
    EXPECT_TRUE(waitForShown({"o3", "o1"}));
}

TEST_F(OverviewTest, ReturningShowsAllTypesAndStatusesAgain)
{
    rows = {row("o1", "open"), row("o2", "paid")};
    openOverview();
    ASSERT_TRUE(click("status-open"));
    ASSERT_TRUE(waitForShown({"o1"}));
    window->router().pop();
    ASSERT_TRUE(waitForRoute("/"));
    window->router().push(QStringLiteral("/orders-overview"));
    ASSERT_TRUE(waitForRoute("/orders-overview"));
    // The second push makes another page, so the pointer kept from openOverview no longer serves.
    page = qobject_cast<OrdersOverviewPage*>(window->router().currentPage());
    EXPECT_TRUE(waitForShown({"o2", "o1"}));
    // The chosen status lies in the provider and not in the page, so a new page alone would not
    // reset it; the state is looked at along with the grid.
    EXPECT_EQ(window->container().read(allOrderProviderProvider).orderStatus, "all");
}

TEST_F(OverviewTest, ShortcutsFollowTheStoreSettings)
{
    // Each shortcut has its own source: dispatch has a switch of its own, and the online order
    // button comes with type 8 of the home setting.
    extraData = QJsonObject{{"dispatchSetting", QJsonObject{{"enableDispatch", true}}},
                            {"posHomeSetting", QJsonArray{QJsonObject{{"typeId", 8}}}}};
    openOverview();
    ASSERT_TRUE(click("dispatch_button"));
    EXPECT_TRUE(waitForRoute("/dispatch"));
    // Back to the same overview, which stayed below on the route stack; the second shortcut is
    // tapped on it.
    window->router().pop();
    ASSERT_TRUE(waitForRoute("/orders-overview"));
    ASSERT_TRUE(click("OrdersOverviewOnlineOrderButton"));
    EXPECT_TRUE(waitForRoute("/online-order"));
}

TEST_F(OverviewTest, NoDispatchShortcutWithoutTheSetting)
{
    openOverview();
    // Unlike the type buttons, which are hidden, a shortcut that is not set up is not built at
    // all, hence null.
    EXPECT_EQ(find("dispatch_button"), nullptr);
    EXPECT_EQ(find("OrdersOverviewOnlineOrderButton"), nullptr);
}

// ---- tiles ----

struct TileCase {
    // `extra` holds the order fields that set a case apart, and `markReady` tells whether the tile
    // has the button.
    const char* what;
    QJsonObject extra;
    const char* type;
    bool markReady;
};
std::ostream& operator<<(std::ostream& os, const TileCase& c)
{
    return os << c.what;
}

class TileMarkReady : public OverviewTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(TileMarkReady, OffersMarkReadyOnlyUnderItsRule)
{
    // The rule is only looked at with the pickup screen in use, so the setting is on for every
    // case here.
    extraData = QJsonObject{{"pickupScreenSetting", QJsonObject{{"usePickupScreen", true}}}};
    const TileCase& c = GetParam();
    // The status is lifted out of `extra` when the case has one and is "open" otherwise, so a case
    // names it just once.
    rows = {row("o1", c.extra.value("status").toString("open"), c.type, c.extra)};
    openOverview();
    // openOverview returns with the tile already on the grid, so null means a tile without the
    // button and not a tile yet to come.
    EXPECT_EQ(find(QStringLiteral("MarkReady-o1")) != nullptr, c.markReady);
}

// Taken together, the button goes with a pickup, to-go or stay order without a table that is open
// or paid and not yet ready on the online side. Each refused case differs from the plain open
// pickup in one point only, so a failure names the condition that broke.
INSTANTIATE_TEST_SUITE_P(
    Rule, TileMarkReady,
    ::testing::Values(TileCase{"an open pickup", {}, "pickup", true},
                      TileCase{"a paid to-go", {{"status", "paid"}}, "to go", true},
                      TileCase{"a stay without table", {}, "stay", true},
                      TileCase{"in progress online", {{"originStatus", "inprogress"}}, "pickup", true},
                      TileCase{"a pickup with a table", {{"tableName", "T1"}}, "pickup", false},
                      TileCase{"a delivery", {}, "delivery", false},
                      TileCase{"a void pickup", {{"status", "void"}}, "pickup", false},
                      TileCase{"a ready online order", {{"originStatus", "ready"}}, "pickup", false}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(OverviewTest, MarkReadyIsOffWithoutThePickupScreen)
{
    // The open pickup that gets the button in the rule above; only the setting is missing.
    rows = {row("o1", "open", "pickup")};
    openOverview();
    EXPECT_EQ(find("MarkReady-o1"), nullptr);
}

TEST_F(OverviewTest, MarkReadySendsTheRequestAndLeavesTheTile)
{
    extraData = QJsonObject{{"pickupScreenSetting", QJsonObject{{"usePickupScreen", true}}}};
    rows = {row("o1", "open", "pickup")};
    openOverview();
    ASSERT_TRUE(click("MarkReady-o1"));
    EXPECT_TRUE(waitForRequest("PATCH /v2/order/pickup/ready/o1"));
    // The tap sends the request and nothing more: the tile keeps its button, and the rows the
    // server gives are unchanged.
    EXPECT_NE(find("MarkReady-o1"), nullptr);
}

// A status tap gives the tiles on the grid other orders: each is named for its new order, offers
// "Mark Ready" by the new order's rule and marks that order.
TEST_F(OverviewTest, ATileGivenAnotherOrderIsThatOrdersTile)
{
    extraData = QJsonObject{{"pickupScreenSetting", QJsonObject{{"usePickupScreen", true}}}};
    // o1 and o3 may be marked ready while the delivery o2 may not, so a button left behind by an
    // earlier order would show.
    rows = {row("o1", "open", "pickup"), row("o2", "paid", "delivery"), row("o3", "paid", "to go")};
    openOverview();
    ASSERT_TRUE(click("status-open"));
    ASSERT_TRUE(waitForShown({"o1"}));
    ASSERT_NE(find("MarkReady-o1"), nullptr);
    ASSERT_TRUE(click("status-closed"));
    // o3 now heads the grid, in the place o1 had.
    ASSERT_TRUE(waitForShown({"o3", "o2"}));
    // Tests and taps find a tile by its object name, so a name kept from the earlier order would
    // lead to the wrong one.
    EXPECT_EQ(find("OrdersOverviewTile-o1"), nullptr);
    EXPECT_EQ(find("MarkReady-o1"), nullptr);
    EXPECT_EQ(find("MarkReady-o2"), nullptr);
    ASSERT_NE(find("PreviewOrder-o3"), nullptr);
    ASSERT_TRUE(click("MarkReady-o3"));
    EXPECT_TRUE(waitForRequest("PATCH /v2/order/pickup/ready/o3"));
    // A tap handler that still held the order the tile was first made for would send o1 here.
    EXPECT_EQ(count("PATCH /v2/order/pickup/ready/o1"), 0);
    // And back again: o1 has to get its button anew and the names of o3 have to go, so the change
    // works in both directions.
    ASSERT_TRUE(click("status-open"));
    ASSERT_TRUE(waitForShown({"o1"}));
    EXPECT_NE(find("MarkReady-o1"), nullptr);
    EXPECT_EQ(find("PreviewOrder-o3"), nullptr);
}

TEST(OverviewTile, RowsFollowTheConfiguredFormatsInTheirFixedOrder)
{
    DisplayFormatSets formats;
    // Listed out of order on purpose, and with 8 among them: the rows must come out in their own
    // order, and 8 gives no row.
    formats["to go"] = {3, 9, 2, 1, 7, 6, 4, 5, 8};
    SimpleOrder o;
    o.id = "o1";
    o.orderType = "to go";
    o.orderNumber = "42";
    o.serverName = "Ann";
    o.customerName = "Alice";
    o.customerPhone = "555";
    o.customerAddress = "1 Main St";
    o.totalAmount = 12.5;
    o.createdTimeForDisplay = *DateTime::fromParts(2026, 12, 17, 14, 5);
    QList<int> ids;
    QList<int> glyphs;
    QStringList texts;
    for (const auto& r : OrdersOverviewPageOrder::rowsFor(o, formats)) {
        ids << r.formatId;
        glyphs << r.glyph;
        texts << r.text;
    }
    EXPECT_EQ(ids, (QList<int>{1, 6, 7, 2, 4, 5, 3, 9}));
    // Glyphs stand in the same order as the ids above, so the last one belongs to format 9.
    EXPECT_EQ(glyphs, (QList<int>{0xF319, 0xF317, 0xF3DC, 0xF323, 0xF326, 0xF327, 0xF315, 0xF3AB}));
    // The time 14:05 is shown on the twelve-hour clock and the total 12.5 with two decimals.
    EXPECT_EQ(texts.mid(0, 7), (QStringList{"42", "2:05 PM", "Ann", "Alice", "555", "1 Main St", "$12.50"}));
    // Format 9 has a row of its own with a glyph but, for this order, no text.
    EXPECT_EQ(texts[7], "");
    // Only "to go" has a set, so the same order under another type finds no formats.
    o.orderType = "pickup";
    EXPECT_TRUE(OrdersOverviewPageOrder::rowsFor(o, formats).isEmpty())
        << "a type without formats shows only the strip";
}

TEST(OverviewTile, FormatsOutsideTheSixTypesEnableNothing)
{
    // Type 2 is pickup and type 5 is stay; 7 lies outside the six and must fall away.
    auto data = std::make_shared<Data>(Data::fromJson(parse(compact(QJsonObject{
        {"posDisplaySetting",
         QJsonObject{{"orderDetailDisplayFormats",
                      QJsonArray{QJsonObject{{"orderDetailDisplayFormatId", 1}, {"orderTypeId", 2}},
                                 QJsonObject{{"orderDetailDisplayFormatId", 3}, {"orderTypeId", 7}},
                                 QJsonObject{{"orderDetailDisplayFormatId", 7}, {"orderTypeId", 5}}}}}}}))));
    const DisplayFormatSets sets = OrdersOverviewPageOrder::formatSets(data.get());
    EXPECT_TRUE(OrdersOverviewPageOrder::_isFormatEnabled(sets, "pickup", 1));
    EXPECT_TRUE(OrdersOverviewPageOrder::_isFormatEnabled(sets, "stay", 7));
    // Format 3 came only with type 7 and must not end up under one of the known types.
    EXPECT_FALSE(OrdersOverviewPageOrder::_isFormatEnabled(sets, "pickup", 3));
    // "bar" has no set at all, and asking for it must answer no rather than fail.
    EXPECT_FALSE(OrdersOverviewPageOrder::_isFormatEnabled(sets, "bar", 1));
    // Only pickup and stay: the dropped entry leaves no empty set behind.
    EXPECT_EQ(sets.size(), 2);
}

struct PlatformCase {
    const char* platform;
    int glyph;
};
// The function under test is static and needs neither window nor server, so the plain parameter
// fixture will do.
class OverviewPlatformIcon : public ::testing::TestWithParam<PlatformCase> {};
TEST_P(OverviewPlatformIcon, ComparesThePlatformExactly)
{
    EXPECT_EQ(OrdersOverviewPageOrder::_getOriginPlatformIcon(QString::fromLatin1(GetParam().platform)),
              GetParam().glyph);
}
// The match is by exact text: "DOORDASH" has its own glyph, while "doordash" falls back to 0xF3F3
// just as an unknown name does. The first two platforms share one glyph.
INSTANTIATE_TEST_SUITE_P(Platforms, OverviewPlatformIcon,
                         ::testing::Values(PlatformCase{"KORVESSA", 0xF355}, PlatformCase{"QR ORDER", 0xF355},
                                           PlatformCase{"UBER_EATS", 0xF399}, PlatformCase{"UBER_POSTMATES", 0xF39D},
                                           PlatformCase{"DOORDASH", 0xF39E}, PlatformCase{"HUNGRY_PANDA", 0xF3F2},
                                           PlatformCase{"doordash", 0xF3F3}, PlatformCase{"SOMEONE", 0xF3F3}));

TEST(OverviewTile, StayReadsAsDineInOnlyWithATable)
{
    SimpleOrder o;
    o.orderType = "stay";
    // Two labels are compared instead of fixed words, with only the table name set in between, so
    // the test does not depend on the wording.
    const QString plain = OrdersOverviewPageOrder::typeLabel(o);
    o.tableName = "T1";
    EXPECT_NE(OrdersOverviewPageOrder::typeLabel(o), plain);
}

TEST_F(OverviewTest, TileKindsPicture)
{
    extraData = QJsonObject{{"pickupScreenSetting", QJsonObject{{"usePickupScreen", true}}}};
    QJsonArray formats;
    // All six types times eight formats, 48 entries, so a tile shows its full set of rows whatever
    // its type.
    for (int type = 1; type <= 6; ++type)
        for (int f : {1, 6, 7, 2, 4, 5, 3, 9})
            formats.append(QJsonObject{{"orderDetailDisplayFormatId", f}, {"orderTypeId", type}});
    display = QJsonObject{{"displayFontSize", 16}, {"orderDetailDisplayFormats", formats}};
    rows = {row("o1", "open", "pickup", {{"customerName", "Alice"}, {"customerPhone", "(555) 010-2000"}}),
            row("o2", "paid", "stay", {{"tableName", "T4"}}),
            row("o3", "void", "delivery",
                {{"customerAddress", "12 Harbor Rd"}, {"origin", "Online Order"}, {"originPlatform", "DOORDASH"}}),
            row("o4", "combined", "to go"), row("o5", "deposit", "bar")};
    answers.insert("/api/report/last-closeout-time", FakeOrderServer::Answer::text(200, "\"2026-12-17T06:00:00\""));
    openOverview();
    ASSERT_TRUE(click("status-all"));
    screenshot("counter_orders_overview_tiles");
    auto* tile = find<OrdersOverviewPageOrder>("OrdersOverviewTile-o3");
    ASSERT_NE(tile, nullptr);
    // One row for each of the eight formats set up for the type of the order.
    EXPECT_EQ(tile->rows().size(), 8);
    EXPECT_TRUE(tile->order().showCar());
}
