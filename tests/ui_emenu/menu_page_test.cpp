/*
 * Checks the e-menu's menu page: which categories and items it lists, how scrolling past an end
 * changes the category, what the cards send to the server, and how prices, tags and the sign-in
 * hint show. The fixture opens the page over the home page with an order held, and a card's button
 * turns into one request whose answer becomes the new state of the order. Later taps work from
 * that answer, so the tests wait for requests before reading them. Cards are looked up by menu
 * item id among those the grid shows at that moment. The hint's tests swap in a clock of their
 * own, which has to be taken back before the next test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocumentFragment>

#include "emenu_fixture.h"
#include "services/customer_service/customer_service/customer_service.h"
#include "support/manual_event_clock.h"
#include "ui/general/tablet_order/pages/emenu_menu_page/emenu_menu_page.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_item_grid.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_sign_in_hint.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_sizes.h"
#include "ui/general/tablet_order/widgets/emenu/item_badges.h"
#include "ui/kit/scale.h"
#include "ui/kit/ui_clock.h"
#include "utils/translator.h"

using namespace emenutest;

namespace {

using Card = EMenuV1TabletOrderMenuPageMenuItemCard;

class EMenuMenuTest : public EMenuTest {
protected:
    // Null while another page is on top.
    EMenuV1TabletOrderMenuPage* page() const { return current<EMenuV1TabletOrderMenuPage>(); }
    // Null when the item is not among the cards of the chosen category. The card is looked up anew
    // on each call, so a waiting condition sees the cards the grid has at that time.
    Card* card(int menuItemId) const
    {
        if (!page()) return nullptr;
        for (Card* c : page()->grid()->cards())
            if (c->row() && c->row()->menuItemId == menuItemId) return c;
        return nullptr;
    }
    // Clicks a card's button by its object name. It returns false when the card or the button is
    // missing, so a true result also proves that the control was offered.
    bool press(int menuItemId, const char* control)
    {
        Card* c = card(menuItemId);
        if (!c) return false;
        auto* button = c->findChild<QAbstractButton*>(QLatin1String(control));
        if (!button) return false;
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        return true;
    }
    // Item ids in the order the grid lists them; a row without an id shows up as 0 instead of
    // being skipped.
    QList<int> cardIds() const
    {
        QList<int> ids;
        for (const auto& row : page()->grid()->cardItems()) ids << row->menuItemId.value_or(0);
        return ids;
    }
};

TEST_F(EMenuMenuTest, OffersTheShownCategoriesAndItemsOfTheFirstMenu)
{
    openMenu(QStringLiteral("useTableSide"));
    ASSERT_TRUE(page());
    EXPECT_EQ(page()->menus().size(), 2);
    QList<int> categories;
    for (const auto& link : page()->categories()) categories << link->menuCategoryID.value_or(0);
    EXPECT_EQ(categories, (QList<int>{1, 2})) << "hidden and inactive categories are left out";
    EXPECT_EQ(page()->selectedCategory(), std::optional<int>(1));
    EXPECT_TRUE(page()->isFirstCategory());
    EXPECT_EQ(cardIds(), (QList<int>{101, 102, 108})) << "the sold-out soup is not there";
}

TEST_F(EMenuMenuTest, SeveralMenusShowGroupsWithOnlyTheFirstOpen)
{
    openMenu(QStringLiteral("useTableSide"));
    const auto groups = page()->menuGroups();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_TRUE(groups[0]->isExpanded());
    EXPECT_FALSE(groups[1]->isExpanded());
    // Opening a group by its head marks its menu as selected but leaves the category alone, so the
    // cards stay those of the first menu.
    QTest::mouseClick(groups[1]->head(), Qt::LeftButton);
    EXPECT_TRUE(groups[1]->isExpanded());
    EXPECT_EQ(page()->selectedMenuIndex(), 1);
    QTest::mouseClick(groups[0]->head(), Qt::LeftButton);
    QTest::mouseClick(groups[0]->head(), Qt::LeftButton);
    EXPECT_TRUE(groups[0]->isExpanded()) << "twice: open again";
    EXPECT_EQ(page()->selectedCategory(), std::optional<int>(1)) << "heads change neither the category nor the items";
    EXPECT_EQ(cardIds(), (QList<int>{101, 102, 108}));

    // A category of the second menu.
    auto* sides = groups[1]->rows().first();
    // Only a category row changes the items: Sides is category 5 of the second menu and brings
    // item 110.
    QTest::mouseClick(sides, Qt::LeftButton);
    EXPECT_EQ(page()->selectedCategory(), std::optional<int>(5));
    EXPECT_TRUE(sides->isSelected());
    EXPECT_EQ(cardIds(), (QList<int>{110}));
}

// With a single active menu there is nothing to group, so the category rows stand on their own.
TEST_F(EMenuMenuTest, OneMenuListsItsCategoriesDirectly)
{
    QJsonArray menus = config["menus"].toArray();
    // Qt's JSON values are copies, so the changed menu has to be written back into the array, and
    // the array into config, before applyConfig can pass it on.
    QJsonObject dinner = menus[1].toObject();
    dinner["active"] = false;
    menus[1] = dinner;
    config["menus"] = menus;
    applyConfig();
    openMenu(QStringLiteral("useTableSide"));
    EXPECT_TRUE(page()->menuGroups().isEmpty());
    ASSERT_EQ(page()->categoryRows().size(), 2);
    EXPECT_EQ(page()->categoryRows()[0]->name(), QStringLiteral("Noodles"));
    QTest::mouseClick(page()->categoryRows()[1], Qt::LeftButton);
    EXPECT_EQ(cardIds(), (QList<int>{104, 105}));
    EXPECT_FALSE(page()->isFirstCategory());
}

// ---- moving between categories by scrolling ----

TEST_F(EMenuMenuTest, ScrollingPastTheEndsMovesOneCategoryAtATime)
{
    openMenu(QStringLiteral("useTableSide"));
    auto* grid = page()->grid();
    // The grid also counts as jumping just after it opens, while it puts its first list in place.
    // Scroll notes in that time are ignored, so the delay has to pass before any are fed.
    clock->advance(EMenuV1TabletOrderMenuPageMenuItems::kResetMs);
    EXPECT_FALSE(grid->isJumping());
    using Kind = emenu::ScrollNote::Kind;
    // On the first category of the first menu only the way down exists.
    grid->feed({Kind::Overscroll, true, 0, 500, -20});
    // Pulling 20 past the top at position 0 asks for a previous category, and the first one has
    // none, so the choice stays. This does not count as a request either, as the total of 1
    // further down shows.
    EXPECT_EQ(page()->selectedCategory(), std::optional<int>(1));
    // At position 500 of 500, another 20 downwards runs past the end and moves from category 1 to
    // 2.
    grid->feed({Kind::Overscroll, true, 500, 500, 20});
    EXPECT_EQ(page()->selectedCategory(), std::optional<int>(2));
    EXPECT_TRUE(grid->isJumping()) << "the new list is being put in place";
    const QScrollBar* bar = grid->scrollArea()->verticalScrollBar();
    // The new list starts a little way down, at resetOffset, unless it is too short to scroll that
    // far; then the bar's maximum is the limit.
    EXPECT_EQ(bar->value(), std::min(grid->resetOffset(), bar->maximum()));
    grid->feed({Kind::Overscroll, false, 0, 500, -20});
    EXPECT_EQ(page()->jumpRequests(), 1) << "nothing asks while the grid moves the list itself";
    clock->advance(EMenuV1TabletOrderMenuPageMenuItems::kResetMs);
    // A second request within 300 ms is dropped.
    grid->feed({Kind::Overscroll, true, 0, 500, -20});
    EXPECT_EQ(page()->selectedCategory(), std::optional<int>(2));
    // Dropped requests are counted as well: the number goes from 1 to 2 while the category stays
    // 2.
    EXPECT_EQ(page()->jumpRequests(), 2);
    // The limit is kept under this name, so clearing it lets the next note through without waiting
    // out the 300 ms.
    Throttle::reset(QStringLiteral("jumpPage"));
    grid->feed({Kind::Overscroll, true, 0, 500, -20});
    EXPECT_EQ(page()->selectedCategory(), std::optional<int>(1));
}

TEST_F(EMenuMenuTest, TheWheelPastTheTopAsksForThePreviousCategory)
{
    openMenu(QStringLiteral("useTableSide"));
    QTest::mouseClick(page()->categoryRows()[1], Qt::LeftButton);
    ASSERT_EQ(page()->selectedCategory(), std::optional<int>(2));
    auto* bar = page()->grid()->scrollArea()->verticalScrollBar();
    // Choosing the category made the grid jump, and the wheel is heard only once that is over.
    clock->advance(EMenuV1TabletOrderMenuPageMenuItems::kResetMs);
    // At the very top the wheel has nothing left to scroll, so the turn counts as running past the
    // end.
    bar->setValue(0);
    // An angle of 120 is one notch of an ordinary wheel, and a positive value turns it upwards.
    // The event goes to the viewport, which is where a Qt scroll area receives wheel events.
    QWheelEvent up(QPointF(10, 10), QPointF(10, 10), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(page()->grid()->scrollArea()->viewport(), &up);
    EXPECT_EQ(page()->selectedCategory(), std::optional<int>(1));
}

// ---- card requests ----

struct RequestCase {
    const char* name;
    // The lines the order holds when the menu opens.
    QJsonArray lines;
    int item;
    const char* control;
    const char* request;   // "METHOD path"
    // Only the keys named here are compared, so the request may carry others.
    QJsonObject expected;  // the one entry sent
};

// The quantity sent is the new total of the line, not the change: plus on a line of 1 sends 2,
// minus on a line of 3 sends 2. With several unsent lines of one item the last one is changed, so
// lines of 1 and 2 make plus send 3 for d-2. Minus on a line of 1 becomes a delete that also names
// who removed it.
const RequestCase kRequests[] = {
    {"plusRaisesTheLine", QJsonArray{line("d-1", 101, 1)}, 101, "EMenuCardPlus", "PATCH /v2/order/update/quantities",
     QJsonObject{{"itemID", "d-1"}, {"itemType", "detail"}, {"quantity", 2}}},
    {"minusAtOneRemovesTheLine", QJsonArray{line("d-1", 101, 1)}, 101, "EMenuCardMinus",
     "DELETE /v2/order/delete/items",
     QJsonObject{{"itemID", "d-1"}, {"itemType", "detail"}, {"deletedBy", "Self order"}}},
    {"minusAtThreeLowersTheLine", QJsonArray{line("d-1", 101, 3)}, 101, "EMenuCardMinus",
     "PATCH /v2/order/update/quantities", QJsonObject{{"itemID", "d-1"}, {"itemType", "detail"}, {"quantity", 2}}},
    {"plusActsOnTheLastUnsentLine", QJsonArray{line("d-1", 101, 1), line("d-2", 101, 2)}, 101, "EMenuCardPlus",
     "PATCH /v2/order/update/quantities", QJsonObject{{"itemID", "d-2"}, {"itemType", "detail"}, {"quantity", 3}}},
    // The last line holds 1 of a total of 2: it is removed, not set to 0.
    {"minusOnALastLineOfOneRemovesIt", QJsonArray{line("d-1", 101, 1), line("d-2", 101, 1)}, 101, "EMenuCardMinus",
     "DELETE /v2/order/delete/items",
     QJsonObject{{"itemID", "d-2"}, {"itemType", "detail"}, {"deletedBy", "Self order"}}},
};

class CardRequests : public EMenuMenuTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(CardRequests, SendOneRequestForTheLine)
{
    const RequestCase& c = GetParam();
    // Both routes are answered whichever one the row expects, so the path of the request decides
    // the outcome.
    route("PATCH /v2/order/update/quantities", json(order()));
    route("DELETE /v2/order/delete/items", json(order()));
    openMenu(QStringLiteral("useTableSide"), c.lines);
    ASSERT_TRUE(press(c.item, c.control));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo(c.request) == 1; }));
    const QJsonArray sent = lastArray(c.request);
    ASSERT_EQ(sent.size(), 1);
    for (auto it = c.expected.begin(); it != c.expected.end(); ++it)
        EXPECT_EQ(sent[0].toObject()[it.key()], it.value()) << it.key().toStdString();
    // A delete entry has no quantity, so isDouble is false and it passes; only an actual number 0
    // fails.
    EXPECT_FALSE(sent[0].toObject()["quantity"].isDouble() && sent[0].toObject()["quantity"].toInt() == 0) << "never 0";
    // The flag is raised by removing and lowering too, not just by adding.
    EXPECT_TRUE(window->container().read(isMenuItemAddedProvider));
}

INSTANTIATE_TEST_SUITE_P(Controls, CardRequests, ::testing::ValuesIn(kRequests),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EMenuMenuTest, AddingAnItemWithoutOptionsAddsOneAndShowsTheStepper)
{
    route("POST /v3/details", json(order(QJsonArray{line("d-1", 101, 1)})));
    // The order already holds the item, but as a sent line. The card therefore still offers the
    // add button instead of the stepper.
    openMenu(QStringLiteral("useTableSide"), QJsonArray{line("d-0", 101, 1, "sent")});
    ASSERT_TRUE(press(101, "EMenuCardAdd")) << "only unsent lines count";
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v3/details") == 1; }));
    const QJsonObject sent = lastObject("POST /v3/details");
    EXPECT_EQ(sent["itemId"].toInt(), 101);
    EXPECT_EQ(sent["menuId"].toInt(), 1);
    EXPECT_EQ(sent["quantity"].toInt(), 1);
    EXPECT_EQ(sent["ignoreGroupProductSetting"].toBool(), true) << "sent before: a line of its own";
    // The stepper appears once the answer has brought the unsent line d-1, so it is waited for.
    ASSERT_TRUE(testutil::waitUntil([&] { return card(101) && card(101)->footer()->shownQuantity() == 1; }));
    EXPECT_TRUE(card(101)->findChild<QAbstractButton*>(QStringLiteral("EMenuCardPlus")));
}

TEST_F(EMenuMenuTest, TapsOnALineWaitForItsPreviousRequest)
{
    // The delay keeps the first request open while the second tap arrives.
    route("PATCH /v2/order/update/quantities", json(order(QJsonArray{line("d-1", 101, 2)})).after(200));
    openMenu(QStringLiteral("useTableSide"), QJsonArray{line("d-1", 101, 1)});
    // The line holds 1. The first tap sends 2; the second has to wait for the answer and then send
    // 3. Worked out from the old state it would send 2 again, and one of the taps would be lost.
    ASSERT_TRUE(press(101, "EMenuCardPlus"));
    ASSERT_TRUE(press(101, "EMenuCardPlus"));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("PATCH /v2/order/update/quantities") == 1; }));
    EXPECT_EQ(requestsTo("PATCH /v2/order/update/quantities"), 1) << "the second waits";
    // Set only after the first request has come in, so that the second one is answered with a line
    // of 3.
    route("PATCH /v2/order/update/quantities", json(order(QJsonArray{line("d-1", 101, 3)})));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("PATCH /v2/order/update/quantities") == 2; }));
    EXPECT_EQ(lastArray("PATCH /v2/order/update/quantities")[0].toObject()["quantity"].toInt(), 3)
        << "worked out from the answer to the first";
}

TEST_F(EMenuMenuTest, AnItemWithOptionsGoesToThePopupWithItsLineComposed)
{
    openMenu(QStringLiteral("useTableSide"));
    ASSERT_TRUE(press(102, "EMenuCardAdd"));
    // Gives a wrongly sent request the chance to go out before the count of 0 is checked.
    settle();
    // The line is prepared in this provider, where the popup finds the item it was opened for.
    const auto body = window->container().read(orderDetailRequestProvider);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->menuItemId, 102);
    EXPECT_EQ(requestsTo("POST /v3/details"), 0) << "the popup adds the line";
}

// ---- open food ----

TEST_F(EMenuMenuTest, StaffOrderingPricesAnOpenItemInTheDialog)
{
    // An open item has no fixed price: its card shows S.P., and what the dialog holds goes into
    // the request. The typed text 18.50 is sent as the number 18.5.
    route("POST /v3/details", json(order(QJsonArray{line("d-1", 108, 1)})));
    openMenu(QStringLiteral("staffOrder"), {}, [](TabletOrderSetting& s) { s.staffId = 1; });
    EXPECT_EQ(card(108)->priceText(), QStringLiteral("S.P."));
    ASSERT_TRUE(press(108, "EMenuCardAdd"));
    auto* input = qobject_cast<OpenFoodInput*>(waitForOverlay(QStringLiteral("OpenFoodInput")));
    ASSERT_TRUE(input);
    input->nameField()->setText(QStringLiteral("Sea Bass"));
    input->priceField()->setText(QStringLiteral("18.50"));
    input->confirm();
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v3/details") == 1; }));
    const QJsonObject sent = lastObject("POST /v3/details");
    EXPECT_EQ(sent["name"].toString(), QStringLiteral("Sea Bass"));
    EXPECT_DOUBLE_EQ(sent["priceOverride"].toDouble(), 18.5);
}

// A guest may not price an open item, so a staff code stands between the tap and the dialog. The
// call to staff goes out on the tap itself, and a refused code leaves the passcode page open for
// the next try.
TEST_F(EMenuMenuTest, TableSideAsksStaffForAnOpenItemAndCallsThemAtOnce)
{
    route("POST /v2/notification", json(QJsonObject{}));
    route("POST /v3/details", json(order(QJsonArray{line("d-1", 108, 1)})));
    openMenu(QStringLiteral("useTableSide"), {}, [](TabletOrderSetting& s) {
        s.userLockedTableSection = std::make_shared<FloorSectionTable>();
        s.userLockedTableSection->name = QStringLiteral("12");
    });
    ASSERT_TRUE(press(108, "EMenuCardAdd"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
    EXPECT_TRUE(waitForToast(Translator::tr(QStringLiteral("kiosk.callStaffSuccessfully.title"))));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v2/notification") == 1; }))
        << "before anyone typed a code";
    // A code two staff members share counts for nobody; a waiter without the right is refused.
    for (const char* code : {"4444", "2222"}) {
        for (const QChar d : QString::fromLatin1(code)) ASSERT_TRUE(click(QStringLiteral("PasscodePageButton-") + d));
        ASSERT_TRUE(click(QStringLiteral("PasscodePageButton-enter")));
        // Lets the check of the code finish; only then does still being on the passcode page mean
        // that the code was refused.
        settle();
        EXPECT_EQ(currentPath(), QStringLiteral("/password")) << code;
        auto* entry = waitFor<QLineEdit>(QStringLiteral("PasscodePageEntry"));
        ASSERT_TRUE(entry);
        // Leaves nothing of the refused code in front of the next one.
        entry->clear();
    }
    // This code belongs to one member who may take orders but not open the settings, which is
    // enough here.
    for (const QChar d : QStringLiteral("3333")) ASSERT_TRUE(click(QStringLiteral("PasscodePageButton-") + d));
    ASSERT_TRUE(click(QStringLiteral("PasscodePageButton-enter")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/em-v1-menu")));
    auto* input = qobject_cast<OpenFoodInput*>(waitForOverlay(QStringLiteral("OpenFoodInput")));
    ASSERT_TRUE(input);
    input->priceField()->setText(QStringLiteral("7"));
    input->confirm();
    // The total of 1 also shows that neither refused code added a line.
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v3/details") == 1; }));
    EXPECT_DOUBLE_EQ(lastObject("POST /v3/details")["priceOverride"].toDouble(), 7.0);
}

TEST_F(EMenuMenuTest, ADirectOpenItemIsAddedWithTheStaffNote)
{
    route("POST /v3/details", json(order(QJsonArray{line("d-1", 108, 1)})));
    // With directAddOpenFood the tap asks for no code and no price; the note on the line tells
    // staff that the price is still open.
    openMenu(QStringLiteral("useTableSide"), {}, [](TabletOrderSetting& s) { s.directAddOpenFood = true; });
    ASSERT_TRUE(press(108, "EMenuCardAdd"));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v3/details") == 1; }));
    EXPECT_TRUE(lastObject("POST /v3/details")["note"].toString().startsWith(
        QStringLiteral("This open food item does not have a price.")));
}

TEST_F(EMenuMenuTest, ADigitalMenuHasNoOrderControls)
{
    openMenu(QStringLiteral("digitalMenu"));
    ASSERT_TRUE(card(101));
    // A digital menu is for reading only, so the whole footer is left out, not just its buttons.
    EXPECT_EQ(card(101)->footer(), nullptr);
    EXPECT_FALSE(card(101)->findChild<QAbstractButton*>(QStringLiteral("EMenuCardAdd")));
}

// ---- prices and tags ----

struct MemberCase {
    const char* name;
    const char* level;  // none: nobody signed in
    // Empty when the card is to show no member price.
    std::optional<double> memberPrice;
    // Empty when a member price shows, because the regular price then stands in a text of its own.
    const char* priceText;
};

// The regular price is 12. Gold has 10, which is lower and therefore shown; a higher price, a
// level without one and a guest who is not signed in all fall back to the regular price.
const MemberCase kMembers[] = {
    {"belowTheRegularPrice", "gold", 10.0, ""},
    {"aboveTheRegularPrice", "silver", std::nullopt, "$12.00"},
    {"aLevelWithoutAPrice", "bronze", std::nullopt, "$12.00"},
    {"nobodySignedIn", nullptr, std::nullopt, "$12.00"},
};

class MemberPrice : public EMenuMenuTest, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(MemberPrice, ShowsOnlyBelowTheRegularPrice)
{
    const MemberCase& c = GetParam();
    openHome(QStringLiteral("useTableSide"));
    // Sign-in comes before the menu is pushed, so the cards look up their price for that customer
    // from the start.
    if (c.level) signIn(c.level);
    holdOrder({});
    ASSERT_TRUE(window->router().push(QStringLiteral("/em-v1-menu")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/em-v1-menu")));
    // Waits for the lookup to end. Without this the rows that expect no member price could pass
    // simply because it had not arrived yet.
    ASSERT_TRUE(testutil::waitUntil([&] { return card(101) && card(101)->priceLookedUp(); }));
    EXPECT_EQ(card(101)->memberPrice(), c.memberPrice);
    EXPECT_EQ(card(101)->priceText(), QLatin1String(c.priceText));
    EXPECT_EQ(card(101)->regularPriceText(), QStringLiteral("$12.00"));
}

INSTANTIATE_TEST_SUITE_P(Levels, MemberPrice, ::testing::ValuesIn(kMembers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EMenuItemTags, FollowTheTableOrderAndKeepTheAllergensApart)
{
    // Given out of order and with one tag that is not known. The result is sorted by the fixed
    // table and the unknown tag is dropped: new, gluten free, shellfish, spicy.
    const QList<MenuItemTag> tags{{QLatin1String(kTagSpicy)},
                                  {QLatin1String(kTagShellfish)},
                                  {QLatin1String(kTagNew)},
                                  {QStringLiteral("unknown")},
                                  {QLatin1String(kTagGlutenFree)}};
    const QStringList present = itemtags::presentIn(tags);
    EXPECT_EQ(present, (QStringList{kTagNew, kTagGlutenFree, kTagShellfish, kTagSpicy}));
    // Parent of the tags made below, so they are deleted along with it when the test ends.
    QWidget parent;
    QStringList shown;
    for (ItemTag* tag : itemtags::make(present, Qt::red, &parent)) shown << tag->labelKey();
    EXPECT_EQ(shown, (QStringList{"tags.new", "tags.glutenFree", "tags.shellfish", "tags.spicy"}));
    EXPECT_EQ(itemtags::order().size(), 9);
}

TEST_F(EMenuMenuTest, TheListsScrollOnSlimBars)
{
    openHome(QStringLiteral("useTableSide"));
    holdOrder({});
    ASSERT_TRUE(window->router().push(QStringLiteral("/em-v1-menu")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/em-v1-menu")));
    // The sheet's slim bar is a look for the bar: on the scroll area it leaves the platform's bar.
    for (const char* name : {"EMenuV1TabletOrderMenuPageMenus", "EMenuItemList"}) {
        auto* area = find<QScrollArea>(QString::fromLatin1(name));
        ASSERT_NE(area, nullptr) << name;
        EXPECT_EQ(area->verticalScrollBar()->property("kind").toString(), QStringLiteral("slimScrollBar")) << name;
    }
    // Goes over every scroll area in the window, not only the two lists, because the look belongs
    // on the bars alone.
    for (auto* area : window->findChildren<QScrollArea*>())
        EXPECT_NE(area->property("kind").toString(), QStringLiteral("slimScrollBar"))
            << area->objectName().toStdString();
}

TEST_F(EMenuMenuTest, Screens)
{
    openHome(QStringLiteral("useTableSide"));
    signIn("gold");
    holdOrder(QJsonArray{line("d-1", 102, 2)});
    ASSERT_TRUE(window->router().push(QStringLiteral("/em-v1-menu")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/em-v1-menu")));
    // The picture is to show the member price, which arrives only after the lookup.
    ASSERT_TRUE(testutil::waitUntil([&] { return card(101) && card(101)->priceLookedUp(); }));
    screenshot(QStringLiteral("emenu_menu"));
    // Resolved from the folder of the test program, so the working directory does not matter.
    const QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots"));
    card(101)->grab().save(dir.absoluteFilePath(QStringLiteral("emenu_card_member_price_tags.png")));
    QTest::mouseClick(page()->categoryRows()[1], Qt::LeftButton);
    screenshot(QStringLiteral("emenu_menu_drinks"));
}

}  // namespace

namespace {

// The sign-in hint over the menu: when it shows, its five parts, its close icon, its links to
// the two forms and its 5 s on the screens' clock.
class EMenuSignInHintTest : public EMenuMenuTest {
protected:
    // Takes the clock back before the fixture goes down, so the screens of later tests do not run
    // on one that nobody advances.
    void TearDown() override
    {
        setUiClock(nullptr);
        EMenuMenuTest::TearDown();
    }
    // The menu page with rewards on or off, over an order with or without a customer.
    EMenuV1TabletOrderMenuPage* open(bool rewards, const char* customerId)
    {
        config["selfOrderSetting"] = QJsonObject{{"enableRewards", rewards}};
        applyConfig();
        openHome(QStringLiteral("useTableSide"));
        QJsonObject held = order();
        // A null pointer leaves the key out, while an empty text stores an empty id; the cases
        // below treat both as no customer.
        if (customerId) held["customerID"] = QString::fromLatin1(customerId);
        // Has to be in place before subscribeToOrder, which fetches and locks the order through
        // this path.
        route("GET /api/order/lock/o-1", json(held));
        auto taking = window->container().notifier(takingOrderProvider);
        EXPECT_TRUE(testutil::runTask(taking->subscribeToOrder(QStringLiteral("o-1"))).value_or(nullptr));
        // Installed before the menu is pushed, so the hint's time starts on this clock and passes
        // only when a test advances it.
        setUiClock(clock);
        EXPECT_TRUE(window->router().push(QStringLiteral("/em-v1-menu")));
        EXPECT_TRUE(waitForRoute(QStringLiteral("/em-v1-menu")));
        return page();
    }
    // Looks at the widget itself, while isSignInHintShown gives the page's own state; the tests
    // check both so that the two cannot drift apart.
    bool hintVisible() const { return page() && page()->signInHint() && page()->signInHint()->isVisible(); }

    // Within this class the name hides the clock that the other menu tests advance, so advance
    // here moves only the time of the screens.
    std::shared_ptr<ManualEventClock> clock = std::make_shared<ManualEventClock>();
};

TEST_F(EMenuSignInHintTest, ShowsOnlyWithRewardsAndNoCustomer)
{
    const struct {
        const char* name;
        bool rewards;
        const char* customer;
        bool shown;
    } cases[] = {
        {"rewards, no customer", true, nullptr, true},
        {"rewards, empty customer", true, "", true},
        {"rewards, a customer", true, "cu-1", false},
        {"no rewards", false, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* menu = open(c.rewards, c.customer);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->isSignInHintShown(), c.shown);
        EXPECT_EQ(hintVisible(), c.shown);
        // Each row opens its own home page and menu, so the menu of the previous row is closed
        // first and the clock is taken back.
        window->router().pop();
        ASSERT_TRUE(waitForRoute(QStringLiteral("/em-v1-home")));
        setUiClock(nullptr);
    }
}

TEST_F(EMenuSignInHintTest, HasFivePartsAndGoesAfterFiveSeconds)
{
    auto* menu = open(true, nullptr);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(hintVisible());
    auto* hint = menu->signInHint();
    // 50 logical pixels, scaled as the header is.
    EXPECT_EQ(hint->height(), kit::r(emenu::kLogicalPixel * 50));
    // The line is rich text with links in it, so the wording is compared after the markup has been
    // removed.
    const QString shown = QTextDocumentFragment::fromHtml(hint->line()->text()).toPlainText();
    EXPECT_EQ(shown, QStringLiteral("Members earn points on every order. Sign in or join now to collect them."));
    // These targets are what linkActivated reports when a link is used, so the page depends on
    // them to tell the two forms apart.
    EXPECT_TRUE(hint->line()->text().contains(QStringLiteral("href=\"signIn\"")));
    EXPECT_TRUE(hint->line()->text().contains(QStringLiteral("href=\"signUp\"")));
    screenshot(QStringLiteral("emenu_menu_sign_in_hint"));
    // Checks both sides of the limit: still visible one millisecond before the time is up, gone
    // exactly on it.
    clock->advance(EMenuSignInHint::kShownMs - 1);
    EXPECT_TRUE(hintVisible());
    clock->advance(1);
    EXPECT_FALSE(menu->isSignInHintShown());
    EXPECT_FALSE(hintVisible());
}

TEST_F(EMenuSignInHintTest, TheCloseIconHidesItAndAGonePageIgnoresTheTimer)
{
    auto* menu = open(true, nullptr);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(click(QStringLiteral("EMenuSignInHintClose")));
    EXPECT_FALSE(menu->isSignInHintShown());
    EXPECT_FALSE(hintVisible());
    window->router().pop();
    ASSERT_TRUE(waitForRoute(QStringLiteral("/em-v1-home")));
    settle();
    // A timer still running would fire now, after its page has closed. The count of 0 shows that
    // none is left.
    clock->advance(EMenuSignInHint::kShownMs);
    EXPECT_EQ(clock->activeCount(QStringLiteral("signInHint")), 0);
}

TEST_F(EMenuSignInHintTest, EachLinkOpensTheSignInDialog)
{
    for (const char* href : {"signIn", "signUp"}) {
        SCOPED_TRACE(href);
        auto* menu = open(true, nullptr);
        ASSERT_NE(menu, nullptr);
        // Sends the label's own signal instead of clicking, because the position of a link inside
        // the text is not known here.
        emit menu->signInHint()->line()->linkActivated(QString::fromLatin1(href));
        ASSERT_NE(waitForOverlay(QStringLiteral("EMenuCustomerAuth")), nullptr);
        ASSERT_TRUE(click(QStringLiteral("EMenuCustomerAuthClose")));
        // With a limit of 0 the inner call only takes a look, and waitUntil does the waiting for
        // the dialog to go.
        ASSERT_TRUE(testutil::waitUntil([&] { return !waitForOverlay(QStringLiteral("EMenuCustomerAuth"), 0); }));
        window->router().pop();
        ASSERT_TRUE(waitForRoute(QStringLiteral("/em-v1-home")));
        setUiClock(nullptr);
    }
}

}  // namespace
