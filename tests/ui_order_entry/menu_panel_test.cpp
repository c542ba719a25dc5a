/*
 * Drives the menu panel in a hosted window and reads back what a user would see: visible tabs,
 * item buttons, and the chosen menu and category. A panel test first edits the store's JSON
 * through applyConfig, then opens the host, then taps or searches, so the panel is built from the
 * edited data. Two plain tests need no host and check price text and tile layout directly. The
 * clock and the kit's sizes are shared by the whole process, so the code that changes them also
 * puts them back.
 */
#include <gtest/gtest.h>

#include "menu_panel_fixture.h"
#include "models/general/menu/menu.h"
#include "models/temporary/menu_menu_item_price.h"
#include "services/theme/responsive_utils.h"
#include "ui/general/landscape_pos/widgets/tiles/menu_tile.h"
#include "ui/kit/scale.h"
#include "utils/date_time.h"
#include "utils/screen_scaling.h"

using namespace menutest;

namespace {

// Reads the panel through widget object names and item ids, so the expected values in the tests
// are the ids of the store data.
class MenuPanelViewTest : public MenuPanelTest {
protected:
    void TearDown() override
    {
        // A test's FixedClock is a local of the test body and is already destroyed here. The
        // global pointer is cleared before the base teardown so that nothing in it can read the
        // time through a dead object.
        Clock::setCurrent(nullptr);
        MenuPanelTest::TearDown();
    }
    // Collects ids by cutting the prefix off the object names: with "MenuTab_", a tile named
    // "MenuTab_2" gives "2". Hidden tiles are skipped, and the order is that of the widget tree.
    QStringList tabs(const QString& prefix) const
    {
        QStringList out;
        for (auto* t : menu()->findChildren<MenuTile*>())
            if (t->objectName().startsWith(prefix) && t->isVisibleTo(window.get()))
                out << t->objectName().mid(prefix.size());
        return out;
    }
    // Keeps the panel's own button order, so comparing the list checks the sorting as well as the
    // content.
    QList<int> items() const
    {
        QList<int> out;
        for (auto* b : menu()->itemButtons()) out << b->menuItemId();
        return out;
    }
    void search(const QString& text)
    {
        // Sets the query at its provider instead of typing into a field, then settles so that the
        // panel has reacted before the caller reads it.
        window->container().set(menuSearchQueryProvider, text);
        settle();
    }
};

TEST_F(MenuPanelViewTest, MenusShowByVisibilityAndSchedule)
{
    // Tuesday 15 December 2026, 10:00.
    FixedClock clock(DateTime::fromQDateTime(QDateTime(QDate(2026, 12, 15), QTime(10, 0))));
    Clock::setCurrent(&clock);
    // `menus` holds the expected tabs, not the visible menus. An empty list stands for one visible
    // menu, since a single menu gets no tabs.
    struct Case {
        const char* name;
        std::function<void(QJsonObject&)> lunch;
        QStringList menus;
    };
    // Builds an edit that gives the second menu one day with one period. The inner lambda captures
    // by value because it is called after this one has returned.
    const auto schedule = [](const char* day, const char* from, const char* to) {
        return [=](QJsonObject& m) {
            m["isUsingSchedule"] = true;
            m["schedules"] =
                QJsonArray{QJsonObject{{"menuId", 2},
                                       {"dayOfWeek", day},
                                       {"timePeriods", QJsonArray{QJsonObject{{"startTime", from}, {"endTime", to}}}}}};
        };
    };
    // The clock stands at Tuesday 10:00. The period 09:00 to 11:00 contains it, 11:00 to 15:00
    // starts an hour too late, and the Friday period fails on the day although its hours would
    // fit.
    const QList<Case> cases{
        {"both visible", [](QJsonObject&) {}, {"1", "2"}},
        {"not shown locally", [](QJsonObject& m) { m["localVisible"] = false; }, {}},
        {"inactive", [](QJsonObject& m) { m["active"] = false; }, {}},
        {"schedule now", schedule("tuesday", "09:00", "11:00"), {"1", "2"}},
        {"schedule later today", schedule("tuesday", "11:00", "15:00"), {}},
        {"schedule another day", schedule("friday", "00:00", "23:59"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        applyConfig([&](QJsonObject& data) {
            QJsonArray menus = data["menus"].toArray();
            // toArray and toObject return copies, so the changed menu is written back into the
            // array and the array into the data. Without both steps the edit would be lost.
            QJsonObject lunch = menus[1].toObject();
            c.lunch(lunch);
            menus[1] = lunch;
            data["menus"] = menus;
        });
        openHost();
        // One visible menu: no menu tabs at all.
        EXPECT_EQ(tabs(QStringLiteral("MenuTab_")), c.menus);
        // Without tabs the untouched first menu is still visible, so the count is 1 and not 0.
        EXPECT_EQ(menu()->visibleMenus().size(), c.menus.isEmpty() ? 1 : 2);
        // Drops this case's host, so the next config is applied with no old panel open.
        window.reset();
    }
}

TEST_F(MenuPanelViewTest, ChoosingAMenuShowsItsCategoriesAndTheFirstCategorysItems)
{
    applyConfig();
    openHost();
    EXPECT_EQ(tabs(QStringLiteral("CategoryTab_")).size(), 8);
    EXPECT_EQ(items(), (QList<int>{1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008}));
    ASSERT_TRUE(tap(QStringLiteral("CategoryTab_7")));
    // The tab name carries the category id, while the index is a position counted from zero:
    // category 7 is the seventh tab, so 6.
    EXPECT_EQ(menu()->selectedCategoryIndex(), 6);
    EXPECT_EQ(items(), (QList<int>{1046, 1047, 1048, 1049, 1050}));
    ASSERT_TRUE(tap(QStringLiteral("MenuTab_2")));
    EXPECT_EQ(tabs(QStringLiteral("CategoryTab_")), (QStringList{"1", "2", "3", "4", "8"}));
    // The second menu has five categories, so the old position 6 does not exist in it and the
    // choice has to go back to the start.
    EXPECT_EQ(menu()->selectedCategoryIndex(), 0);
    EXPECT_EQ(items().first(), 1001);
}

TEST_F(MenuPanelViewTest, ACategoryOfInactiveItemsKeepsItsTabWithAnEmptyGrid)
{
    applyConfig([](QJsonObject& data) {
        // These five ids are all the items of category 7, so the category is left without a single
        // active item.
        for (int id = 1046; id <= 1050; ++id) editItem(data, id, [](QJsonObject& i) { i["active"] = false; });
    });
    openHost();
    EXPECT_TRUE(tabs(QStringLiteral("CategoryTab_")).contains(QStringLiteral("7")));
    ASSERT_TRUE(tap(QStringLiteral("CategoryTab_7")));
    EXPECT_TRUE(items().isEmpty());
}

TEST_F(MenuPanelViewTest, SearchMovesToTheFirstMatchingCategoryWithoutClearingTheSelection)
{
    LocalStorage::setIsDemoMode(true);
    applyConfig();
    openHost();
    ASSERT_TRUE(testutil::runTask(order()->createDemoOrder()));
    ASSERT_TRUE(tap(QStringLiteral("ItemButton_1001")));
    // The selection fills some time after the tap. The one entry is the baseline for the check
    // after the search.
    ASSERT_TRUE(testutil::waitUntil([&] { return selection()->state().size() == 1; }));

    search(QStringLiteral("  WONTON "));
    // The query has spaces around it and is in capitals, yet it finds item 1010, so matching trims
    // and ignores case. The hit is in category 2, at position 1.
    EXPECT_EQ(menu()->selectedCategoryIndex(), 1);
    EXPECT_EQ(tabs(QStringLiteral("CategoryTab_")), QStringList{"2"});
    EXPECT_EQ(items(), QList<int>{1010});
    // A search that moves to another category keeps the selection, whereas a tap on a category tab
    // clears it.
    EXPECT_EQ(selection()->state().size(), 1);
    // Names in the second language match too.
    search(QStringLiteral("春卷"));
    EXPECT_EQ(menu()->selectedCategoryIndex(), 0);
    EXPECT_EQ(items(), QList<int>{1001});
    // No match: the category stays and nothing is offered.
    search(QStringLiteral("zzz"));
    EXPECT_EQ(menu()->selectedCategoryIndex(), 0);
    EXPECT_TRUE(tabs(QStringLiteral("CategoryTab_")).isEmpty());
    EXPECT_TRUE(items().isEmpty());
    // Cleared: that category stays chosen with all its items.
    search(QStringLiteral("soup"));
    // "soup" first moves the choice to position 1. Emptying the query then brings back all six
    // items there instead of returning to position 0.
    search(QString());
    EXPECT_EQ(menu()->selectedCategoryIndex(), 1);
    EXPECT_EQ(items().size(), 6);
}

TEST_F(MenuPanelViewTest, ChoosingACategoryClearsTheSelectionAndClosesTheStrip)
{
    LocalStorage::setIsDemoMode(true);
    applyConfig();
    openHost();
    ASSERT_TRUE(testutil::runTask(order()->createDemoOrder()));
    ASSERT_TRUE(tapItem(3, 1017));
    // The strip has to be seen open first, otherwise the last check would pass even if the tap on
    // the tab closed nothing.
    ASSERT_TRUE(testutil::waitUntil([&] { return right()->miniModifierView()->isVisibleTo(window.get()); }));
    ASSERT_TRUE(tap(QStringLiteral("CategoryTab_4")));
    EXPECT_TRUE(selection()->state().isEmpty());
    EXPECT_FALSE(right()->miniModifierView()->isVisibleTo(window.get()));
}

TEST_F(MenuPanelViewTest, AMenuItemEventResetsThePanelOnlyForAKnownItem)
{
    applyConfig();
    openHost();
    // Menu 2 and category 8 are chosen so that a reset can be noticed, because a reset ends at
    // menu 1 and position 0.
    ASSERT_TRUE(tap(QStringLiteral("MenuTab_2")));
    ASSERT_TRUE(tap(QStringLiteral("CategoryTab_8")));
    auto unknown = std::make_shared<MenuItem>();
    unknown->id = 99999;
    ASSERT_TRUE(testutil::runTask(menu()->refreshMenu(unknown)));
    EXPECT_EQ(menu()->selectedMenu()->id, 2);

    // The event carries a changed copy, so the item in the shared snapshot stays as it was.
    auto known = std::make_shared<MenuItem>(*currentStoreSnapshot()->menuItemMap().value(1051));
    known->isSoldOut = true;
    ASSERT_TRUE(testutil::runTask(menu()->refreshMenu(known)));
    EXPECT_EQ(menu()->selectedMenu()->id, 1);
    EXPECT_EQ(menu()->selectedCategoryIndex(), 0);
}

// An unset flag is passed as nullopt, which lets a test show that one set flag is enough when the
// other is missing.
std::shared_ptr<MenuMenuItemPrice> price(double amount, std::optional<bool> activated, std::optional<bool> enabled)
{
    auto p = std::make_shared<MenuMenuItemPrice>();
    p->price = amount;
    p->isActived = activated;
    p->enabled = enabled;
    return p;
}

TEST(ItemButtonPriceText, CountsActivatedOrEnabledPricesInAscendingOrder)
{
    EXPECT_EQ(ItemButton::getPriceString({}, 6.95), QStringLiteral("$6.95"));
    EXPECT_EQ(ItemButton::getPriceString({price(4, true, false)}, 6.95), QStringLiteral("$4.00"));
    // A price row exists but neither flag is set, so the text is empty. The fallback of 6.95 is
    // used when there are no rows at all.
    EXPECT_EQ(ItemButton::getPriceString({price(4, false, false)}, 6.95), QString());
    EXPECT_EQ(ItemButton::getPriceString({price(3, std::nullopt, true), price(5, true, std::nullopt)}, 0),
              QStringLiteral("$3.00|$5.00"));
}

TEST_F(MenuPanelViewTest, ItemButtonsShowTheirBadgesSoldOutLayerAndSortedPrices)
{
    applyConfig([](QJsonObject& data) {
        editItem(data, 1001, [](QJsonObject& i) { i["useScale"] = true; });
        editItem(data, 1002, [](QJsonObject& i) { i["isSoldOut"] = true; });
        editItem(data, 1060, [](QJsonObject& i) { i["type"] = 2; });
    });
    openHost();
    auto* scale = menu()->findChild<ItemButton*>(QStringLiteral("ItemButton_1001"));
    auto* soldOut = menu()->findChild<ItemButton*>(QStringLiteral("ItemButton_1002"));
    // Both pointers are checked before use, and ASSERT ends the test here if a button is missing.
    ASSERT_TRUE(scale && soldOut);
    EXPECT_EQ(scale->badge(), QString(QChar(0xF36C)));
    // Being sold out adds no badge, and the price stays on the button.
    EXPECT_EQ(soldOut->badge(), QString());
    EXPECT_EQ(soldOut->priceText(), QStringLiteral("$8.95"));
    ASSERT_TRUE(tap(QStringLiteral("CategoryTab_5")));
    auto* combo = menu()->findChild<ItemButton*>(QStringLiteral("ItemButton_1059"));
    auto* typed = menu()->findChild<ItemButton*>(QStringLiteral("ItemButton_1060"));
    ASSERT_TRUE(combo && typed);
    // Item 1059 is left unedited and has no badge, while 1060, whose type was set to 2, shows "C".
    EXPECT_EQ(combo->badge(), QString());
    EXPECT_EQ(typed->badge(), QStringLiteral("C"));

    // The variant prices of a button, cheapest first.
    ItemButton button(1009, {price(7.5, true, true), price(5.5, true, true)}, 0, false, {}, {}, nullptr);
    // The rows went in as 7.50 and 5.50, so this order proves the sorting.
    EXPECT_EQ(button.priceText(), QStringLiteral("$5.50|$7.50"));
}

// On a 1024 by 768 counter the category tiles are as wide as the order-entry widths give, in the
// screen's own pixels, and a name breaks between its words, never inside one.
TEST(MenuTileOnASmallTerminal, TakesTheScreensWidthAndBreaksBetweenWords)
{
    // Kept for the restore at the end. The checks below are EXPECTs, which do not leave the test
    // on failure, so the restoring lines still run.
    const QSizeF design = kit::designSize();
    const QSizeF screen = kit::screenSize();
    kit::setDesignSize(ScreenScaling::kCounterPosDesignSize);
    kit::setScreenSize(QSizeF(1024, 768));
    // Reset after the sizes change, so that nothing kept for the previous sizes is used for this
    // screen.
    ResponsiveUtils::resetForTesting();
    MenuTile::Look look;
    look.pixelWidth = qRound(ResponsiveUtils::getMenuWidthByScreenSize(QSizeF(1024, 768)));
    look.fontSize = 24;
    for (const char* name : {"Appetizers", "Hot Appetizers", "Chef's Specialities", "Noodles & Rice"}) {
        MenuTile tile(QString::fromUtf8(name), look, {});
        // 544 / 6 is 90.67, which qRound turns into 91.
        EXPECT_EQ(tile.sizeHint().width(), 91) << "544 pixels over six columns";
        const QStringList words = tile.text().split(QLatin1Char(' '));
        const QStringList lines = tile.shownLines();
        EXPECT_FALSE(lines.isEmpty());
        // Each piece of a shown line must be a whole word of the name. A break inside
        // "Specialities" would give a piece such as "Special", which is not in the list.
        for (const QString& line : lines)
            for (const QString& word : line.split(QLatin1Char(' ')))
                EXPECT_TRUE(words.contains(word)) << name << ": \"" << line.toStdString() << "\" breaks a word";
    }
    kit::setDesignSize(design);
    kit::setScreenSize(screen);
    ResponsiveUtils::resetForTesting();
}

}  // namespace
