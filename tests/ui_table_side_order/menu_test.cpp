// The table-side menu page on the fake order server: which menus, categories and items it shows,
// the price strips, the grid and the detail pager, the modes, and the order refresh on events.

#include <gtest/gtest.h>

#include <QAbstractAnimation>
#include <QScopeGuard>

#include "order_fixture.h"
#include "support/manual_event_clock.h"
#include "ui/general/tablet_order/pages/menu_page/menu_page_add_item_button.h"
#include "ui/general/tablet_order/pages/menu_page/tablet_order_menu_page.h"
#include "ui/kit/ui_clock.h"

using namespace ordertest;

namespace {

// The helpers read the page's rows and cards as plain ids and names, so a test can compare content
// and order in one step. Those that search return null when nothing matches.
class MenuPage : public TableSideOrderTest {
protected:
    TabletOrderMenuPage* openMenu(const QString& mode = QStringLiteral("selfOrder"))
    {
        return openPage<TabletOrderMenuPage>(QStringLiteral("/menu"), mode);
    }
    // A row without an item id is listed as 0, so the list keeps one entry per row.
    static QList<int> itemIds(const QList<MenuMenuItemPtr>& rows)
    {
        QList<int> ids;
        for (const auto& r : rows) ids << r->menuItemId.value_or(0);
        return ids;
    }
    // The rows of all shown menus in one list, without their titles, so a category used by two
    // menus appears twice.
    static QStringList rowNames(TabletOrderMenuPage* page)
    {
        QStringList out;
        for (auto* row : page->categoryRows()) out << row->name();
        return out;
    }
    static MenuPageMenuItemCard* cardOf(TabletOrderMenuPage* page, int itemId)
    {
        for (auto* card : page->cards())
            if (card->row()->menuItemId == itemId) return card;
        return nullptr;
    }
    // The menu id is needed as well as the category id: category 1 is linked by both Lunch and
    // Dinner, with different items.
    static MenuMenuCategoryPtr linkOf(TabletOrderMenuPage* page, int menuId, int categoryId)
    {
        for (auto* row : page->categoryRows())
            if (row->link()->menuID == menuId && row->link()->menuCategoryID == categoryId) return row->link();
        return nullptr;
    }
};

TEST_F(MenuPage, ShowsTheSelfOrderMenusOnNowWithTheirListedCategories)
{
    auto* page = openMenu();
    ASSERT_NE(page, nullptr);
    // "Breakfast" uses a schedule that is off now; "Staff meal" is not for self order.
    EXPECT_EQ(page->menuTitles(), (QStringList{QStringLiteral("LUNCH"), QStringLiteral("DINNER")}));
    // Lunch by orderIndex: Drinks, Noodles; the inactive category and the unknown one are not listed.
    EXPECT_EQ(rowNames(page), (QStringList{QStringLiteral("Drinks"), QStringLiteral("Noodles"),
                                           QStringLiteral("Noodles"), QStringLiteral("Sides")}));
    // The first link of the first menu is chosen and its items shown.
    EXPECT_EQ(page->selectedCategory(), 2);
    EXPECT_EQ(itemIds(page->categoryItems()), (QList<int>{104, 105}));
    EXPECT_TRUE(page->categoryRows().first()->isChosen());
    EXPECT_FALSE(page->showsDetail());
    screenshot(QStringLiteral("table_side_menu_grid"));
}

TEST_F(MenuPage, EveryCardsAddButtonFitsInsideItsCard)
{
    auto* page = openMenu();
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->cards().isEmpty());
    for (auto* card : page->cards()) {
        auto* add = card->findChild<QWidget*>(QStringLiteral("MenuPageAddItemButtonAdd"));
        ASSERT_NE(add, nullptr);
        // The button may sit in nested widgets, so its corner is mapped to the card's coordinates
        // before the two rectangles are compared.
        const QRect inCard(add->mapTo(card, QPoint(0, 0)), add->size());
        EXPECT_TRUE(card->rect().contains(inCard)) << card->objectName().toStdString() << ": cut off by its card";
    }
}

