/*
 * Drives the kiosk's menu page against a fake order server and a small catalogue written out as
 * JSON. The fixture copies the catalogue and five advertising images into the configuration before
 * the kiosk opens, since the page builds its categories and tiles from there. Tests then tap
 * categories and tiles, and the server's answer to an add, not the tap itself, decides the counts
 * and the subtotal. So a test must set the answer's route before it taps. The rest covers leaving
 * the page: cancelling, starting over, and a menu with nothing to order.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QLabel>
#include <QUrlQuery>
#include <QVariantAnimation>

#include "kiosk_fixture.h"
#include "services/kiosk/kiosk_catalogue.h"
#include "ui/general/portrait_kiosk/pages/menu_page/kiosk_menu_page.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_dialogs.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_start_over.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "utils/screen_scaling.h"

using namespace kiosktest;

namespace {

// "Drinks" in two menus, "Mains" with a plain item, a multi-priced one with 4 active prices,
// one with 2, a sold-out item and an item with a self-order group; strip images A to E.
const char* kMenus = R"({
  "menus": [
    {"id": 1, "active": true, "isForSelfOrder": true, "isUsingSchedule": false, "orderIndex": 2, "menuCategories": [
      {"menuID": 1, "menuCategoryID": 10, "orderIndex": 0, "items": [
        {"menuId": 1, "menuItemId": 100, "menuCategoryId": 10, "orderIndex": 0, "defaultPrice": 3.5}]}]},
    {"id": 2, "active": true, "isForSelfOrder": true, "isUsingSchedule": false, "orderIndex": 1, "menuCategories": [
      {"menuID": 2, "menuCategoryID": 10, "orderIndex": 0, "items": [
        {"menuId": 2, "menuItemId": 100, "menuCategoryId": 10, "orderIndex": 0, "defaultPrice": 3}]},
      {"menuID": 2, "menuCategoryID": 11, "orderIndex": 1, "items": [
        {"menuId": 2, "menuItemId": 101, "menuCategoryId": 11, "orderIndex": 0, "defaultPrice": 8, "multiPrice": true,
         "prices": [{"variantId": 1, "price": 8, "isActived": true}, {"variantId": 2, "price": 9, "isActived": true},
                    {"variantId": 3, "price": 10, "isActived": true}, {"variantId": 4, "price": 11, "isActived": true}]},
        {"menuId": 2, "menuItemId": 102, "menuCategoryId": 11, "orderIndex": 1, "defaultPrice": 4,
         "prices": [{"variantId": 1, "price": 4.25, "isActived": true}, {"variantId": 2, "price": 5.5, "isActived": true}]},
        {"menuId": 2, "menuItemId": 103, "menuCategoryId": 11, "orderIndex": 2, "defaultPrice": 6},
        {"menuId": 2, "menuItemId": 104, "menuCategoryId": 11, "orderIndex": 3, "defaultPrice": 7},
        {"menuId": 2, "menuItemId": 105, "menuCategoryId": 11, "orderIndex": 4, "defaultPrice": 2}]}]}
  ],
  "menuCategories": [
    {"id": 10, "active": true, "isForSelfOrder": true, "unicode": "f30d", "nameList": [{"languageID": 1, "localName": "Drinks"}]},
    {"id": 11, "active": true, "isForSelfOrder": true, "unicode": "f3e8", "nameList": [{"languageID": 1, "localName": "Mains"}]}
  ],
  "menuItems": [
    {"id": 100, "active": true, "isForSelfOrder": true, "nameList": [{"languageID": 1, "localName": "Jasmine Tea"}]},
    {"id": 101, "active": true, "isForSelfOrder": true, "nameList": [{"languageID": 1, "localName": "Beef Noodle Soup"}]},
    {"id": 102, "active": true, "isForSelfOrder": true, "nameList": [{"languageID": 1, "localName": "Fried Rice"}]},
    {"id": 103, "active": true, "isForSelfOrder": true, "isSoldOut": true, "nameList": [{"languageID": 1, "localName": "Dumplings"}]},
    {"id": 104, "active": true, "isForSelfOrder": true, "nameList": [{"languageID": 1, "localName": "Bao with sauce"}],
     "modifierGroups": [{"menuItemID": 104, "modifierGroupID": 50}]},
    {"id": 105, "active": true, "isForSelfOrder": true, "nameList": [{"languageID": 1, "localName": "Spring Roll"}],
     "modifierGroups": [{"menuItemID": 105, "modifierGroupID": 51}, {"menuItemID": 105, "modifierGroupID": 52}]}
  ],
  "modificationGroups": [
    {"id": 50, "isSelfOrder": true, "type": "1", "modifierItems": [{"id": 501, "isSelfOrder": true}]},
    {"id": 51, "isSelfOrder": false, "type": "1", "modifierItems": []},
    {"id": 52, "isSelfOrder": false, "type": "1", "modifierItems": []}
  ]
})";

// One order line as the server reports it, at a fixed 3.00 for each piece. The order's own
// subtotal is set apart from it, so the two may differ: two spring rolls make a line of 6.00 in an
// order of 4.00, and the footer shows the order's figure.
QJsonObject lineJson(const char* id, int itemId, int quantity)
{
    return QJsonObject{{"id", id}, {"menuItemID", itemId}, {"quantity", quantity}, {"subtotalAmount", 3.0 * quantity}};
}

// Tests that need another configuration change config, call applyConfig again and only then open
// the menu, as the one without categories does.
class MenuPage : public KioskTest {
protected:
    void SetUp() override
    {
        KioskTest::SetUp();
        const QJsonObject menus = QJsonDocument::fromJson(kMenus).object();
        // Each top-level list replaces the one of the same name in the base configuration;
        // everything else there stays.
        for (auto it = menus.begin(); it != menus.end(); ++it) config[it.key()] = it.value();
        QJsonObject setting = config["selfOrderSetting"].toObject();
        QJsonArray ads;
        for (const char* url : {"A", "B", "C", "D", "E"})
            ads.append(QJsonObject{{"url", QStringLiteral("http://127.0.0.1:9/%1.png").arg(url)}, {"type", 2}});
        setting["kioskADImagesList"] = ads;
        // setting is a copy, so without this line the images would never reach the configuration.
        config["selfOrderSetting"] = setting;
        applyConfig();
        // Start on the home page creates an order, so the answer has to be in place before any
        // test opens the menu.
        route("POST /api/order", json(orderJson("o-1")));
    }
    // Enters as a guest does, through Start on the home page, and returns once the catalogue is
    // loaded and the layout has settled. The null check comes first in the condition, so a wrong
    // page fails the expectation without being touched.
    KioskMenuPage* openMenu()
    {
        openKiosk();
        EXPECT_TRUE(click(QStringLiteral("KioskHomePageStart")));
        EXPECT_TRUE(waitForRoute(QStringLiteral("/menu")));
        auto* menu = page<KioskMenuPage>();
        EXPECT_TRUE(menu && testutil::waitUntil([&] { return menu->isLoaded(); }));
        settle();
        return menu;
    }
    // A label that never appears gives an empty string, so the caller's comparison fails instead
    // of the test crashing.
    QString label(const QString& name) { return waitFor<QLabel>(name) ? waitFor<QLabel>(name)->text() : QString(); }
    KioskMenuPageItemWidget* tile(int itemId)
    {
        // The name holds only the item's id, not its menu. Item 100 is in two menus, so its tile
        // stands for the category shown at the time.
        return waitFor<KioskMenuPageItemWidget>(QStringLiteral("KioskMenuPageItemWidget-%1").arg(itemId));
    }
    // One spring roll in the order, as the server answers the add; the answer.
    QJsonObject addSpringRoll()
    {
        // Needs the "Mains" category on screen, as the tile is looked up there. The answer is
        // returned so that a test can build the next one from it.
        QJsonObject one = orderJson("o-1", "open", {{"subtotalAmount", 2.0}});
        one["seatList"] = QJsonArray{QJsonObject{{"seat", 0}, {"detailsList", QJsonArray{lineJson("d1", 105, 1)}}}};
        route("POST /v3/details", json(one));
        tap(tile(105));
        // The count follows the server's answer, which arrives some time after the tap.
        EXPECT_TRUE(testutil::waitUntil([&] { return tile(105)->count() == 1; }));
        return one;
    }
    void tap(KioskMenuPageItemWidget* t)
    {
        // Clicks the tile directly at a point in its own coordinates: a tile of 300 by 300 is hit
        // at (150, 100).
        QTest::mouseClick(t, Qt::LeftButton, {}, QPoint(t->width() / 2, t->height() / 3));
    }
};

TEST_F(MenuPage, CategoriesItemsAndAFreshFooter)
{
    auto* menu = openMenu();
    // Two category records give three entries, because each menu lists its own: "Drinks" and
    // "Mains" from menu 2, "Drinks" from menu 1.
    ASSERT_EQ(menu->catalogue().categories().size(), 3);
    // Menu 2 (orderIndex 1) first; "Drinks" once for each menu.
    EXPECT_EQ(waitFor<QAbstractButton>("KioskMenuPageCategory-0")->text(), "Drinks");
    EXPECT_EQ(waitFor<QAbstractButton>("KioskMenuPageCategory-1")->text(), "Mains");
    EXPECT_EQ(waitFor<QAbstractButton>("KioskMenuPageCategory-2")->text(), "Drinks");
    // Item 100 costs 3.00 in menu 2 and 3.50 in menu 1, so the price tells which of the two
    // "Drinks" is shown.
    EXPECT_EQ(tile(100)->priceTexts(), QStringList{"$3.00"});
    EXPECT_EQ(label("KioskMenuPageOrderType"), "Your Order - To go");
    EXPECT_EQ(label("KioskMenuPageOrderCount"), "Your cart is empty");
    EXPECT_EQ(label("KioskMenuPageOrderSubtotal"), "Subtotal: $0.00");
    // With an empty cart the button has no action at all; the first added item gives it one.
    EXPECT_FALSE(bool(waitFor<Button>("KioskMenuPageViewOrder")->options().action));
    // The top strip turns through the first, third and fifth strip images.
    auto* top = waitFor<QWidget>("TopAd");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->height(), qRound(ScreenScaling::h(300)));

    ASSERT_TRUE(click("KioskMenuPageCategory-2"));
    EXPECT_EQ(menu->categoryIndex(), 2);
    ASSERT_EQ(menu->shownItems().size(), 1);
    EXPECT_EQ(tile(100)->priceTexts(), QStringList{"$3.50"});

    ASSERT_TRUE(click("KioskMenuPageCategory-1"));
    EXPECT_EQ(tile(101)->priceTexts(), QStringList{"$8.00"});  // four prices: the default only
    // With two active prices both are shown, and the default of 4.00 is not.
    EXPECT_EQ(tile(102)->priceTexts(), (QStringList{"$4.25", "$5.50"}));
    EXPECT_TRUE(tile(103)->isSoldOut());
    screenshot(QStringLiteral("kiosk_menu"));
}

// The page keeps its tiles across category changes: each change gives them the category's items,
// counts and prices, and hides the tiles it does not need.
TEST_F(MenuPage, ACategoryChangeShowsOnlyItsItemsWithTheirCounts)
{
    auto* menu = openMenu();
    ASSERT_TRUE(click("KioskMenuPageCategory-1"));
    // The added item gives one tile a count, so the next category would reveal a count left behind
    // on a reused tile.
    addSpringRoll();

    // Tiles not needed remain children of the page, so only the visible ones are collected. The
    // ids come in child order, which the five-item check below relies on.
    auto shownIds = [&] {
        QList<int> ids;
        for (auto* t : menu->findChildren<KioskMenuPageItemWidget*>())
            if (t->isVisible()) ids << t->row()->menuItemId.value_or(0);
        return ids;
    };
    ASSERT_TRUE(click("KioskMenuPageCategory-2"));
    settle();
    // Five tiles were showing before; four of them must now be hidden.
    EXPECT_EQ(shownIds(), QList<int>{100});
    ASSERT_EQ(menu->itemTiles().size(), 1);
    // Item 100 is not in the order, whatever its tile showed before.
    EXPECT_EQ(menu->itemTiles()[0]->count(), 0);
    EXPECT_EQ(menu->itemTiles()[0]->priceTexts(), QStringList{"$3.50"});
    EXPECT_FALSE(menu->itemTiles()[0]->isSoldOut());
    EXPECT_EQ(label("KioskMenuPageItemGridTitle"), "Drinks");

    ASSERT_TRUE(click("KioskMenuPageCategory-1"));
    settle();
    EXPECT_EQ(shownIds(), (QList<int>{101, 102, 103, 104, 105}));
    // The count returns with the category because it is taken from the order, not kept on the
    // tile.
    EXPECT_EQ(tile(105)->count(), 1);
    EXPECT_EQ(tile(101)->count(), 0);
    EXPECT_TRUE(tile(103)->isSoldOut());
    EXPECT_EQ(tile(102)->priceTexts(), (QStringList{"$4.25", "$5.50"}));
}

TEST_F(MenuPage, AnItemWithoutChoicesIsAddedAndCounted)
{
    openMenu();
    ASSERT_TRUE(click("KioskMenuPageCategory-1"));
    const QJsonObject one = addSpringRoll();
    EXPECT_EQ(currentPath(), "/menu");  // its groups are none of them self-order groups
    // A copy, so the first answer stays as it was. The server reports the second tap as the same
    // line with quantity 2 rather than as a second line.
    QJsonObject two = one;
    two["seatList"] = QJsonArray{QJsonObject{{"seat", 0}, {"detailsList", QJsonArray{lineJson("d1", 105, 2)}}}};
    two["subtotalAmount"] = 4.0;
    route("POST /v3/details", json(two));
    tap(tile(105));
    ASSERT_TRUE(testutil::waitUntil([&] { return tile(105)->count() == 2; }));
    EXPECT_EQ(label("KioskMenuPageOrderCount"), "2 Item(s) in Cart");
    // The order's 4.00, not the line's 6.00.
    EXPECT_EQ(label("KioskMenuPageOrderSubtotal"), "Subtotal: $4.00");
    EXPECT_TRUE(bool(waitFor<Button>("KioskMenuPageViewOrder")->options().action));
    // The first of the two adds. menuId must be 2, the menu that lists "Mains", or the server
    // could not tell which menu's price applies.
    const auto body = QJsonDocument::fromJson(requestsOf("POST /v3/details").first().body).object();
    EXPECT_EQ(body["itemId"].toInt(), 105);
    EXPECT_EQ(body["menuId"].toInt(), 2);
}

TEST_F(MenuPage, TheCountBadgeIsDrawnWholeOverTheCardsCorner)
{
    openMenu();
    ASSERT_TRUE(click("KioskMenuPageCategory-1"));
    addSpringRoll();
    KioskMenuPageItemWidget* t = tile(105);
    // The badge grows into place, so a picture taken before the animation stops would show it
    // smaller than it ends up.
    auto* grow = t->findChild<QVariantAnimation*>();
    ASSERT_TRUE(grow);
    ASSERT_TRUE(testutil::waitUntil([&] { return grow->state() == QAbstractAnimation::Stopped; }));
    // The picture covers just the tile's own area; whatever would be drawn beyond its edge is cut
    // off, which the edge checks below look for.
    const QImage picture = t->grab().toImage();
    const QColor badge = currentTheme().secondary;
    // An exact match, so blended pixels on the badge's rim do not count.
    auto isBadge = [&](int x, int y) { return QColor(picture.pixel(x, y)) == badge; };
    int inside = 0;
    // Only the top right corner is searched: in a picture of 200 by 200, x from 150 to 199 and y
    // from 0 to 49. Without this check the edge checks would also pass with no badge at all.
    for (int y = 0; y < picture.height() / 4; ++y)
        for (int x = picture.width() * 3 / 4; x < picture.width(); ++x) inside += isBadge(x, y);
    EXPECT_GT(inside, 0) << "the badge is drawn";
    // Cut off by the tile's edge, it would reach the top row or the right column.
    for (int x = 0; x < picture.width(); ++x) EXPECT_FALSE(isBadge(x, 0)) << "top row, x " << x;
    for (int y = 0; y < picture.height(); ++y) EXPECT_FALSE(isBadge(picture.width() - 1, y)) << "right column, y " << y;
}

TEST_F(MenuPage, ItemsWithChoicesOpenTheOptions)
{
    // The two reasons for having choices: 101 has several active prices, 104 has a group open to
    // self-ordering.
    for (const int item : {101, 104}) {
        openMenu();
        ASSERT_TRUE(click("KioskMenuPageCategory-1"));
        QJsonObject order = orderJson("o-1");
        // The answer must hold the new line, because the options page edits a line that is already
        // in the order.
        order["seatList"] = QJsonArray{QJsonObject{{"seat", 0}, {"detailsList", QJsonArray{lineJson("d1", item, 1)}}}};
        route("POST /v3/details", json(order));
        tap(tile(item));
        EXPECT_TRUE(waitForRoute(QStringLiteral("/options"))) << item;
        // Closes this kiosk so that the next round starts with a new window and not on the options
        // page.
        window.reset();
    }
}

TEST_F(MenuPage, AnItemWithChoicesTheServerDidNotAddOpensNoOptions)
{
    openMenu();
    ASSERT_TRUE(click("KioskMenuPageCategory-1"));
    // The add fails, so no line comes back.
    route("POST /v3/details", Answer::empty(500));
    tap(tile(101));
    // The request's arrival says nothing about its answer; settling afterwards leaves time for a
    // wrong navigation to show.
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v3/details") == 1; }));
    settle();
    // The options edit the line just added; with no line there is nothing to edit.
    EXPECT_EQ(currentPath(), "/menu");
    EXPECT_EQ(tile(101)->count(), 0);
}

TEST_F(MenuPage, ASoldOutItemSendsNothing)
{
    openMenu();
    ASSERT_TRUE(click("KioskMenuPageCategory-1"));
    tap(tile(103));
    // Nothing can be waited for when no request is expected, so the test gives one time to arrive
    // before it counts.
    settle();
    EXPECT_EQ(requestsTo("POST /v3/details"), 0);
}

TEST_F(MenuPage, CancelAsksAndVoidsOnlyOnYes)
{
    openMenu();
    ASSERT_TRUE(click("KioskMenuPageCancel"));
    ASSERT_NE(waitForOverlay("KioskConfirmDialog"), nullptr);
    EXPECT_EQ(label("KioskConfirmDialogMessage"), "Do you want to cancel the whole order?");
    ASSERT_TRUE(click("KioskConfirmDialogNo"));
    // Time for a wrong navigation or void to happen before both are ruled out.
    settle();
    EXPECT_EQ(currentPath(), "/menu");
    EXPECT_EQ(requestsTo("POST /api/order/void"), 0);

    // Moves the translator and the language provider away from English, so that the return to
    // English at the end is a real change. Both are set because the test checks both.
    Translator::setLanguage(QStringLiteral("zh-Hant"));
    window->container().notifier(languageCodeProvider)->setLanguageCode(2);
    ASSERT_TRUE(click("KioskMenuPageCancel"));
    ASSERT_TRUE(click("KioskConfirmDialogYes"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    // Home is the only page left, so nothing of the cancelled order can be reached by going back.
    EXPECT_EQ(window->router().stackNames(), QStringList{"KioskHomeRoute"});
    const auto voids = requestsOf("POST /api/order/void");
    // Exactly one void, from the second dialog; the first one, answered with No, added none.
    ASSERT_EQ(voids.size(), 1);
    EXPECT_EQ(QUrlQuery(QString::fromUtf8(voids[0].rawQuery)).queryItemValue("void_reason", QUrl::FullyDecoded),
              "kiosk cancel by user");
    EXPECT_EQ(Translator::language(), "en_US");
    EXPECT_EQ(languageIndex(), 1);
}

TEST_F(MenuPage, NoQualifyingCategoryShowsAMessageWithCancel)
{
    // The categories and items stay in the configuration, but an item can be ordered only through
    // a menu, so nothing qualifies.
    config["menus"] = QJsonArray{};
    applyConfig();
    openMenu();
    EXPECT_EQ(label("KioskMenuPageEmpty"), "Nothing can be ordered here right now.");
    // The guest must still have a way out of an empty menu.
    EXPECT_NE(waitFor<QWidget>("KioskMenuPageCancel"), nullptr);
}

TEST_F(MenuPage, NewOrderButtonStartsOverAtOnce)
{
    openMenu();
    // The button is made by the test and given the open menu page, so its dialog and navigation
    // run in the real window.
    auto* button = new NewOrderButton(window->context(), page<KioskMenuPage>());
    button->show();
    ASSERT_TRUE(click("NewOrderButtonButton"));
    ASSERT_TRUE(click("KioskConfirmDialogYes"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    EXPECT_TRUE(infoLog.contains("start new order click"));
    // Home may appear before the void request has arrived, so the request is waited for here
    // instead of being counted straight away.
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /api/order/void") == 1; }));
    // The reason differs from the menu's own Cancel, which sends "kiosk cancel by user", so the
    // server can tell the two apart.
    EXPECT_EQ(QUrlQuery(QString::fromUtf8(requestsOf("POST /api/order/void")[0].rawQuery))
                  .queryItemValue("void_reason", QUrl::FullyDecoded),
              "Customer left");
}

}  // namespace
