// The menu's add control on the fake order server: add, raise, lower and delete, the stepper's
// count across menus, the per-item debounce, the options flow for items with choices, demo mode,
// and a change that waits for the line's previous one.

#include <gtest/gtest.h>

#include "order_fixture.h"
#include "ui/general/tablet_order/pages/menu_page/menu_page_add_item_button.h"
#include "ui/general/tablet_order/pages/menu_page/tablet_order_menu_page.h"
#include "ui/general/tablet_order/pages/options_page/tablet_order_options_page.h"
#include "ui/general/tablet_order/widgets/menu/line_changes.h"
#include "ui/general/tablet_order/widgets/tablet_order_routes.h"

using namespace ordertest;

namespace {

// Most tests set the server's next answer with route, tap a control, and then wait for the request
// or for the count that the answered order gives.
class AddControl : public TableSideOrderTest {
protected:
    // The lines are those the order already has. Both ids are compared because category 1 hangs
    // under menu 1 and menu 2 alike. The result is null when the page did not open, so callers
    // assert on it.
    TabletOrderMenuPage* openNoodles(QJsonArray lines = {})
    {
        auto* page = openPage<TabletOrderMenuPage>(QStringLiteral("/menu"), QStringLiteral("selfOrder"), lines);
        if (!page) return nullptr;
        for (auto* row : page->categoryRows())
            if (row->link()->menuID == 1 && row->link()->menuCategoryID == 1) page->tapCategory(row->link());
        return page;
    }
    // Searches only the cards now shown, so an item of another category gives null.
    static MenuPageAddItemButton* controlOf(TabletOrderMenuPage* page, int itemId)
    {
        for (auto* card : page->cards())
            if (card->row()->menuItemId == itemId) return card->addControl();
        return nullptr;
    }
    // A tap on the stepper's minus (left) or plus (right) glyph.
    static void tapStepper(MenuPageAddItemButton* control, bool plus)
    {
        // Each glyph is centred one control height from the middle. For a control 300 wide and 60
        // high, minus is hit at x = 150 - 60 = 90 and plus at x = 210, both at y = 30.
        const int box = control->height();
        const QPoint at(control->width() / 2 + (plus ? 1 : -1) * box, control->height() / 2);
        QTest::mouseClick(control, Qt::LeftButton, {}, at);
    }
    // A failed assertion here leaves only this helper, not the calling test.
    static void tapAdd(MenuPageAddItemButton* control)
    {
        auto* add = control->findChild<QWidget*>(QStringLiteral("MenuPageAddItemButtonAdd"));
        ASSERT_NE(add, nullptr);
        QTest::mouseClick(add, Qt::LeftButton, {}, add->rect().center());
    }
    bool waitForCount(MenuPageAddItemButton* control, int count)
    {
        return testutil::waitUntil([&] { return control->count() == count; });
    }
};

TEST_F(AddControl, AddsRaisesLowersAndDeletesThroughTheOrderServer)
{
    auto* page = openNoodles();
    ASSERT_NE(page, nullptr);
    auto* control = controlOf(page, 101);
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->showsStepper());

    // The answer must be in place before the tap. It carries the whole order, and the count of 1
    // awaited below comes from its single line.
    route("POST /v3/details", json(order(QJsonArray{line("d-1", 101, 1)})));
    tapAdd(control);
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v3/details") == 1; }));
    const QJsonObject added = lastBody("POST /v3/details");
    EXPECT_EQ(added["itemId"].toInt(), 101);
    EXPECT_EQ(added["menuId"].toInt(), 1);
    EXPECT_FALSE(added["ignoreGroupProductSetting"].toBool());
    ASSERT_TRUE(waitForCount(control, 1));
    EXPECT_TRUE(control->showsStepper());

    // The same route is given a new answer before each step; otherwise the server would repeat the
    // previous order and the count would not move.
    route("POST /api/details/quantity", json(order(QJsonArray{line("d-1", 101, 2)})));
    tapStepper(control, true);
    ASSERT_TRUE(waitForCount(control, 2));
    EXPECT_EQ(queryValue(*lastTo("POST /api/details/quantity"), QStringLiteral("detail_id")), QStringLiteral("d-1"));
    // The quantity sent is the new total, not a difference: 1 plus one tap is sent as 2.
    EXPECT_EQ(queryValue(*lastTo("POST /api/details/quantity"), QStringLiteral("quantity")), QStringLiteral("2"));

    route("POST /api/details/quantity", json(order(QJsonArray{line("d-1", 101, 1)})));
    tapStepper(control, false);
    ASSERT_TRUE(waitForCount(control, 1));
    EXPECT_EQ(queryValue(*lastTo("POST /api/details/quantity"), QStringLiteral("quantity")), QStringLiteral("1"));

