/*
 * Drives the self-order options page and the combo item page behind it against a fake server,
 * using a config of its own, and checks the shown step, tiles, toasts, paths and recorded
 * requests. The fixtures build on each other: Options opens the page for item 200, Steps walks its
 * four steps, and ComboPage goes on to the second page for item 301. What the page shows after a
 * tap comes from the routed answer, so a test sets the route first, then taps, then waits for the
 * new state. Routes and request counts are shared through the fixture and last for the whole test,
 * so later checks in a test compare running totals.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QLabel>
#include <QPropertyAnimation>
#include <QUrlQuery>

#include "kiosk_fixture.h"
#include "models/orvo/data/data.h"
#include "providers/selected_order_items.h"
#include "route_config/portrait_kiosk_config/portrait_kiosk_router.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/portrait_kiosk/pages/combo_options_page/combo_item_options_page.h"
#include "ui/general/portrait_kiosk/pages/options_page/kiosk_modifications_page.h"
#include "ui/general/portrait_kiosk/pages/options_page/option_view.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_option_tile.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/status_alerts.h"

using namespace kiosktest;

namespace {

// A combo item (200) that is multi-priced over variant group 8 and has two self-order groups:
// 50 (options, up to 2, the same option more than once) and 51 (requests, at least 1). Its
// section "Side" needs one of 300 (nothing more to choose) or 301 (sizes of its own and a "Dip"
// group, 52, that needs one).
const char* kOptions = R"({
  "menus": [{"id": 2, "active": true, "isForSelfOrder": true, "isUsingSchedule": false, "orderIndex": 1, "menuCategories": [
    {"menuID": 2, "menuCategoryID": 11, "orderIndex": 1, "items": [
      {"menuId": 2, "menuItemId": 200, "menuCategoryId": 11, "orderIndex": 0, "defaultPrice": 8, "multiPrice": true,
       "prices": [{"variantId": 1, "price": 8, "isActived": true, "isDefault": true},
                  {"variantId": 2, "price": 9.5, "isActived": true}]},
      {"menuId": 2, "menuItemId": 300, "menuCategoryId": 11, "orderIndex": 1, "defaultPrice": 2},
      {"menuId": 2, "menuItemId": 301, "menuCategoryId": 11, "orderIndex": 2, "defaultPrice": 2}]}]}],
  "menuCategories": [{"id": 11, "active": true, "isForSelfOrder": true, "nameList": [{"languageID": 1, "localName": "Mains"}]}],
  "menuItems": [
    {"id": 200, "active": true, "isForSelfOrder": true, "description": "Noodles with a side",
     "nameList": [{"languageID": 1, "localName": "Noodle Combo"}],
     "variantGroups": [{"menuItemID": 200, "variantGroupID": 8}],
     "modifierGroups": [{"menuItemID": 200, "modifierGroupID": 51}, {"menuItemID": 200, "modifierGroupID": 50}],
     "comboSections": [{"id": "s1", "sectionName": "Side", "minSelections": 1, "maxSelections": 2, "orderIndex": 0, "items": [
       {"sectionId": "s1", "menuItemId": 300, "price": 0, "orderIndex": 0},
       {"sectionId": "s1", "menuItemId": 301, "price": 1.5, "orderIndex": 1,
        "prices": [{"variantId": 5, "variantName": "Large", "price": 1, "orderIndex": 0, "enabled": true}]}]}]},
    {"id": 300, "active": true, "isForSelfOrder": true, "nameList": [{"languageID": 1, "localName": "Salad"}]},
    {"id": 301, "active": true, "isForSelfOrder": true, "nameList": [{"languageID": 1, "localName": "Fries"}],
     "modifierGroups": [{"menuItemID": 301, "modifierGroupID": 52}]}
  ],
  "variantGroups": [{"id": 8, "orderIndex": 0, "nameList": [{"languageID": 1, "fullName": "Size"}], "variantList": [
    {"id": 1, "nameList": [{"languageID": 1, "fullName": "Regular"}]},
    {"id": 2, "nameList": [{"languageID": 1, "fullName": "Large"}]}]}],
  "modificationGroups": [
    {"id": 50, "isSelfOrder": true, "type": "1", "minSelections": 0, "maxSelections": 2, "allowSameOption": true, "orderIndex": 1,
     "nameList": [{"languageID": 1, "localName": "Toppings"}],
     "modifierItems": [{"id": 501, "isSelfOrder": true, "orderIndex": 0, "price": 0.5, "nameList": [{"languageID": 1, "localName": "Egg"}]},
                       {"id": 502, "isSelfOrder": false, "orderIndex": 1, "price": 1, "nameList": [{"languageID": 1, "localName": "Hidden"}]}]},
    {"id": 51, "isSelfOrder": true, "type": "0", "minSelections": 1, "maxSelections": 1, "orderIndex": 2,
     "nameList": [{"languageID": 1, "localName": "Spice"}],
     "modifierItems": [{"id": 511, "isSelfOrder": true, "orderIndex": 0, "price": 0, "nameList": [{"languageID": 1, "localName": "Mild"}]}]},
    {"id": 52, "isSelfOrder": false, "type": "1", "minSelections": 1, "maxSelections": 2, "allowSameOption": true, "orderIndex": 3,
     "nameList": [{"languageID": 1, "localName": "Dip"}],
     "modifierItems": [{"id": 521, "orderIndex": 0, "price": 0.25, "nameList": [{"languageID": 1, "localName": "Ketchup"}]}]}
  ]
})";

// Uses the id "o-1" that SetUp also gives the created order, so every answer about a line belongs
// to the order the kiosk already holds.
QJsonObject orderWithLine(QJsonObject line)
{
    return orderJson("o-1").lines({line});
}

// The order line for item 200 before anything is chosen. A key in extra is added, or replaces the
// default of the same name, because it is written last; baseLine({{"variantID", 1}}) is the plain
// line plus its variant.
QJsonObject baseLine(QJsonObject extra = {})
{
    QJsonObject line{{"id", "d1"},
                     {"menuItemID", 200},
                     {"quantity", 1},
                     {"subtotalAmount", 8.0},
                     {"addedTime", "2026-03-01T12:30:00"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) line[it.key()] = it.value();
    return line;
}

// Leaves each test on the options page with a new line "d1" in order "o-1". A failed ASSERT in
// SetUp keeps the test body from running, so the tests use `options` without checking it for null.
class Options : public KioskTest {
protected:
    void SetUp() override
    {
        // The base SetUp has to run first, since the loop below writes into its config. Whole
        // top-level keys are replaced, not merged: "menus" from kOptions takes the place of the
        // entire earlier "menus" value, while keys that kOptions lacks stay as they were.
        KioskTest::SetUp();
        const QJsonObject parts = QJsonDocument::fromJson(kOptions).object();
        for (auto it = parts.begin(); it != parts.end(); ++it) config[it.key()] = it.value();
        applyConfig();
        openKiosk();
        // The created order has no line yet; the line comes with the answers to the item tap
        // further down. Each route stands before the click that needs it.
        route("POST /api/order", json(orderJson("o-1")));
        ASSERT_TRUE(click(QStringLiteral("KioskHomePageStart")));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/menu")));
        // Adding the item answers with a line that has no variant, and the variant request answers
        // with variant 1, the default in the item's prices. Both must be routed before the tile is
        // clicked.
        route("POST /v3/details", json(orderWithLine(baseLine())));
        route("POST /api/details/variant", json(orderWithLine(baseLine({{"variantID", 1}}))));
        auto* tile = waitFor<QWidget>(QStringLiteral("KioskMenuPageItemWidget-200"));
        ASSERT_NE(tile, nullptr);
        // Hits the tile a third of the way down rather than at its centre: a tile of 200 by 300 is
        // clicked at (100, 100).
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->width() / 2, tile->height() / 3));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/options")));
        options = waitFor<OptionView>(QStringLiteral("OptionView"));
        ASSERT_NE(options, nullptr);
    }
    // The button's label tells the steps apart: the tests expect "Next" on steps 0 to 2 and "Add
    // to Cart" on step 3.
    QString mainText() { return waitFor<Button>(QStringLiteral("OptionViewMain"))->options().label; }
    // Sends nothing itself; the page sees the line only once a tap makes one of these requests.
    // The line must be complete, with the choices made earlier, as it stands for all the server
    // holds. The order check and the removal of the whole line are not covered, so tests route
    // those themselves.
    void serverLine(QJsonObject line)
    {
        // The next answer about the line, whatever is asked.
        for (const char* r : {"POST /api/modifier/toggle", "POST /api/modifier/quantity", "DELETE /api/modifier",
                              "POST /api/combodetail", "DELETE /api/combodetail", "POST /api/combodetail/variant",
                              "POST /api/details/variant", "POST /api/details/quantity"})
            route(r, json(orderWithLine(line)));
    }
    // Found in the window by SetUp, not owned here, and set once per test.
    OptionView* options = nullptr;
};

// The answer to the removal is an order without lines. The request is waited for separately, since
// the menu can be back before the server has recorded it.
TEST_F(Options, BackOnTheFirstStepDropsTheNewLine)
{
    route("DELETE /api/details", json(orderJson("o-1")));
    ASSERT_TRUE(click(QStringLiteral("OptionViewBack")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/menu")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("DELETE /api/details") == 1; }));
}

}  // namespace

namespace {

// One choice in the section "s1". Taking the same item twice is one entry with a higher quantity,
// so comboEntry("c1", 300, 2) alone reaches the section's maximum of two. Keys in extra win over
// the defaults.
QJsonObject comboEntry(const QString& id, int itemId, int quantity = 1, QJsonObject extra = {})
{
    QJsonObject entry{
        {"id", id}, {"menuItemID", itemId}, {"comboSectionID", "s1"}, {"quantity", quantity}, {"orderIndex", 0}};
    for (auto it = extra.begin(); it != extra.end(); ++it) entry[it.key()] = it.value();
    return entry;
}
// The two ids must belong together in kOptions: 501 to group 50, 511 to group 51 and 521 to group
// 52.
QJsonObject modifierEntry(int id, int group, int quantity = 1)
{
    return QJsonObject{{"modifierItemID", id}, {"modifierGroupID", group}, {"quantity", quantity}};
}

// Adds the moves through the steps. Pages count from 0: the combo section, the variant, the
// toppings (group 50) and the spice (group 51).
class Steps : public Options {
protected:
    // An ASSERT in a void helper ends only the helper, and the calling test runs on. Callers
    // therefore wait for the effect of the tap and fail there.
    void tapTile(const QString& name)
    {
        auto* tile = waitFor<QWidget>(name);
        ASSERT_NE(tile, nullptr) << name.toStdString();
        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    }
    // The salad is added to the side section; the line then has its side.
    void addSalad(QJsonObject line)
    {
        route("POST /api/combodetail", json(orderWithLine(line)));
        tapTile(QStringLiteral("ComboSectionComboItem-300"));
        // Counts entries, not quantities, so this also holds for a line whose single salad entry
        // has quantity 2. A line passed in with no entry or with two would never satisfy it.
        ASSERT_TRUE(testutil::waitUntil([&] { return selectedLine().comboDetailsList.size() == 1; }));
        settle();
    }
    // Without a selected line this gives a default OrderDetail, so the waits can poll it at any
    // time and simply find their condition not met yet.
    OrderDetail selectedLine() const
    {
        const auto selected = window->container().read(selectedOrderDetailsProvider);
        return selected.isEmpty() ? OrderDetail{} : selected.first();
    }
    // Once the slide to the step has ended.
    void shownStep(const QString& name)
    {
        // Used before screenshots, which would otherwise catch the page between two steps. This
        // lookup does not wait, so the step has to exist already.
        ASSERT_NE(find<QWidget>(name), nullptr);
        auto* slide = options->findChild<QPropertyAnimation*>();
        ASSERT_NE(slide, nullptr);
        EXPECT_TRUE(testutil::waitUntil([&] { return slide->state() == QAbstractAnimation::Stopped; }));
    }
    // Returns the result instead of asserting, so that a test can stop on it with ASSERT_TRUE and
    // a helper with a return value can use EXPECT_TRUE.
    bool onStep(int page)
    {
        return testutil::waitUntil([&] { return options->currentPage() == page; });
    }
    // The side chosen, then forward to `step`; the line as the server holds it.
    QJsonObject withSaladTo(int step)
    {
        // The walk starts on page 0, so `step` equals the number of presses: withSaladTo(2)
        // presses twice and checks pages 1 and 2. No press is held back, because the salad meets
        // the section's minimum of 1, variant 1 is set and the toppings have a minimum of 0.
        QJsonObject line = baseLine({{"variantID", 1}, {"comboDetailsList", QJsonArray{comboEntry("c1", 300)}}});
        addSalad(line);
        for (int i = 1; i <= step; ++i) {
            options->_nextOrSkipClick();
            // ASSERT cannot be used in a function that returns a value. A failed step is only
            // recorded here, which is why the callers check currentPage() again.
            EXPECT_TRUE(onStep(i));
        }
        return line;
    }
    // Side, variant and the spice request chosen: the last step with nothing short.
    void toTheLastStep()
    {
        QJsonObject line = withSaladTo(3);
        ASSERT_EQ(options->currentPage(), 3);
        // `line` still holds variant 1 and the salad "c1", so the answer adds the spice without
        // losing the earlier choices. One request meets the minimum of 1 in group 51.
        line["modifierList"] = QJsonArray{modifierEntry(511, 51)};
        serverLine(line);
        tapTile(QStringLiteral("OptionViewModifier-511"));
        ASSERT_TRUE(testutil::waitUntil([&] { return selectedLine().modifierList.size() == 1; }));
        settle();
    }
};

// Combo, variant, then the two self-order groups by their order; the button moves on three times
// and adds on the fourth; the combo's side and the spice minimum hold the guest back.
TEST_F(Steps, ComboVariantAndTwoGroupsWithTheirHeadingsAndButtons)
{
    // One page for the combo section, one for the variants and one for each of groups 50 and 51.
    // The item lists 51 before 50, but orderIndex 1 and 2 put the toppings first. Group 52 belongs
    // to item 301 and adds no page.
    ASSERT_EQ(options->pageCount(), 4);
    using K = kioskoptions::StepKind;
    EXPECT_EQ(options->steps()[0].kind, K::Combo);
    EXPECT_EQ(options->steps()[1].kind, K::Variant);
    EXPECT_EQ(options->steps()[2].kind, K::Modifier);
    EXPECT_EQ(options->steps()[3].kind, K::Modifier);
    EXPECT_NE(find<QWidget>(QStringLiteral("OptionViewModifierStep-50")), nullptr);
    EXPECT_NE(find<QWidget>(QStringLiteral("OptionViewModifierStep-51")), nullptr);
    EXPECT_EQ(mainText(), "Next");

    // No side yet: every press stops with the section's name, on any step.
    options->_nextOrSkipClick();
    // A press that is held back leaves no change to wait for, so the test lets pending work finish
    // before it checks the toast and that the page stayed. The 1 in the toast is the section's
    // minSelections.
    settle();
    EXPECT_EQ(lastToast(), "Please select at least 1 for Side");
    EXPECT_EQ(options->currentPage(), 0);
    screenshot(QStringLiteral("kiosk_options_combo_step"));

    QJsonObject line = baseLine({{"variantID", 1}, {"comboDetailsList", QJsonArray{comboEntry("c1", 300)}}});
    addSalad(line);
    auto* salad = qobject_cast<KioskOptionTile*>(find<QWidget>(QStringLiteral("ComboSectionComboItem-300")));
    ASSERT_NE(salad, nullptr);
    // The badge is the quantity of entry "c1" in the answered line.
    EXPECT_EQ(salad->badge(), 1);
    // Nothing to choose for the salad: the combo options do not open.
    EXPECT_EQ(currentPath(), "/options");

    options->_nextOrSkipClick();
    ASSERT_TRUE(onStep(1));
    EXPECT_EQ(mainText(), "Next");
    // Only variants with an active price, each with its price; the line's variant is chosen.
    auto* regular = qobject_cast<KioskOptionTile*>(waitFor<QWidget>(QStringLiteral("OptionViewVariant-1")));
    auto* large = qobject_cast<KioskOptionTile*>(waitFor<QWidget>(QStringLiteral("OptionViewVariant-2")));
    ASSERT_TRUE(regular && large);
    // These are the item's own variant prices, 8 and 9.5, written with two decimals.
    EXPECT_EQ(regular->price(), "$8.00");
    EXPECT_EQ(large->price(), "$9.50");
    EXPECT_EQ(regular->look(), KioskOptionTile::Look::Filled);
    EXPECT_EQ(large->look(), KioskOptionTile::Look::Plain);
    shownStep(QStringLiteral("OptionViewVariantStep"));
    screenshot(QStringLiteral("kiosk_options_variant_step"));

    // A variant tap sets the variant and moves on.
    line["variantID"] = 2;
    // Only variantID differs from the line held so far. The salad stays in the answer, because the
    // section's minimum applies on the later steps too.
    serverLine(line);
    tapTile(QStringLiteral("OptionViewVariant-2"));
    ASSERT_TRUE(onStep(2));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /api/details/variant") >= 1; }));
    EXPECT_EQ(mainText(), "Next");
    // The optional toppings: the hidden option is not offered; an empty step is skipped.
    EXPECT_EQ(find<QWidget>(QStringLiteral("OptionViewModifier-502")), nullptr);
    ASSERT_NE(waitFor<QWidget>(QStringLiteral("OptionViewModifier-501")), nullptr);
    // Group 50 has a minimum of 0, so the button moves on with no topping chosen.
    options->_nextOrSkipClick();
    ASSERT_TRUE(onStep(3));
    EXPECT_EQ(mainText(), "Add to Cart");
    // The spice needs one.
    options->_nextOrSkipClick();
    settle();
    // On a modifier step the toast names no group, unlike the combo section's "for Side" and the
    // combo page's "for Dip".
    EXPECT_EQ(lastToast(), "Please select at least 1");
    EXPECT_EQ(options->currentPage(), 3);
    // A missing choice stops the press before the order check is sent.
    EXPECT_EQ(requestsTo("GET /api/order/is-valid"), 0);

    // Back walks the steps without asking the server anything.
    const int before = int(server.requests().size());
    // The total over all endpoints is compared with the count taken just before, so any request
    // caused by going back would show.
    options->_backClick();
    ASSERT_TRUE(onStep(2));
    EXPECT_EQ(mainText(), "Next");
    EXPECT_EQ(int(server.requests().size()), before);
}

TEST_F(Steps, OptionTilesShowTheHeldCountAndStepIt)
{
    QJsonObject line = withSaladTo(2);
    ASSERT_EQ(options->currentPage(), 2);
    // value(0) gives a null pointer for an empty list, which the next line catches, where indexing
    // would be out of range. The first cell is option 501, as 502 is not offered.
    auto* cell = options->cells(2).value(0);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->plus(), nullptr);  // toppings allow the same option again
    EXPECT_EQ(cell->tile()->badge(), 0);
    EXPECT_FALSE(cell->minus()->isEnabled());

    // The answer holds a quantity of 2 although plus is pressed once. A badge of 2 therefore
    // proves that the tile shows the server's count and not one added up locally.
    line["modifierList"] = QJsonArray{modifierEntry(501, 50, 2)};
    serverLine(line);
    QTest::mouseClick(cell->plus(), Qt::LeftButton, {}, cell->plus()->rect().center());
    ASSERT_TRUE(testutil::waitUntil([&] { return cell->tile()->badge() == 2; }));
    EXPECT_EQ(cell->tile()->look(), KioskOptionTile::Look::Bordered);
    EXPECT_TRUE(cell->minus()->isEnabled());
    const auto sent = requestsOf("POST /api/modifier/quantity");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent[0].rawQuery.contains("modifier_id=501")) << sent[0].rawQuery.toStdString();
    shownStep(QStringLiteral("OptionViewModifierStep-50"));
    screenshot(QStringLiteral("kiosk_options_step"));
}

TEST_F(Steps, TheLastStepChecksTheOrder)
{
    toTheLastStep();
    // A request on the last step changes the line and stays.
    EXPECT_EQ(options->currentPage(), 3);
    EXPECT_EQ(mainText(), "Add to Cart");

    struct Case {
        Answer answer;
        const char* alert;  // null: the page closes
    };
    // The closing answer has to come last, since after it the options page is gone. A reason from
    // the server is shown as it is; an error status and a dropped connection share one general
    // message; an empty 204 means the order may go on.
    const Case cases[] = {
        {json(QJsonObject{{"reason", "Kitchen is closed"}}), "Kitchen is closed"},
        {Answer::empty(500),
         "An error occurred during the operation. Please return to the start and place your order again."},
        {Answer::drop(),
         "An error occurred during the operation. Please return to the start and place your order again."},
        {Answer::empty(204), nullptr},
    };
    // A running total over all cases, as the server's count is never reset. It goes 1 after the
    // reason, 2 after the 500, 4 after the drop with its repeat, and 5 after the 204.
    int checks = 0;
    for (const auto& c : cases) {
        route("GET /api/order/is-valid", c.answer);
        options->_nextOrSkipClick();
        // A check the server drops on a kept connection is sent once more, on a new one.
        checks += c.answer.action == Answer::Action::Drop ? 2 : 1;
        ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /api/order/is-valid") == checks; }));
        if (!c.alert) {
            EXPECT_TRUE(waitForRoute(QStringLiteral("/menu")));
            break;
        }
        auto* alert = waitForOverlay(QStringLiteral("FailedAlert"));
        ASSERT_NE(alert, nullptr) << c.alert;
        auto* message = alert->findChild<QWidget*>(QStringLiteral("StatusAlertMessage"));
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->property("text").toString(), c.alert);
        EXPECT_EQ(currentPath(), "/options");
        EXPECT_EQ(options->currentPage(), 3);
        // The alert may be deleted once it is answered, and QPointer then turns null, so either
        // that or isFinished() counts as closed. Without this wait the next round could find the
        // old alert and read its message.
        const QPointer<Overlay> shown = alert;
        ASSERT_TRUE(answer(QStringLiteral("FailedAlert"), QStringLiteral("StatusAlertOkButton")));
        ASSERT_TRUE(testutil::waitUntil([&] { return !shown || shown->isFinished(); }));
    }
}

// A body with a "reason" key is not a refusal by itself; an empty text lets the page close just
// like the empty 204.
TEST_F(Steps, AnAnswerWithAnEmptyReasonClosesToo)
{
    toTheLastStep();
    route("GET /api/order/is-valid", json(QJsonObject{{"reason", ""}}));
    options->_nextOrSkipClick();
    EXPECT_TRUE(waitForRoute(QStringLiteral("/menu")));
}

// The combo page of the fries: a size of their own and a dip that needs one.
class ComboPage : public Steps {
protected:
    // Keys in fries go into the combo entry "c2", not into the order line. A variantID of 5 is
    // thus the size of the fries, while the noodles keep variant 1.
    QJsonObject friesLine(QJsonObject fries = {})
    {
        QJsonObject entry = comboEntry("c2", 301);
        for (auto it = fries.begin(); it != fries.end(); ++it) entry[it.key()] = it.value();
        return baseLine({{"variantID", 1}, {"comboDetailsList", QJsonArray{entry}}});
    }
    // Adds the fries by a tap on the card or by the plus button. Both open the combo page, but
    // Cancel treats them differently afterwards, which is why the way in matters.
    void openFries(bool byCard)
    {
        route("POST /api/combodetail", json(orderWithLine(friesLine())));
        if (byCard) {
            tapTile(QStringLiteral("ComboSectionComboItem-301"));
        } else {
            // The object name sits on the tile; its parent is the cell that holds the plus and
            // minus buttons.
            auto* cell = qobject_cast<KioskOptionCell*>(
                find<QWidget>(QStringLiteral("ComboSectionComboItem-301"))->parentWidget());
            ASSERT_NE(cell, nullptr);
            QTest::mouseClick(cell->plus(), Qt::LeftButton, {}, cell->plus()->rect().center());
        }
        ASSERT_TRUE(waitForRoute(QStringLiteral("/combo-options")));
        page = qobject_cast<ComboItemOptionsPage*>(window->router().currentPage());
        ASSERT_NE(page, nullptr);
    }
    // Null until openFries has run, and set anew on each call, because every opening is looked up
    // from the router's current page.
    ComboItemOptionsPage* page = nullptr;
};

TEST_F(ComboPage, SizesAndDipOnTheChoiceThenConfirm)
{
    openFries(true);
    // The size comes from the "prices" of the section's entry for item 301. Its $1.00 is the price
    // of variant 5, not the 1.5 that the entry itself costs.
    ASSERT_EQ(page->variantCells().size(), 1);
    EXPECT_EQ(page->variantCells()[0]->tile()->name(), "Large");
    EXPECT_EQ(page->variantCells()[0]->tile()->price(), "$1.00");
    // Group 52 has isSelfOrder set to false and is still offered here, unlike option 502, which
    // the same flag hides on the options page.
    ASSERT_EQ(page->modifierCells().size(), 1);
    EXPECT_EQ(page->modifierCells()[0]->tile()->name(), "Ketchup");

    // The size goes to the selected combo line.
    serverLine(friesLine({{"variantID", 5}, {"variantName", "Large"}}));
    QTest::mouseClick(page->variantCells()[0]->tile(), Qt::LeftButton);
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /api/combodetail/variant") == 1; }));
    // "c2" is the id of the combo entry from the answer, so the size is set on the fries and not
    // on the order line "d1".
    EXPECT_TRUE(requestsOf("POST /api/combodetail/variant")[0].rawQuery.contains("combo_detail_id=c2"));
    ASSERT_TRUE(
        testutil::waitUntil([&] { return page->variantCells()[0]->tile()->look() == KioskOptionTile::Look::Filled; }));

    // The dip needs one: confirm stays with the group's name.
    page->_confirmClick();
    settle();
    EXPECT_EQ(lastToast(), "Please select at least 1 for Dip");
    EXPECT_EQ(currentPath(), "/combo-options");
    screenshot(QStringLiteral("kiosk_combo_options"));

    // The answer repeats variant 5, so the size stays chosen while one Ketchup meets the dip's
    // minimum of 1.
    serverLine(friesLine({{"variantID", 5}, {"modifierList", QJsonArray{modifierEntry(521, 52)}}}));
    QTest::mouseClick(page->modifierCells()[0]->tile(), Qt::LeftButton);
    ASSERT_TRUE(testutil::waitUntil([&] { return page->modifierCells()[0]->tile()->badge() == 1; }));
    EXPECT_TRUE(page->failingGroups().isEmpty());
    page->_confirmClick();
    ASSERT_TRUE(waitForRoute(QStringLiteral("/options")));
    settle();
    // Confirm undoes nothing.
    EXPECT_EQ(requestsTo("DELETE /api/combodetail"), 0);
}

// After a card tap, Cancel removes the added entry from the order; after a plus it leaves the
// entry in place and only goes back.
TEST_F(ComboPage, CancelUndoesACardTapButNotAPlus)
{
    openFries(true);
    route("DELETE /api/combodetail", json(orderWithLine(baseLine({{"variantID", 1}}))));
    ASSERT_TRUE(click(QStringLiteral("ComboItemOptionsPageCancel")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/options")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("DELETE /api/combodetail") == 1; }));
    EXPECT_TRUE(requestsOf("DELETE /api/combodetail")[0].rawQuery.contains("combo_detail_id=c2"));

    openFries(false);
    ASSERT_TRUE(click(QStringLiteral("ComboItemOptionsPageCancel")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/options")));
    settle();
    // The one removal is from the first half of the test. The settle() above gives a second,
    // unwanted one time to arrive.
    EXPECT_EQ(requestsTo("DELETE /api/combodetail"), 1);
}

// The limit counts quantities: one entry with quantity 2 fills the section, though the list has a
// single element.
TEST_F(ComboPage, AFullSectionTakesNoMoreButStillGivesBack)
{
    // Two of the section's maximum of two are chosen.
    addSalad(baseLine({{"variantID", 1}, {"comboDetailsList", QJsonArray{comboEntry("c1", 300, 2)}}}));
    // Taken after addSalad, whose own request is already counted. The tap on the fries and the
    // plus on the salad must both leave this number unchanged.
    const int adds = requestsTo("POST /api/combodetail");
    tapTile(QStringLiteral("ComboSectionComboItem-301"));
    auto* saladCell =
        qobject_cast<KioskOptionCell*>(find<QWidget>(QStringLiteral("ComboSectionComboItem-300"))->parentWidget());
    ASSERT_NE(saladCell, nullptr);
    QTest::mouseClick(saladCell->plus(), Qt::LeftButton, {}, saladCell->plus()->rect().center());
    settle();
    EXPECT_EQ(requestsTo("POST /api/combodetail"), adds);
    EXPECT_EQ(currentPath(), "/options");

    // The answer keeps "c1" with quantity 1, so minus gives back one salad and not the whole
    // entry, and the badge goes from 2 to 1.
    route("DELETE /api/combodetail",
          json(orderWithLine(baseLine({{"variantID", 1}, {"comboDetailsList", QJsonArray{comboEntry("c1", 300)}}}))));
    ASSERT_TRUE(saladCell->minus()->isEnabled());
    QTest::mouseClick(saladCell->minus(), Qt::LeftButton, {}, saladCell->minus()->rect().center());
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("DELETE /api/combodetail") == 1; }));
    EXPECT_TRUE(requestsOf("DELETE /api/combodetail")[0].rawQuery.contains("combo_detail_id=c1"));
    EXPECT_TRUE(testutil::waitUntil([&] { return saladCell->tile()->badge() == 1; }));
}

}  // namespace