TEST_F(MenuPage, ACategoryShowsItsOwnMenusItemsWithoutSoldOutOrHiddenOnes)
{
    auto* page = openMenu();
    ASSERT_NE(page, nullptr);
    page->tapCategory(linkOf(page, 1, 1));
    // By orderIndex; Soup is sold out and "Hidden" is not for self order.
    EXPECT_EQ(itemIds(page->categoryItems()), (QList<int>{102, 101, 106}));
    page->tapCategory(linkOf(page, 2, 1));
    // The same category under menu 2 holds just item 101, at that menu's own price.
    EXPECT_EQ(itemIds(page->categoryItems()), (QList<int>{101}));
    EXPECT_EQ(page->cards().size(), 1);
    EXPECT_EQ(page->cards().first()->priceTexts(), QStringList{QStringLiteral("$14.00")});
    // Sold-out items stay among all items.
    EXPECT_TRUE(itemIds(page->view().allItems()).contains(103));
    // Unlike a sold-out item, one that is not for self order is missing from all items too.
    EXPECT_FALSE(itemIds(page->view().allItems()).contains(107));
}

TEST_F(MenuPage, ASingleMenuHasNoTitle)
{
    // Qt's JSON values are copies, so the array is taken out, changed and put back; changing it
    // alone would leave config as it was.
    QJsonArray menus = config["menus"].toArray();
    menus.removeAt(1);
    config["menus"] = menus;
    applyConfig();
    auto* page = openMenu();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->menuTitles().isEmpty());
    // Of the usual four rows only Lunch's Drinks and Noodles are left.
    EXPECT_EQ(rowNames(page).size(), 2);
}

TEST_F(MenuPage, AnUnlistedFirstCategoryIsSelectedButShowsNothing)
{
    QJsonArray menus = config["menus"].toArray();
    QJsonObject lunch = menus[0].toObject();
    QJsonArray links = lunch["menuCategories"].toArray();
    QJsonObject closed = links[2].toObject();
    // An orderIndex of 0 moves this link to the front of Lunch, although its category gets no row.
    closed["orderIndex"] = 0;
    // Each level is a copy, so the change is written back from the inside out: link, links, menu,
    // menus, config. Leaving out one step would lose it.
    links[2] = closed;
    lunch["menuCategories"] = links;
    menus[0] = lunch;
    config["menus"] = menus;
    applyConfig();
    auto* page = openMenu();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->selectedCategory(), 3);
    EXPECT_TRUE(page->categoryItems().isEmpty());
    // The selected category 3 has no row, so no other row may be marked in its place.
    for (auto* row : page->categoryRows()) EXPECT_FALSE(row->isChosen());
}

TEST_F(MenuPage, PriceStripsShowUpToThreeActivePricesElseTheDefault)
{
    auto* page = openMenu();
    ASSERT_NE(page, nullptr);
    // Item 104 has exactly three active prices, the most a card lists; with four, item 105 falls
    // back to a single text.
    EXPECT_EQ(cardOf(page, 104)->priceTexts(), (QStringList{"$3.00", "$3.50", "$4.00"}));
    // Four active prices: the card shows the default, the detail all four (never the inactive one).
    EXPECT_EQ(cardOf(page, 105)->priceTexts(), QStringList{"$4.00"});
    // The index counts within the chosen category: Drinks holds 104 and 105, so 1 opens 105.
    page->openDetail(1);
    ASSERT_TRUE(page->showsDetail());
    ASSERT_NE(page->detail(), nullptr);
    EXPECT_EQ(page->detail()->priceTexts(), (QStringList{"$4.00", "$4.50", "$5.00", "$5.50"}));
}

TEST_F(MenuPage, ThePictureOpensTheDetailPagerAndACategoryTapTurnsBackToTheGrid)
{
    auto* page = openMenu();
    ASSERT_NE(page, nullptr);
    page->tapCategory(linkOf(page, 1, 1));
    auto* card = cardOf(page, 101);
    ASSERT_NE(card, nullptr);
    // The click is aimed at the picture because the card also holds the add button, which does
    // something else.
    QTest::mouseClick(card, Qt::LeftButton, {}, card->pictureRect().center());
    ASSERT_TRUE(page->showsDetail());
    // The items are 102, 101 and 106 in that order, so item 101 has index 1.
    EXPECT_EQ(page->detailIndex(), 1);
    EXPECT_TRUE(waitFor(QStringLiteral("MenuPageDetailPrevious")));
    screenshot(QStringLiteral("table_side_menu_detail"));
    ASSERT_TRUE(click(QStringLiteral("MenuPageDetailPrevious")));
    EXPECT_EQ(page->detailIndex(), 0);
    // At index 0 nothing comes before, so the button still exists but is hidden.
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("MenuPageDetailPrevious"))->isVisible());
    // Choosing a category while the detail is open must both close it and change the items.
    page->tapCategory(linkOf(page, 1, 2));
    EXPECT_FALSE(page->showsDetail());
    EXPECT_EQ(itemIds(page->categoryItems()), (QList<int>{104, 105}));
}