    route("DELETE /api/details", json(order(QJsonArray{})));
    // With the line at quantity 1, minus doesn't send a quantity of 0 but deletes the line by its
    // id.
    tapStepper(control, false);
    ASSERT_TRUE(waitForCount(control, 0));
    EXPECT_EQ(lastBody("DELETE /api/details")["detailIDs"].toArray(), QJsonArray{"d-1"});
    EXPECT_FALSE(control->showsStepper());
    // One request for the raise and one for the first minus; the deletion added none.
    EXPECT_EQ(requestsTo("POST /api/details/quantity"), 2);
}

TEST_F(AddControl, TheStepperCountsUnsentLinesOfEveryMenuAndDeletesTheLastAtOne)
{
    // Two unsent lines of item 101 (one from the dinner menu) and a sent one.
    auto* page =
        openNoodles(QJsonArray{line("d-1", 101, 2), line("d-2", 101, 1, "new", 2), line("d-3", 101, 4, "sent")});
    ASSERT_NE(page, nullptr);
    auto* control = controlOf(page, 101);
    ASSERT_NE(control, nullptr);
    // 2 from d-1 plus 1 from d-2, although d-2 belongs to menu 2. The 4 of d-3 are left out
    // because that line is sent.
    EXPECT_EQ(control->count(), 3);
    // The last unsent line has quantity 1: minus removes it although the count is 3.
    route("DELETE /api/details", json(order(QJsonArray{line("d-1", 101, 2), line("d-3", 101, 4, "sent")})));
    tapStepper(control, false);
    ASSERT_TRUE(waitForCount(control, 2));
    // Only d-2 goes, which leaves the 2 of d-1 as the count.
    EXPECT_EQ(lastBody("DELETE /api/details")["detailIDs"].toArray(), QJsonArray{"d-2"});
    EXPECT_EQ(requestsTo("POST /api/details/quantity"), 0);
}

TEST_F(AddControl, TapsOnTwoItemsInARowBothCount)
{
    auto* page = openNoodles();
    ASSERT_NE(page, nullptr);
    // The index relies on the row order Drinks, Noodles, Noodles, Sides, where 2 is the second
    // Noodles.
    page->tapCategory(page->categoryRows()[2]->link());  // Dinner's Noodles: item 101 of menu 2
    auto* dinner = controlOf(page, 101);
    ASSERT_NE(dinner, nullptr);
    route("POST /v3/details", json(order(QJsonArray{line("d-1", 101, 1, "new", 2)})));
    tapAdd(dinner);
    tapAdd(dinner);
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v3/details") == 1; }));
    // Lets a late second request show itself; checking straight after the first one would pass too
    // early.
    testutil::waitUntilIdle(1000);
    // Two taps on one item within the pause add it once.
    EXPECT_EQ(requestsTo("POST /v3/details"), 1);
    EXPECT_EQ(lastBody("POST /v3/details")["menuId"].toInt(), 2);
}

// The pause is kept per item, so a tap on item 104 right after one on 101 must send its own
// request.
TEST_F(AddControl, ASecondItemTappedWithinThePauseIsNotLost)
{
    auto* page = openNoodles();
    ASSERT_NE(page, nullptr);
    route("POST /v3/details", json(order(QJsonArray{line("d-1", 101, 1)})));
    auto* beef = controlOf(page, 101);
    ASSERT_NE(beef, nullptr);
    tapAdd(beef);
    // Tea is on another category page; its control is made by hand over the same page.
    const auto view = page->view();
    MenuMenuItemPtr tea;
    // allItems covers every category, so the row is found although no card for it is on the page.
    for (const auto& row : view.allItems())
        if (row->menuItemId == 104) tea = row;
    ASSERT_TRUE(tea);
    // The page is the parent and so deletes the control. The empty groups and prices matter: with
    // its real ones item 104 needs options, as the pricesAndGroup case below shows, and a tap
    // would not post directly.
    auto* other = new MenuPageAddItemButton(window->context(), tea, {}, {}, true, page);
    // No layout places this control, so it needs a size by hand before its add button can be hit.
    other->setGeometry(0, 0, 600, 120);
    other->show();
    tapAdd(other);
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v3/details") == 2; }));
}

TEST_F(AddControl, AnItemWithChoicesOpensTheOptionsFlow)
{
    auto* page = openNoodles();
    ASSERT_NE(page, nullptr);
    auto* control = controlOf(page, 106);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->needsOptions());
    tapAdd(control);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/options")));
    // This local hides the fixture's route() for the rest of the test, so no answer can be set by
    // that name below.
    const auto route = window->router().current();
    const auto* args = route->argsAs<TabletOrderOptionsRouteArgs>();
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->item.id, 106);
    EXPECT_EQ(args->menuId, 1);
    ASSERT_TRUE(args->variantGroup);
    EXPECT_EQ(args->variantGroup->id, 8);  // the group of the first active price's variant
    ASSERT_TRUE(args->priceList);
    EXPECT_EQ(args->priceList->size(), 2);
    EXPECT_FALSE(args->isEdit);
    // Opening the options sends nothing: the item is not on the order yet.
    EXPECT_EQ(requestsTo("POST /v3/details"), 0);
    // The loading overlay must not stay over the options page.
    EXPECT_NE(window->overlays().look(), OverlayHost::Look::Loading);
}

