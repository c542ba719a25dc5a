/*
 * Drives the handheld menu panel inside an order page, with scripted server answers behind it and
 * a clock that stands still. A test routes the answers it needs, opens the page through openMenu,
 * taps widgets by object name, then checks the panel, the state in the window's container and the
 * requests the server recorded. Menus are filtered by the current time, so the clock has to be in
 * place before the page is built. Taps start asynchronous work, so results are awaited, and an
 * expected silence is checked by letting a short wait run out.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QUrlQuery>

#include "catalogue_fixture.h"
#include "order_page_fixture.h"
#include "providers/order_detail_request.h"
#include "providers/selected_order_items.h"
#include "ui/general/portrait_pos/pages/taking_order_page/taking_order_menu.h"
#include "ui/general/portrait_pos/widgets/options_modal.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shared_widgets/number_input_popup.h"
#include "utils/date_time.h"

using namespace handheldordertest;

namespace {

// Gives the panel tests one catalogue, a fixed Tuesday evening and one open order, o-1. Clock is
// handed the address of a member, so it is set before the base fixture starts and reset to null
// after the base has shut down; otherwise it would point at a destroyed fixture in the next test.
class MenuPanel : public OrderPageTest {
protected:
    void catalogue(QJsonObject& c) override { putCatalogue(c); }
    void SetUp() override
    {
        // Tuesday 10 March 2026, 23:30: Dinner is on.
        Clock::setCurrent(&clock);
        OrderPageTest::SetUp();
        route("GET /v2/order/party/o-1", Answer::empty(404));
    }
    void TearDown() override
    {
        OrderPageTest::TearDown();
        Clock::setCurrent(nullptr);
    }
    PortraitPosTakingOrderMenu* openMenu(QJsonArray lines = {})
    {
        openPage(orderDoc("o-1", "open", oneSeat(lines)), true);
        return waitFor<PortraitPosTakingOrderMenu>(QStringLiteral("PortraitPosTakingOrderMenu"));
    }
    static QStringList menuNames(const QList<MenuPtr>& menus)
    {
        QStringList out;
        for (const auto& m : menus) out << m->nameList.value(0).localName.value_or(QString());
        return out;
    }
    static QList<int> itemIds(const QList<MenuMenuItemPtr>& rows)
    {
        QList<int> out;
        for (const auto& r : rows) out << r->menuItemId.value_or(0);
        return out;
    }
    QJsonObject lastBody(const QByteArray& methodAndPath) const
    {
        QJsonObject body;
        // No break on a match: the last request to this method and path wins, which lets a test
        // look at its second POST. Without a match the object stays empty.
        for (const auto& r : server.requests())
            if (r.method + ' ' + r.rawPath == methodAndPath) body = QJsonDocument::fromJson(r.body).object();
        return body;
    }
    // True says that the card was found and clicked, not that the panel accepted the tap: a
    // sold-out card gives true as well.
    bool tapItem(int id) { return click(QStringLiteral("PortraitPosTakingOrderMenuItemCard-") + QString::number(id)); }

    FixedClock clock{DateTime::fromParts(2026, 3, 10, 23, 30).value()};
};

TEST_F(MenuPanel, FiltersAndOrder)
{
    auto* panel = openMenu();
    ASSERT_NE(panel, nullptr);
    // On the categories page of the first menu by order, Dinner, whose schedule runs now.
    EXPECT_EQ(panel->pagerPage(), 1);
    EXPECT_EQ(menuNames(panel->visibleMenus()), (QStringList{"Dinner", "Lunch", "Brunch"}));
    // The index counts the visible menus in the order shown, not menu ids: 1 is Lunch here,
    // because Dinner stands first.
    panel->menusOnSelected(1);
    ASSERT_EQ(panel->visibleCategories().size(), 2);  // the inactive category is left out
    EXPECT_EQ(panel->visibleCategories()[0]->menuCategoryID, 2);
    // Active rows with an item, by their order; sold out is listed, the retired one and the row
    // without an item are not.
    EXPECT_EQ(itemIds(panel->visibleItems()), (QList<int>{10, 11, 12}));

    // The schedule across midnight: from 22:00 on Tuesday into Wednesday night until 02:00.
    for (auto [when, shown] : {std::pair{DateTime::fromParts(2026, 3, 10, 21, 59).value(), false},
                               std::pair{DateTime::fromParts(2026, 3, 10, 22, 1).value(), true},
                               std::pair{DateTime::fromParts(2026, 3, 11, 0, 30).value(), true},
                               std::pair{DateTime::fromParts(2026, 3, 11, 2, 30).value(), false}}) {
        // The filter is called directly on the store's menus and goes by the moved clock, so the
        // open panel plays no part. Wednesday 00:30 is the telling case: it must match through
        // Tuesday's schedule, whose end at 02:00 lies before its start at 22:00. By 02:30 that
        // tail is over.
        clock.set(when);
        EXPECT_EQ(menuNames(HandheldMenuFilters::visibleMenus(currentStoreSnapshot()->menus())).contains("Dinner"),
                  shown)
            << when.toIso8601String().toStdString();
    }
}

TEST_F(MenuPanel, PagerMenusCategoriesAndBadges)
{
    // Two unsent Tea lines (2 and 3) and a sent one.
    auto* panel =
        openMenu({line("d1", 10, "new", 0, {{"quantity", 2}}), line("d2", 10, "modified", 1, {{"quantity", 3}}),
                  line("d3", 10, "sent", 2, {{"quantity", 4}}), line("d4", 11, "sent", 3)});
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderMenuBack")));
    EXPECT_EQ(panel->pagerPage(), 0);
    // Page changes are animated; a picture taken earlier would catch the panel between two pages.
    ASSERT_TRUE(testutil::waitUntil([&] { return !panel->isAnimating(); }));
    screenshot(QStringLiteral("handheld_menu_menus"));
    // Three menus: the last row holds one button.
    EXPECT_NE(find(QStringLiteral("PortraitPosTakingOrderMenuButton-2")), nullptr);
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderMenuButton-1")));
    EXPECT_EQ(panel->pagerPage(), 1);
    EXPECT_EQ(panel->selectedMenuIndex(), 1);
    ASSERT_TRUE(testutil::waitUntil([&] { return !panel->isAnimating(); }));
    auto* tea = find<PortraitPosTakingOrderMenuItemCard>(QStringLiteral("PortraitPosTakingOrderMenuItemCard-10"));
    auto* soup = find<PortraitPosTakingOrderMenuItemCard>(QStringLiteral("PortraitPosTakingOrderMenuItemCard-11"));
    ASSERT_NE(tea, nullptr);
    // 2 of the new line plus 3 of the modified one. Counting the sent line's 4 as well would give
    // 9.
    EXPECT_EQ(tea->quantity(), 5);
    EXPECT_EQ(soup->quantity(), 0);  // only sent lines: no badge
    screenshot(QStringLiteral("handheld_menu_items"));

    // A category tap empties the line selection; a menu tap does not.
    auto selection = window->container().notifier(selectedOrderItemsProvider);
    selection->replaceSelectionWithOne(SelectedOrderItem::fromOrderDetail(
        0, toOrder(orderDoc("o", "open", oneSeat({line("d1", 10, "new", 0)}))).seatList[0].detailsList[0]));
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderMenuBack")));
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderMenuButton-1")));
    EXPECT_EQ(window->container().read(selectedOrderItemsProvider).size(), 1);
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderMenuCategory-1")));
    EXPECT_EQ(panel->selectedCategoryIndex(), 1);
    EXPECT_EQ(itemIds(panel->visibleItems()), (QList<int>{20, 21, 30}));
    EXPECT_TRUE(window->container().read(selectedOrderItemsProvider).isEmpty());
}

// Nothing shown in the first menu, no categories in the second.
class EmptyMenuPanel : public MenuPanel {
protected:
    void catalogue(QJsonObject& c) override
    {
        putCatalogue(c);
        // Replaces the menus key alone, so whatever else putCatalogue wrote stays. Lunch keeps one
        // category whose single row names item 999, and Empty has no category at all.
        c["menus"] =
            QJsonArray{menu(1, "Lunch", 0, {categoryLink(1, 3, 0, {row(1, 999, 0)})}), menu(2, "Empty", 1, {})};
    }
};

TEST_F(EmptyMenuPanel, ShowsAnEmptyPanel)
{
    auto* panel = openMenu();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->visibleCategories().size(), 0);
    EXPECT_TRUE(panel->visibleItems().isEmpty());
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderMenuButton-1")));
    EXPECT_TRUE(panel->visibleCategories().isEmpty());
}

// ---- adding ----

TEST_F(MenuPanel, TheOrderCheckRefusesWithAToast)
{
    ASSERT_NE(openMenu(), nullptr);
    // The panel opens on Dinner. Back and button 1 lead to Lunch, whose first category holds the
    // cards for items 10, 11 and 12.
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderMenuBack")));
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderMenuButton-1")));
    // No answer from the check: "Oops".
    route("GET /api/order/is-valid", Answer::empty(404));
    // The tap asks the server first whether the order is valid. The POST that adds the item comes
    // after that check, so a refusal must leave the count of POSTs at zero.
    ASSERT_TRUE(tapItem(10));
    ASSERT_TRUE(testutil::waitUntil([&] { return lastToast() == "Oops"; }));
    // A reason: that reason.
    route("GET /api/order/is-valid", json(QJsonObject{{"detailID", "d1"}, {"reason", "Table A1 is closed"}}));
    ASSERT_TRUE(tapItem(10));
    ASSERT_TRUE(testutil::waitUntil([&] { return lastToast() == "Table A1 is closed"; }));
    EXPECT_EQ(requestsTo("POST /v3/details"), 0);
}

TEST_F(MenuPanel, APlainItemGoesAfterTheSelectedLine)
{
    const QJsonArray lines{line("d1", 10, "sent", 0), line("d2", 10, "sent", 1)};
    ASSERT_NE(openMenu(lines), nullptr);
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderMenuBack")));
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderMenuButton-1")));
    route("POST /v3/details",
          json(orderDoc("o-1", "open",
                        oneSeat({line("d1", 10, "sent", 0), line("d9", 10, "new", 1), line("d2", 10, "sent", 2)}))));
    const Order held = *window->container().read(takingOrderProvider);
    window->container()
        .notifier(selectedOrderItemsProvider)
        ->replaceSelectionWithOne(SelectedOrderItem::fromOrderDetail(0, held.seatList[0].detailsList[0]));
    ASSERT_TRUE(tapItem(10));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v3/details") == 1; }));
    QJsonObject body = lastBody("POST /v3/details");
    EXPECT_EQ(body["itemId"].toInt(), 10);
    EXPECT_EQ(body["menuId"].toInt(), 1);
    // The selected d1 stands at 0, so the new line is asked for at 0 + 1, ahead of d2.
    EXPECT_EQ(body["index"].toInt(), 1);
    EXPECT_EQ(body["quantity"].toInt(), 1);
    // The new line is selected; with nothing selected the add carries no position.
    ASSERT_TRUE(testutil::waitUntil([&] {
        // Both earlier lines are sent and give no badge, so a badge of 1 appears once the answer
        // with d9 has reached the panel. Clearing the selection before that would be undone when
        // the new line gets selected.
        return find<PortraitPosTakingOrderMenuItemCard>(QStringLiteral("PortraitPosTakingOrderMenuItemCard-10"))
                   ->quantity() == 1;
    }));
    window->container().notifier(selectedOrderItemsProvider)->clearSelection();
    ASSERT_TRUE(tapItem(10));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v3/details") == 2; }));
    // The non-const operator[] of QJsonObject inserts a null for a missing key, so an absent index
    // and an explicit null both pass.
    EXPECT_TRUE(lastBody("POST /v3/details")["index"].isNull());
    // A sold-out card takes no tap.
    ASSERT_TRUE(tapItem(12));
    // The wait is meant to time out: a third POST within 300 ms would be the failure.
    EXPECT_FALSE(testutil::waitUntil([&] { return requestsTo("POST /v3/details") == 3; }, 300));
}

TEST_F(MenuPanel, AScaleItemAsksForItsWeight)
{
    ASSERT_NE(openMenu(), nullptr);
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderMenuBack")));
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderMenuButton-1")));
    route("POST /v3/details", json(orderDoc("o-1", "open", oneSeat({line("d9", 11, "new", 0)}))));
    // One way to leave the weight popup. The field requests is how many POSTs this case adds, and
    // sent is the weight expected in the body, compared when there is a POST.
    struct Case {
        const char* name;
        std::optional<double> weight;  // none: the popup is cancelled
        int requests;
        double sent;
    };
    // Running total, since the server keeps the requests of earlier cases: 0 after Cancelled, 1
    // after Zero, 2 after TwoAndAHalf.
    int requests = 0;
    for (const Case& c :
         {Case{"Cancelled", std::nullopt, 0, 0}, Case{"Zero", 0.0, 1, 0}, Case{"TwoAndAHalf", 2.5, 1, 2.5}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(tapItem(11));
        auto* popup = qobject_cast<NumberInputPopup*>(waitForOverlay(QStringLiteral("NumberInputDialog")));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->findChild<DialogHeader*>()->title(), "Enter Weight (lb)");
        // Tests whether there is a weight, not whether it is above zero. 0.0 takes this branch, is
        // answered like any other number and still adds the item, unlike a cancel.
        if (c.weight) {
            NumberInputEntry entry;
            entry.number = *c.weight;
            popup->answer(entry);
        } else {
            // The cancel icon of its title bar.
            auto* header = popup->findChild<DialogHeader*>();
            auto* close = header->findChild<QAbstractButton*>();
            ASSERT_NE(close, nullptr);
            QTest::mouseClick(close, Qt::LeftButton);
        }
        requests += c.requests;
        if (c.requests) {
            ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v3/details") == requests; }));
            EXPECT_EQ(lastBody("POST /v3/details")["weight"].toDouble(), c.sent);
        } else {
            EXPECT_FALSE(testutil::waitUntil([&] { return requestsTo("POST /v3/details") > requests; }, 300));
        }
    }
}

TEST_F(MenuPanel, AnItemWithOptionsOpensTheSheet)
{
    ASSERT_NE(openMenu(), nullptr);
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderMenuBack")));
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderMenuButton-1")));
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderMenuCategory-1")));
    ASSERT_TRUE(tapItem(21));
    ASSERT_NE(waitForOverlay(QStringLiteral("PortraitPosTakingOrderOptionsModal")), nullptr);
    // Composed with the default variant and its price.
    const auto body = window->container().read(orderDetailRequestProvider);
    ASSERT_TRUE(body.has_value());
    EXPECT_EQ(body->menuId, 1);
    EXPECT_EQ(body->menuItemId, 21);
    EXPECT_EQ(body->variantId, 81);
    EXPECT_EQ(body->basePrice, 7.0);
    EXPECT_EQ(requestsTo("POST /v3/details"), 0);
}

// ---- the operations bar and the note ----

TEST_F(MenuPanel, OperationsBarStates)
{
    ASSERT_NE(openMenu(), nullptr);
    // An empty order has nothing to send and nothing to pay, while Hold and Note work from the
    // start.
    EXPECT_FALSE(enabled(QStringLiteral("PortraitPosTakingOrderMenuSend")));
    EXPECT_TRUE(enabled(QStringLiteral("PortraitPosTakingOrderMenuHold")));
    EXPECT_FALSE(enabled(QStringLiteral("PortraitPosTakingOrderMenuPay")));
    EXPECT_TRUE(enabled(QStringLiteral("PortraitPosTakingOrderMenuNote")));
    // Swaps the order under the open panel. A sent line can be paid but leaves nothing new to
    // send, so Send stays off.
    hold(orderDoc("o-1", "open", oneSeat({line("d1", 10, "sent", 0)})));
    EXPECT_FALSE(enabled(QStringLiteral("PortraitPosTakingOrderMenuSend")));
    EXPECT_TRUE(enabled(QStringLiteral("PortraitPosTakingOrderMenuPay")));
    hold(orderDoc("o-1", "open", oneSeat({line("d1", 10, "new", 0)})));
    EXPECT_TRUE(enabled(QStringLiteral("PortraitPosTakingOrderMenuSend")));
}

TEST_F(MenuPanel, HoldLeavesAndReleasesWithoutForce)
{
    route("GET /api/order/unlock", json(QJsonObject{}));
    ASSERT_NE(openMenu(), nullptr);
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderMenuHold")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    // The route change, the release and the emptied provider may come at different moments, so
    // each is awaited. A null order stands for no open order.
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /api/order/unlock") == 1; }));
    ASSERT_TRUE(testutil::waitUntil([&] { return window->container().read(takingOrderProvider) == nullptr; }));
}

TEST_F(MenuPanel, TheNoteSheet)
{
    route("POST /api/order/note", json(orderDoc("o-1", "open", oneSeat({}), {{"note", "  "}})));
    ASSERT_NE(openMenu(), nullptr);
    hold(orderDoc("o-1", "open", oneSeat({}), {{"note", "Allergy"}}));
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderMenuNote")));
    auto* sheet = qobject_cast<PortraitPosTakingOrderNoteModal*>(
        waitForOverlay(QStringLiteral("PortraitPosTakingOrderNoteModal")));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->field()->toPlainText(), "Allergy");
    // Empty: Save is faded and does nothing.
    sheet->field()->clear();
    auto* save =
        sheet->findChild<PortraitPosTakingOrderPrimaryButton*>(QStringLiteral("PortraitPosTakingOrderNoteSave"));
    EXPECT_TRUE(save->isFaded());
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(window->overlays().top(), sheet);
    // Spaces only can be saved.
    sheet->field()->setPlainText(QStringLiteral("  "));
    // The text is not trimmed before the check for empty, so two spaces count as a note.
    EXPECT_FALSE(save->isFaded());
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().top() == nullptr; }));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /api/order/note") == 1; }));
}

}  // namespace

namespace {

// A touch-only handheld types the kitchen note on the program's keyboard: a tap on "Enter a note"
// brings it up clear of the field, its keys type the note, a tap outside closes it and leaves
// Save in reach, which sends what was typed.
TEST_F(MenuPanel, TheKitchenNoteIsTypedOnTheOnScreenKeyboard)
{
    route("POST /api/order/note", json(orderDoc("o-1", "open", oneSeat({}), {{"note", "no ice"}})));
    ASSERT_NE(openMenu(), nullptr);
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderMenuNote")));
    auto* sheet = qobject_cast<PortraitPosTakingOrderNoteModal*>(
        waitForOverlay(QStringLiteral("PortraitPosTakingOrderNoteModal")));
    ASSERT_NE(sheet, nullptr);
    settle();
    QPlainTextEdit* field = sheet->field();
    EXPECT_EQ(field->placeholderText(), QStringLiteral("Enter a note"));
    // QPlainTextEdit takes mouse events on its viewport, so the click goes there and not to the
    // field itself.
    QTest::mouseClick(field->viewport(), Qt::LeftButton, {}, field->viewport()->rect().center());
    QWidget* strip = waitFor(QStringLiteral("FieldKeyboardStrip"));
    ASSERT_NE(strip, nullptr) << "a tap on the note brings the keyboard";
    EXPECT_TRUE(waitFor(QStringLiteral("FieldKeyboardLetters")));
    // The field's corner is mapped to the window before the two rectangles are compared.
    // geometry() is relative to the strip's parent, so the comparison counts on the strip sitting
    // directly in the window.
    EXPECT_FALSE(strip->geometry().intersects(QRect(field->mapTo(window.get(), QPoint()), field->size())))
        << "the keyboard leaves the note in sight";
    for (const char* key : {"n", "o", "Space", "i", "c", "e"})
        ASSERT_TRUE(click(QStringLiteral("VirtualKeyboardKey-") + QLatin1String(key))) << key;
    EXPECT_EQ(field->toPlainText(), QStringLiteral("no ice"));
    screenshot(QStringLiteral("handheld_note_keyboard"));
    // The sheet's title serves as a place outside the note. The tap must close the keyboard
    // without closing the sheet or losing the text.
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderNoteTitle")));
    EXPECT_FALSE(strip->isVisible()) << "a tap outside the note closes the keyboard";
    EXPECT_EQ(field->toPlainText(), QStringLiteral("no ice"));
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderNoteSave")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /api/order/note") == 1; }));
    QString sent;
    // The note travels in the query, not in the body. FullyDecoded turns percent escapes such as
    // %20 back into characters, so the space can be compared.
    for (const auto& r : server.requests())
        if (r.rawPath == "/api/order/note")
            sent = QUrlQuery(QString::fromUtf8(r.rawQuery)).queryItemValue(QStringLiteral("note"), QUrl::FullyDecoded);
    EXPECT_EQ(sent, QStringLiteral("no ice"));
}

}  // namespace