// The item area turns in 500 ms (grid to detail, detail to detail, back to the grid); a category
// tap scrolls the grid to its top in 1 s, 100 ms after the tap on the screens' clock.
TEST_F(MenuPage, TurnsAndScrollsWithTheirAnimations)
{
    // Installed before the page opens, so that the page's delay is measured on it.
    auto clock = std::make_shared<ManualEventClock>();
    setUiClock(clock);
    // A failed assertion returns early, and the guard makes sure the clock is taken out then as
    // well.
    auto cleanup = qScopeGuard([] { setUiClock(nullptr); });
    auto* page = openMenu();
    ASSERT_NE(page, nullptr);
    // The animations run in real time, not on the manual clock, so their end is awaited for up to
    // five seconds. A null animation counts as not settled.
    auto settled = [&](QAbstractAnimation* a) {
        return testutil::waitUntil([a] { return a && a->state() == QAbstractAnimation::Stopped; }, 5000);
    };

    page->tapCategory(linkOf(page, 1, 1));
    ASSERT_NE(page->scrollAnimation(), nullptr);
    EXPECT_EQ(page->scrollAnimation()->state(), QAbstractAnimation::Stopped);
    // Checks the delay on both sides: with 100 ms, nothing has started at 99 and the scroll runs
    // at 100.
    clock->advance(TabletOrderMenuPage::kScrollDelayMs - 1);
    EXPECT_EQ(page->scrollAnimation()->state(), QAbstractAnimation::Stopped);
    clock->advance(1);
    EXPECT_EQ(page->scrollAnimation()->state(), QAbstractAnimation::Running);
    EXPECT_EQ(page->scrollAnimation()->duration(), TabletOrderMenuPage::kScrollMs);
    ASSERT_TRUE(settled(page->scrollAnimation()));

    auto* card = cardOf(page, 101);
    ASSERT_NE(card, nullptr);
    QTest::mouseClick(card, Qt::LeftButton, {}, card->pictureRect().center());
    // The same animation object serves every turn, so this pointer is used again for the later
    // ones.
    auto* turn = page->turnAnimation();
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->state(), QAbstractAnimation::Running);
    EXPECT_EQ(turn->duration(), TabletOrderMenuPage::kTurnMs);
    auto* pager = page->findChild<QWidget*>(QStringLiteral("MenuPageMenuItemPageViews"));
    ASSERT_NE(pager, nullptr);
    // Read right after the click, while the turn has hardly begun; once it has settled the pager
    // must be at 0.
    EXPECT_GT(pager->x(), 0);  // still coming in from the right
    ASSERT_TRUE(settled(turn));
    EXPECT_EQ(pager->x(), 0);
    screenshot(QStringLiteral("table_side_menu_detail_turned"));

    // The previous item comes in from the left, to the place the detail had.
    const int place = page->detail()->x();
    ASSERT_TRUE(click(QStringLiteral("MenuPageDetailPrevious")));
    EXPECT_EQ(turn->state(), QAbstractAnimation::Running);
    // Only the detail moves between items, so its own position is compared with where it stood
    // before.
    EXPECT_LT(page->detail()->x(), place);
    ASSERT_TRUE(settled(turn));
    EXPECT_EQ(page->detail()->x(), place);

    ASSERT_TRUE(click(QStringLiteral("MenuPageDetailClose")));
    // The page counts as back on the grid at once, while the turn is still running.
    EXPECT_FALSE(page->showsDetail());
    EXPECT_EQ(turn->state(), QAbstractAnimation::Running);
    ASSERT_TRUE(settled(turn));
}