// The name becomes the last part of the test's name, so googletest needs it unique and made of
// letters, digits or underscores.
struct NeedCase {
    const char* name;
    int itemId;
    bool needs;
};

class AddControlNeeds : public AddControl, public ::testing::WithParamInterface<NeedCase> {};

TEST_P(AddControlNeeds, FollowThePricesGroupsAndSections)
{
    const NeedCase& c = GetParam();
    auto* page = openPage<TabletOrderMenuPage>(QStringLiteral("/menu"));
    ASSERT_NE(page, nullptr);
    MenuMenuItemPtr row;
    // The loop doesn't stop at a match, so if several rows have the item the last one is used.
    for (const auto& r : page->view().allItems())
        if (r->menuItemId == c.itemId) row = r;
    ASSERT_TRUE(row);
    const auto data = window->container().read(storeSnapshotProvider)->data();
    // Built straight from the store snapshot without a card, so items of categories that are not
    // shown can be checked too.
    MenuPageAddItemButton control(window->context(), row, TabletMenuView::variantGroupsOf(*data, *row->menuItem),
                                  TabletMenuView::activePrices(*row), true);
    EXPECT_EQ(control.needsOptions(), c.needs);
}

// Several prices alone do not call for options: 105 has them without a group and is added
// directly, while 104 has prices and a group and needs the flow. A modifier group or a combo is
// enough by itself.
INSTANTIATE_TEST_SUITE_P(Items, AddControlNeeds,
                         ::testing::Values(NeedCase{"plain", 101, false}, NeedCase{"modifierGroup", 102, true},
                                           NeedCase{"pricesAndGroup", 104, true},
                                           NeedCase{"pricesWithoutGroup", 105, false}, NeedCase{"combo", 106, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AddControl, DemoModeChangesTheLocalOrderOnly)
{
    auto* page = openNoodles();
    ASSERT_NE(page, nullptr);
    // Turned on only after the page has opened, so opening goes the usual way and just the changes
    // below run in demo mode.
    LocalStorage::setIsDemoMode(true);
    auto* options = controlOf(page, 106);
    ASSERT_NE(options, nullptr);
    options->addItem();  // even an item with choices is added as it is
    EXPECT_EQ(options->count(), 1);
    EXPECT_EQ(window->router().current()->path, QStringLiteral("/menu"));
    // Raises the line that addItem has just made, so the count goes from 1 to 2 on one line.
    options->onAdd(options->unsentLines().last());
    EXPECT_EQ(options->count(), 2);
    LocalStorage::setIsDemoMode(false);
    EXPECT_EQ(requestsTo("POST /v3/details"), 0);
    EXPECT_EQ(requestsTo("POST /api/details/quantity"), 0);
}

TEST_F(AddControl, AChangeWaitsForTheLinesPreviousRequest)
{
    auto* page = openNoodles(QJsonArray{line("d-1", 101, 1)});
    ASSERT_NE(page, nullptr);
    auto* control = controlOf(page, 101);
    ASSERT_NE(control, nullptr);
    // The delayed answer keeps the first request out while the second tap arrives.
    route("POST /api/details/quantity", json(order(QJsonArray{line("d-1", 101, 2)})).after(300));
    tapStepper(control, true);
    tapStepper(control, true);
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /api/details/quantity") == 1; }));
    // The second "+" is held while the first is out.
    EXPECT_TRUE(linechanges::busy(QStringLiteral("d-1")));
    EXPECT_EQ(requestsTo("POST /api/details/quantity"), 1);
    // Changed only once the first request has arrived, so that one is answered with 2 and the held
    // one with 3.
    route("POST /api/details/quantity", json(order(QJsonArray{line("d-1", 101, 3)})));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /api/details/quantity") == 2; }));
    // Worked out from the order the first answer left: 2 + 1.
    EXPECT_EQ(queryValue(*lastTo("POST /api/details/quantity"), QStringLiteral("quantity")), QStringLiteral("3"));
    ASSERT_TRUE(waitForCount(control, 3));
    // The mark has to be cleared after the last answer. It is not part of the control, and other
    // tests use the id d-1 as well.
    EXPECT_TRUE(testutil::waitUntil([] { return !linechanges::busy(QStringLiteral("d-1")); }));
}

}  // namespace