// The expected controls for one mode. The mode's text also names the test, so it must be unique
// and free of spaces and dashes.
struct ModeCase {
    const char* mode;
    bool addControls;
    bool cart;
    bool order;
    bool callService;
};

class MenuModes : public MenuPage, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(MenuModes, DecideTheAddControlsAndTheHeaderButtons)
{
    const ModeCase& c = GetParam();
    auto* page = openMenu(QLatin1String(c.mode));
    ASSERT_NE(page, nullptr);
    // Without this an empty page would pass, since the loop below would check nothing.
    ASSERT_FALSE(page->cards().isEmpty());
    // In a mode without ordering the control is not made at all, so the pointer is null rather
    // than the widget hidden.
    for (auto* card : page->cards()) EXPECT_EQ(card->addControl() != nullptr, c.addControls);
    EXPECT_EQ(page->hasHeaderButton(QStringLiteral("HeaderShoppingCartButton")), c.cart);
    EXPECT_EQ(page->hasHeaderButton(QStringLiteral("HeaderOrderButton")), c.order);
    EXPECT_EQ(page->hasHeaderButton(QStringLiteral("HeaderCallServiceButton")), c.callService);
    EXPECT_TRUE(page->hasHeaderButton(QStringLiteral("HeaderHomeButton")));
}

// The cart goes with the add controls, the order button needs staffOrder or useTableSide, and
// calling for service needs useTableSide.
INSTANTIATE_TEST_SUITE_P(Modes, MenuModes,
                         ::testing::Values(ModeCase{"selfOrder", true, true, false, false},
                                           ModeCase{"staffOrder", true, true, true, false},
                                           ModeCase{"useTableSide", true, true, true, true},
                                           ModeCase{"digitalMenu", false, false, false, false}),
                         [](const auto& info) { return std::string(info.param.mode); });

// One event status met in one mode, with or without demo mode, and whether it should fetch the
// order again.
struct EventCase {
    const char* name;
    const char* mode;
    const char* status;
    bool demo;
    bool reloads;
};

class MenuOrderEvents : public MenuPage, public ::testing::WithParamInterface<EventCase> {};

TEST_P(MenuOrderEvents, ReloadTheOrderOnlyWhenItIsOpenInATableMode)
{
    const EventCase& c = GetParam();
    auto* page = openMenu(QLatin1String(c.mode));
    ASSERT_NE(page, nullptr);
    // Served after the page has opened, so the line d-9 can reach the tablet only through a
    // reload.
    serveOrder(order(QJsonArray{line("d-9", 101, 2)}));
    // Opening the page may itself have fetched the order, so the checks compare with this number
    // rather than with 0.
    const int before = requestsTo("GET /api/order/lock/o-1");
    LocalStorage::setIsDemoMode(c.demo);
    // Called directly with a status instead of sending an event, so only the decision to reload is
    // tested. No assertion stands between the two demo settings, so the flag is always put back.
    page->_reloadOrder(QLatin1String(c.status));
    LocalStorage::setIsDemoMode(false);
    if (c.reloads) {
        EXPECT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /api/order/lock/o-1") == before + 1; }));
        // A request alone is not enough: the answer must also reach the order service, seen by its
        // one line.
        EXPECT_TRUE(testutil::waitUntil(
            [&] { return window->container().read(orderServiceProvider).detailList().size() == 1; }));
    } else {
        // A request that should not come can't be waited for, so the test lets the program go idle
        // and then looks for an unchanged number.
        testutil::waitUntilIdle(2000);
        EXPECT_EQ(requestsTo("GET /api/order/lock/o-1"), before);
    }
}

// Each case that must not reload differs from staffOpen or tableOpen in one point: the status, the
// mode or demo mode. So each condition is shown to block the reload by itself.
INSTANTIATE_TEST_SUITE_P(Events, MenuOrderEvents,
                         ::testing::Values(EventCase{"staffOpen", "staffOrder", "open", false, true},
                                           EventCase{"tableOpen", "useTableSide", "open", false, true},
                                           EventCase{"tablePaid", "useTableSide", "paid", false, false},
                                           EventCase{"selfOrder", "selfOrder", "open", false, false},
                                           EventCase{"digitalMenu", "digitalMenu", "open", false, false},
                                           EventCase{"demo", "staffOrder", "open", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
