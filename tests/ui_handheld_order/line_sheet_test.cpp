/*
 * Tests what can be done to one order line from its sheet, and the reason picker and number popups
 * that belong to it. The rules tests call pure functions on built data. The sheet tests open an
 * order page, tap a line, set a route on the test server and click a button, then wait for the
 * request and check its body. The server's answer is a whole order that replaces the shown one, so
 * the sheet's later state comes from the routed JSON and not from the click. Where a permission is
 * needed, a PIN page comes in between and must be answered before the request goes out.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QPlainTextEdit>

#include "catalogue_fixture.h"
#include "order_page_fixture.h"
#include "providers/selected_order_items.h"
#include "ui/general/landscape_pos/widgets/delete_reason_view.h"
#include "ui/general/portrait_pos/widgets/handpos_discount_popups.h"
#include "ui/general/portrait_pos/widgets/number_input_view.h"
#include "ui/general/portrait_pos/widgets/options_modal.h"
#include "ui/general/portrait_pos/widgets/order_buttons.h"
#include "ui/general/portrait_pos/widgets/order_line_sheet.h"
#include "ui/kit/scale.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/input/number_keys.h"

using namespace handheldordertest;
using Content = PortraitPosTakingOrderDetailModalContent;

namespace {

// The same three values go into the percent and the amount fields, so one suggestion serves both
// columns of the table below. An empty optional leaves that place unconfigured.
Suggestion suggestion(std::optional<double> a, std::optional<double> b, std::optional<double> c)
{
    Suggestion s;
    s.perc1 = a;
    s.perc2 = b;
    s.perc3 = c;
    s.amt1 = a;
    s.amt2 = b;
    s.amt3 = c;
    return s;
}

// The amount flag must match the one given to discountPresets, because the same number reads as
// "5%" or "$5" depending on it.
QStringList labels(const QList<double>& values, bool amount)
{
    QStringList out;
    for (double v : values) out << OrderLineSheetRules::presetLabel(v, amount);
    return out;
}

}  // namespace

// ---- rules ----

TEST(LineSheetRules, DiscountPresetsTakeTheConfiguredThreeOnlyWhenAllAreThere)
{
    struct Case {
        const char* what;
        std::optional<Suggestion> s;
        QStringList percent;
        QStringList amount;
    };
    // Two configured values out of three count as none: 30 and 40 are dropped and the built-in row
    // is used whole, not filled up. With three, a percent label is cut to whole numbers, so 2.5
    // reads 2% and 12.5 reads 12%, while an amount shows its cents when it has some, as in $2.50
    // against $5.
    const QList<Case> cases{
        {"none configured", std::nullopt, {"10%", "15%", "20%"}, {"$5", "$10", "$20"}},
        {"two configured", suggestion(30, 40, std::nullopt), {"10%", "15%", "20%"}, {"$5", "$10", "$20"}},
        {"three configured", suggestion(2.5, 5, 12.5), {"2%", "5%", "12%"}, {"$2.50", "$5", "$12.50"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(labels(OrderLineSheetRules::discountPresets(c.s, false), false), c.percent) << c.what;
        EXPECT_EQ(labels(OrderLineSheetRules::discountPresets(c.s, true), true), c.amount) << c.what;
    }
    // A cut label keeps its whole value.
    EXPECT_EQ(OrderLineSheetRules::discountPresets(suggestion(2.5, 5, 12.5), false)[2], 12.5);
}

// Modifiers can be changed while the line is new, but variants and combo choices also after it was
// sent. An item with nothing to choose, or no item at all, gives no edit.
TEST(LineSheetRules, EditNeedsOptionsToChange)
{
    MenuItem withModifiers;
    // An empty group is enough here, since the rule is tested on an item having groups, not on
    // what is in them.
    withModifiers.modifierGroups << std::make_shared<MenuItemModifierGroup>();
    MenuItem withVariants;
    withVariants.variantGroups << std::make_shared<MenuItemVariantGroup>();
    MenuItem combo;
    // The combo has no modifier or variant groups, so its type of 2 is what allows the edit.
    combo.type = 2;
    MenuItem plain;
    auto lineOf = [](const char* status) {
        OrderDetail l;
        l.sendStatus = QString::fromLatin1(status);
        return l;
    };
    struct Case {
        const char* status;
        const MenuItem* item;
        bool allowed;
    };
    const QList<Case> cases{{"new", &withModifiers, true}, {"sent", &withModifiers, false},
                            {"sent", &withVariants, true}, {"new", &withVariants, true},
                            {"sent", &combo, true},        {"new", &plain, false},
                            {"new", nullptr, false}};
    for (const Case& c : cases)
        EXPECT_EQ(OrderLineSheetRules::isAllowToEdit(lineOf(c.status), c.item), c.allowed)
            << c.status << " " << (c.item ? int(c.item->modifierGroups.size()) : -1);
}

TEST(LineSheetRules, BreakLineStatusLooksAtTheLineAfterTheLastSelected)
{
    // The seat holds a, break line x, b and c in that order. The break line is a row of its own in
    // the same list, so "following" means the next entry after the selected one.
    const Order order = toOrder(orderDoc(
        "o", "open",
        QJsonArray{QJsonObject{{"seat", 0},
                               {"detailsList", QJsonArray{line("a", 10, "new", 0), breakLine("x", "new", 1),
                                                          line("b", 10, "new", 2), line("c", 10, "new", 3)}}}}));
    // Lines are taken in seat order, whatever the order of the ids passed in. A selection of a and
    // b therefore ends with b, and the line after b is c, which is no break line.
    auto pick = [&](QStringList ids) {
        QList<SelectedOrderItem> out;
        for (const OrderDetail& l : order.seatList[0].detailsList)
            if (ids.contains(l.id.value_or(QString()))) out << SelectedOrderItem::fromOrderDetail(0, l);
        return out;
    };
    // The result is dereferenced without a check, so a rule that finds nothing here would break
    // the run and not just fail the expectation.
    EXPECT_EQ(OrderLineSheetRules::followingBreakLine(order, 0, pick({"a"}))->id, "x");
    EXPECT_FALSE(OrderLineSheetRules::followingBreakLine(order, 0, pick({"b"})));
    EXPECT_FALSE(OrderLineSheetRules::followingBreakLine(order, 0, pick({"c"})));       // the last line
    EXPECT_FALSE(OrderLineSheetRules::followingBreakLine(order, 0, pick({"a", "b"})));  // the last selected decides
    EXPECT_FALSE(OrderLineSheetRules::followingBreakLine(order, 0, pick({"x"})));       // a break line is not taken
    EXPECT_FALSE(OrderLineSheetRules::followingBreakLine(order, 3, pick({"a"})));       // no such seat
}

// ---- the sheet ----

class LineSheet : public OrderPageTest {
protected:
    // Adds the catalogue, the staff and the settings that the sheet and the popups read. The staff
    // list is extended, not replaced, because members of the base fixture such as Anne and Pat are
    // used below.
    void catalogue(QJsonObject& c) override
    {
        putCatalogue(c);
        QJsonArray staffs = c["staffs"].toArray();
        // Max holds the permissions the sheet asks for, so his PIN 7777 is the one that approves
        // in these tests.
        staffs.append(member(7, "Max", "7777",
                             {{"takeOrder", true},
                              {"qtyReduction", true},
                              {"discountAll", true},
                              {"priceOverride", true},
                              {"comp", true},
                              {"deleteItem", true}}));
        // Mia may raise a price but has no plain priceOverride. That makes her the one for whom
        // the sheet sets a price floor.
        staffs.append(member(8, "Mia", "8888", {{"takeOrder", true}, {"priceOverrideMarkup", true}}));
        c["staffs"] = staffs;
        c["deleteItemReasons"] =
            QJsonArray{QJsonObject{{"id", 1}, {"name", "Wrong item"}}, QJsonObject{{"id", 2}, {"name", "Cold"}}};
        // A rateType of 1 is read as a percent and 0 as an amount: the first shows as 10.00% and
        // the second as $2.50 in the popup test.
        c["discountSetting"] =
            QJsonArray{QJsonObject{{"id", "ds-1"}, {"name", "Staff"}, {"rate", 10.0}, {"rateType", 1}},
                       QJsonObject{{"id", "ds-2"}, {"name", "Coupon"}, {"rate", 2.5}, {"rateType", 0}}};
        c["surchargeSetting"] =
            QJsonArray{QJsonObject{{"id", "ss-1"}, {"name", "Late"}, {"rate", 3.0}, {"rateType", 1}}};
        // Each kind has a gap, amt2 and perc3. The popup shows the values that are there, while
        // the line sheet needs all three of a kind and falls back to its built-in presets.
        c["surchargeSuggestionSettingDiscount"] =
            QJsonObject{{"amt1", 0.29}, {"amt3", 5.0}, {"perc1", 10.0}, {"perc2", 12.5}};
        c["surchargeSuggestionSettingSurcharge"] = QJsonObject{{"amt2", 1.0}, {"perc1", 3.0}};
        // Two reasons are marked as default, and the first of them, Test order, is the one the
        // picker starts with.
        c["voidReasons"] = QJsonArray{QJsonObject{{"id", 3}, {"name", "Walked out"}},
                                      QJsonObject{{"id", 4}, {"name", "Test order"}, {"default", true}},
                                      QJsonObject{{"id", 5}, {"name", "Duplicate"}, {"default", true}}};
    }
    // The page on the order, then the sheet of the line tapped in the list.
    PortraitPosTakingOrderDetailModal* openSheet(const QJsonObject& order, const QString& lineId)
    {
        // The order has no party on the server, so the page's party request is answered with 404.
        // A null result means that the page, the row or the sheet did not come up, and callers
        // must check for it.
        route("GET /v2/order/party/o-1", Answer::empty(404));
        if (!openPage(order)) return nullptr;
        if (!tapRow(QStringLiteral("PortraitPosTakingOrderOrderDetailCard-") + lineId)) return nullptr;
        return qobject_cast<PortraitPosTakingOrderDetailModal*>(
            waitForOverlay(QStringLiteral("PortraitPosTakingOrderDetailModal")));
    }
    QJsonValue lastBody(const QByteArray& methodAndPath) const
    {
        // The endpoints of the sheet take arrays, but a body may also be an object, so both are
        // kept. The last match wins, which lets a test that sends twice read its second request.
        QJsonValue body;
        for (const auto& r : server.requests())
            if (r.method + ' ' + r.rawPath == methodAndPath) {
                const QJsonDocument d = QJsonDocument::fromJson(r.body);
                body = d.isArray() ? QJsonValue(d.array()) : QJsonValue(d.object());
            }
        return body;
    }
    QJsonObject firstRow(const QByteArray& methodAndPath) const
    {
        // A missing or empty body gives an empty object, so the field checks that follow fail on
        // their values and do not crash.
        return lastBody(methodAndPath).toArray().first().toObject();
    }
    bool enterPin(const QString& pin)
    {
        // Returns once the digits are typed and does not wait for the verdict. A caller waits for
        // what the approval leads to, such as a request or another panel.
        if (!waitForRoute(QStringLiteral("/password"))) return false;
        typePin(pin);
        return true;
    }
    void typeInto(QWidget* field, const QString& keys)
    {
        // Focus comes first because a key is handled by the field that has it. The characters must
        // be plain Latin ones, as toLatin1 turns others into 0.
        field->setFocus();
        for (const QChar k : keys) QTest::keyClick(field, k.toLatin1());
    }
};

// The two lines differ in their send status and share item 20, which has modifier groups, so the
// state of the Edit button turns on the status alone.
TEST_F(LineSheet, ATappedLineShowsItsHeaderAndTheNineActions)
{
    auto* sheet = openSheet(
        orderDoc("o-1", "open",
                 oneSeat({line("d1", 20, "new", 0,
                               {{"menuID", 1},
                                {"quantity", 2},
                                {"subtotalAmount", 12.0},
                                {"note", "No salt"},
                                {"modifierList", QJsonArray{QJsonObject{{"modifierItemID", 51}, {"quantity", 1}}}}}),
                          line("d2", 20, "sent", 1, {{"menuID", 1}})})),
        QStringLiteral("d1"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->content(), Content::operations);
    EXPECT_EQ(find<QLabel>(QStringLiteral("PortraitPosTakingOrderDetailName"))->text(), "Noodles");
    EXPECT_EQ(find<QLabel>(QStringLiteral("PortraitPosTakingOrderDetailPrice"))->text(), "$12.00");
    EXPECT_EQ(find<QLabel>(QStringLiteral("PortraitPosTakingOrderDetailQuantity"))->text(), "2");
    EXPECT_NE(find<QLabel>(QStringLiteral("PortraitPosTakingOrderDetailOptions")), nullptr);
    for (const char* name :
         {"Edit", "Note", "BreakLine", "Discount", "PriceOverride", "Comp", "Togo", "SpecialRequest", "Remove"})
        EXPECT_NE(find(QStringLiteral("PortraitPosTakingOrderDetail") + QString::fromLatin1(name)), nullptr) << name;
    // An unsent line of an item with modifiers may be edited; toggles show off.
    EXPECT_TRUE(enabled(QStringLiteral("PortraitPosTakingOrderDetailEdit")));
    // Comp is a toggle whose state is shown as a status text, read from the discounts of the line;
    // this line has none, so it says Off.
    auto* comp =
        find<PortraitPosTakingOrderDetailModalOperationButton>(QStringLiteral("PortraitPosTakingOrderDetailComp"));
    EXPECT_EQ(comp->status(), "Off");
    screenshot(QStringLiteral("handheld_line_sheet"));

    // The sent line of the same item may not.
    sheet->finish();
    settle();
    ASSERT_TRUE(tapRow(QStringLiteral("PortraitPosTakingOrderOrderDetailCard-d2")));
    ASSERT_NE(waitForOverlay(QStringLiteral("PortraitPosTakingOrderDetailModal")), nullptr);
    EXPECT_FALSE(enabled(QStringLiteral("PortraitPosTakingOrderDetailEdit")));
}

// Plus needs no PIN, whereas minus on a sent line does. Both send the new quantity and not the
// difference: 3 becomes 4, and later 4 becomes 3.
TEST_F(LineSheet, PlusSendsOneMoreAndMinusAsksForTheReduction)
{
    auto* sheet = openSheet(orderDoc("o-1", "open", oneSeat({line("d1", 10, "sent", 0, {{"quantity", 3}})})),
                            QStringLiteral("d1"));
    ASSERT_NE(sheet, nullptr);
    route("PATCH /v2/order/update/quantities",
          json(orderDoc("o-1", "open", oneSeat({line("d1", 10, "sent", 0, {{"quantity", 4}})}))));
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderDetailPlus")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("PATCH /v2/order/update/quantities") == 1; }));
    EXPECT_EQ(firstRow("PATCH /v2/order/update/quantities")["quantity"].toInt(), 4);
    EXPECT_EQ(currentPath(), "/taking-order");  // no PIN asked
    // The label changes when the answer has been taken over. Clicking minus before that could
    // start from the old 3 and send 2.
    ASSERT_TRUE(testutil::waitUntil([&] {
        auto* q = find<QLabel>(QStringLiteral("PortraitPosTakingOrderDetailQuantity"));
        return q && q->text() == "4";
    }));
    // Minus starts from what the server said, behind the reduction permission.
    route("PATCH /v2/order/update/quantities",
          json(orderDoc("o-1", "open", oneSeat({line("d1", 10, "sent", 0, {{"quantity", 3}})}))));
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderDetailMinus")));
    ASSERT_TRUE(enterPin(QStringLiteral("7777")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("PATCH /v2/order/update/quantities") == 2; }));
    EXPECT_EQ(firstRow("PATCH /v2/order/update/quantities")["quantity"].toInt(), 3);
}

// Minus at quantity 1 means removal, so it takes the same way as the Remove button. What decides
// about PIN and reason is the status: new goes at once, while sent and hold ask.
TEST_F(LineSheet, RemovalOfANewLineIsAtOnceAndOfASentLineNeedsAReason)
{
    struct Case {
        const char* status;
        int quantity;
        bool byMinus;
        bool needsReason;
    };
    const QList<Case> cases{
        {"new", 1, false, false}, {"new", 1, true, false}, {"sent", 1, true, true}, {"hold", 2, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.status) + (c.byMinus ? " by minus" : " by remove"));
        server.clear();
        auto* sheet =
            openSheet(orderDoc("o-1", "open", oneSeat({line("d1", 10, c.status, 0, {{"quantity", c.quantity}})})),
                      QStringLiteral("d1"));
        ASSERT_NE(sheet, nullptr);
        // The sheet may be destroyed while the test still waits for it. The QPointer then turns
        // null, where the raw pointer would dangle, so state is read through it from here on.
        QPointer<PortraitPosTakingOrderDetailModal> open = sheet;
        route("DELETE /v2/order/delete/items", json(orderDoc("o-1", "open", oneSeat({}))));
        ASSERT_TRUE(click(c.byMinus ? QStringLiteral("PortraitPosTakingOrderDetailMinus")
                                    : QStringLiteral("PortraitPosTakingOrderDetailRemove")));
        if (c.needsReason) {
            ASSERT_TRUE(enterPin(QStringLiteral("7777")));
            ASSERT_TRUE(testutil::waitUntil([&] { return open && open->content() == Content::remove; }));
            // Confirm stays disabled until a reason is tapped, so a sent line cannot be removed
            // without one.
            EXPECT_FALSE(enabled(QStringLiteral("PortraitPosTakingOrderDetailRemoveConfirm")));
            if (std::string(c.status) == "sent") screenshot(QStringLiteral("handheld_line_delete_reasons"));
            // Reason 0 is tapped and then reason 1. The row must carry "Cold" and not "Wrong
            // item", which shows that one reason is held at a time.
            ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderDetailRemoveReason-0")));
            ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderDetailRemoveReason-1")));  // the choice moves
            ASSERT_TRUE(testutil::waitUntil(
                [&] { return enabled(QStringLiteral("PortraitPosTakingOrderDetailRemoveConfirm")); }));
            ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderDetailRemoveConfirm")));
        }
        // A new line skips the block above and reaches this request straight from the click, with
        // an empty reason in its row.
        ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("DELETE /v2/order/delete/items") == 1; }));
        const QJsonObject row = firstRow("DELETE /v2/order/delete/items");
        EXPECT_EQ(row["itemID"].toString(), "d1");
        EXPECT_EQ(row["deleteReason"].toString(), c.needsReason ? "Cold" : "");
        ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().top() != sheet; }));  // the sheet closed
        // The selection is shared through a provider and outlives the sheet. It must be emptied
        // after a removal, or it would still point at a line that is gone.
        ASSERT_TRUE(
            testutil::waitUntil([&] { return window->container().read(selectedOrderItemsProvider).isEmpty(); }));
        // Each case returns to the home page, because openSheet starts by opening the order page
        // anew. A sheet that is still there is finished before the page under it is popped.
        if (open) open->finish();
        window->router().pop();
        ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
        settle();
    }
}

// Walks the discount panel through both units, applies a preset behind a PIN and then takes the
// discount off. The panel closes back to the operations after the first save.
TEST_F(LineSheet, ADiscountPresetAppliesAfterThePermission)
{
    auto* sheet = openSheet(orderDoc("o-1", "open", oneSeat({line("d1", 10, "sent", 0)})), QStringLiteral("d1"));
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderDetailDiscount")));
    ASSERT_EQ(sheet->content(), Content::discount);
    settle();
    // No stepper while a panel shows; no remove for a line without discounts.
    EXPECT_EQ(find(QStringLiteral("PortraitPosTakingOrderDetailPlus")), nullptr);
    EXPECT_EQ(find(QStringLiteral("PortraitPosTakingOrderDetailDiscountRemove")), nullptr);
    // Preset 1 is the built-in 15%, not the configured 12.5, since the percents of the setting are
    // incomplete.
    EXPECT_EQ(find<QAbstractButton>(QStringLiteral("PortraitPosTakingOrderDetailDiscountPreset-1"))->text(), "15%");
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderDetailDiscountCustom")));
    ASSERT_NE(find(QStringLiteral("PortraitPosTakingOrderDetailDiscountCustomField")), nullptr);
    screenshot(QStringLiteral("handheld_line_discount"));
    // "$" hides the custom row and shows the amounts.
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderDetailDiscountAmount")));
    settle();
    EXPECT_EQ(find(QStringLiteral("PortraitPosTakingOrderDetailDiscountCustomField")), nullptr);
    EXPECT_EQ(find<QAbstractButton>(QStringLiteral("PortraitPosTakingOrderDetailDiscountPreset-0"))->text(), "$5");
    // Back to percent before the preset is tapped: the same button, number 1, stands for $10 in
    // amount mode.
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderDetailDiscountPercent")));

    // The answer must contain a discount on the line, because the panel offers its Remove button
    // only for a line that has one.
    route("PATCH /v2/order/update/discounts",
          json(orderDoc("o-1", "open",
                        oneSeat({line("d1", 10, "sent", 0,
                                      {{"discountList",
                                        QJsonArray{QJsonObject{{"name", "Item Discount"}, {"amount", 0.75}}}}})}))));
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderDetailDiscountPreset-1")));
    ASSERT_TRUE(enterPin(QStringLiteral("7777")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("PATCH /v2/order/update/discounts") == 1; }));
    const QJsonObject row = firstRow("PATCH /v2/order/update/discounts");
    EXPECT_EQ(row["name"].toString(), "Item Discount");
    EXPECT_EQ(row["discountType"].toString(), "percent");
    // A percent travels as a fraction, so the 15% button sends 0.15.
    EXPECT_DOUBLE_EQ(row["value"].toDouble(), 0.15);
    ASSERT_TRUE(testutil::waitUntil([&] { return sheet->content() == Content::operations; }));
    // With a discount the panel offers its removal, which asks nobody and sends 0.
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderDetailDiscount")));
    // No enterPin follows this click; if the removal asked for one, the second request would not
    // arrive and the wait would fail.
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderDetailDiscountRemove")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("PATCH /v2/order/update/discounts") == 2; }));
    EXPECT_DOUBLE_EQ(firstRow("PATCH /v2/order/update/discounts")["value"].toDouble(), 0);
    EXPECT_EQ(currentPath(), "/taking-order");
}

// There are two places where approval can be asked. Without the markup permission the button
// itself asks for a PIN and the panel then has no floor. With it the panel opens at once with a
// floor, and a PIN is asked on Apply if the price is below it.
TEST_F(LineSheet, PriceOverrideWithAndWithoutTheMarkupPermission)
{
    struct Case {
        const char* who;    // signed in
        const char* typed;  // digits into a cleared field
        bool approve;       // a lower price with the markup permission asks for approval
        bool sent;
    };
    // The line costs $10.00 and the digits are cents, so 1200 is $12.00 and 800 is $8.00. Only the
    // last case is signed in as Anne, who has to pass the PIN before she can type.
    const QList<Case> cases{
        {"Mia", "1200", false, true},  // raised: at once
        {"Mia", "1000", false, true},  // the same: at once
        {"Mia", "800", true, true},    // lower, approved by Max
        {"Mia", "800", false, false},  // lower, approval left: the panel stays
        {"Anne", "0", false, true},    // no markup: the button asked, any price goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.who) + " " + c.typed);
        server.clear();
        // The member is signed in before the page opens, since the permissions of that member
        // decide which way the button goes.
        ASSERT_TRUE(signIn(QString::fromLatin1(c.who)));
        auto* sheet = openSheet(orderDoc("o-1", "open", oneSeat({line("d1", 10, "sent", 0, {{"price", 10.0}})})),
                                QStringLiteral("d1"));
        ASSERT_NE(sheet, nullptr);
        QPointer<PortraitPosTakingOrderDetailModal> open = sheet;
        route("PATCH /v2/order/update/prices", json(orderDoc("o-1", "open", oneSeat({line("d1", 10, "sent", 0)}))));
        ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderDetailPriceOverride")));
        const bool markup = std::string(c.who) == "Mia";
        if (!markup) ASSERT_TRUE(enterPin(QStringLiteral("7777")));
        // For Anne this wait covers the PIN check as well, as the panel appears when it has
        // passed.
        ASSERT_TRUE(testutil::waitUntil([&] { return open && open->content() == Content::priceOverride; }));
        EXPECT_EQ(open->priceFloor().has_value(), markup);
        auto* field = waitFor<HandposCentsField>(QStringLiteral("PortraitPosTakingOrderDetailPriceOverrideField"));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), "$ 10.00");
        if (std::string(c.typed) == "1200") screenshot(QStringLiteral("handheld_line_price"));
        // The field shifts by one digit per backspace: 1000, 100, 10, 1, 0. Four strokes clear
        // $10.00, and a higher starting price would need more.
        for (int i = 0; i < 4; ++i) QTest::keyClick(field, Qt::Key_Backspace);
        typeInto(field, QString::fromLatin1(c.typed));
        ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderDetailPriceOverrideApply")));
        // The two cases with 800 part here. With the PIN the price is sent; popping the page
        // leaves the approval unanswered and nothing may go out.
        if (markup && std::string(c.typed) == "800") {
            ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
            if (c.approve)
                typePin(QStringLiteral("7777"));
            else
                window->router().pop();
        }
        if (c.sent) {
            ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("PATCH /v2/order/update/prices") == 1; }));
            const QJsonObject row = firstRow("PATCH /v2/order/update/prices");
            // The row carries dollars: the typed 800 becomes 8.00.
            EXPECT_DOUBLE_EQ(row["price"].toDouble(), QString::fromLatin1(c.typed).toDouble() / 100);
            // An approver's name stands in for the signed-in member: the row names nobody.
            EXPECT_TRUE(row.value("staff").isNull() || row.value("staff").isUndefined());
            ASSERT_TRUE(testutil::waitUntil([&] { return open && open->content() == Content::operations; }));
        } else {
            // Coming back from the PIN page is awaited and settled before the count is read, so
            // that a request sent late would still be seen.
            ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
            settle();
            EXPECT_EQ(requestsTo("PATCH /v2/order/update/prices"), 0);
            ASSERT_TRUE(open);
            // An abandoned approval loses nothing: the panel is still open with the typed $ 8.00,
            // so the user can change it or try again.
            EXPECT_EQ(open->content(), Content::priceOverride);
            EXPECT_EQ(
                waitFor<HandposCentsField>(QStringLiteral("PortraitPosTakingOrderDetailPriceOverrideField"))->text(),
                "$ 8.00");
        }
        if (open) open->finish();
        window->router().pop();
        ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
        settle();
    }
}

// The override field starts at the line's price taken to the cent by the one cents rule; that
// price, applied as it stands, is not below the markup floor and asks nobody.
TEST_F(LineSheet, ThePriceOverrideStartsAtThePriceToTheCent)
{
    // The first two prices lie on half a cent and cannot be held exactly in binary: 2.675 is
    // stored a little below its value, and so is 0.285. Plain rounding of the stored number would
    // give 2.67 and 0.28, and such a start would be below the floor.
    const struct {
        double price;
        const char* shown;
        double sent;
    } cases[] = {{2.675, "$ 2.68", 2.68}, {0.285, "$ 0.29", 0.29}, {10.0, "$ 10.00", 10.0}};
    // Mia is needed because the floor exists for the markup permission; Anne would be asked for a
    // PIN at the button already.
    ASSERT_TRUE(signIn(QStringLiteral("Mia")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        server.clear();
        auto* sheet = openSheet(orderDoc("o-1", "open", oneSeat({line("d1", 10, "sent", 0, {{"price", c.price}})})),
                                QStringLiteral("d1"));
        ASSERT_NE(sheet, nullptr);
        QPointer<PortraitPosTakingOrderDetailModal> open = sheet;
        route("PATCH /v2/order/update/prices", json(orderDoc("o-1", "open", oneSeat({line("d1", 10, "sent", 0)}))));
        ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderDetailPriceOverride")));
        ASSERT_TRUE(testutil::waitUntil([&] { return open && open->content() == Content::priceOverride; }));
        auto* field = waitFor<HandposCentsField>(QStringLiteral("PortraitPosTakingOrderDetailPriceOverrideField"));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), QString::fromLatin1(c.shown));
        ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderDetailPriceOverrideApply")));
        // No PIN is typed in this test, so a request that arrives shows that the untouched price
        // passed the floor.
        ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("PATCH /v2/order/update/prices") == 1; }))
            << "no approval asked";
        EXPECT_DOUBLE_EQ(firstRow("PATCH /v2/order/update/prices")["price"].toDouble(), c.sent);
        ASSERT_TRUE(testutil::waitUntil([&] { return open && open->content() == Content::operations; }));
        if (open) open->finish();
        window->router().pop();
        ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
        settle();
    }
}

// The save button is faded until something differs from the stored note. Text and price are sent
// together in one row.
TEST_F(LineSheet, TheNoteSavesWithItsPriceAdjustment)
{
    auto* sheet = openSheet(orderDoc("o-1", "open", oneSeat({line("d1", 10, "new", 0, {{"notePrice", -2.0}})})),
                            QStringLiteral("d1"));
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderDetailNote")));
    auto* save = waitFor<PortraitPosTakingOrderPrimaryButton>(QStringLiteral("PortraitPosTakingOrderDetailNoteSave"));
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->isFaded());  // nothing to save yet
    auto* price = waitFor<HandposCentsField>(QStringLiteral("PortraitPosTakingOrderDetailNotePrice"));
    // The stored note price is -2.0, but the field has no sign and shows 2.00. What is typed into
    // it is sent as a positive number.
    EXPECT_EQ(price->text(), "2.00");  // the magnitude
    auto* note = waitFor<QPlainTextEdit>(QStringLiteral("PortraitPosTakingOrderDetailNoteField"));
    note->setPlainText(QStringLiteral("Extra hot"));
    EXPECT_FALSE(save->isFaded());
    // Three strokes take 200 to 20, 2 and 0. The digits 125 then fill from the right to 1.25.
    for (int i = 0; i < 3; ++i) QTest::keyClick(price, Qt::Key_Backspace);
    typeInto(price, QStringLiteral("125"));
    EXPECT_EQ(price->text(), "1.25");
    route("PATCH /v2/order/update/notes", json(orderDoc("o-1", "open", oneSeat({line("d1", 10, "new", 0)}))));
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderDetailNoteSave")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("PATCH /v2/order/update/notes") == 1; }));
    const QJsonObject row = firstRow("PATCH /v2/order/update/notes");
    EXPECT_EQ(row["note"].toString(), "Extra hot");
    EXPECT_DOUBLE_EQ(row["price"].toDouble(), 1.25);
    ASSERT_TRUE(testutil::waitUntil([&] { return sheet->content() == Content::operations; }));
}

// The button is a toggle between two requests. On deletes the break line that follows the selected
// line, and Off inserts one after it. Neither asks for a PIN here.
TEST_F(LineSheet, BreakLineOnAndOff)
{
    const QJsonObject withBreak =
        orderDoc("o-1", "open", oneSeat({line("a", 10, "new", 0), breakLine("x", "new", 1), line("b", 10, "new", 2)}));
    const QJsonObject without = orderDoc("o-1", "open", oneSeat({line("a", 10, "new", 0), line("b", 10, "new", 2)}));
    auto* sheet = openSheet(withBreak, QStringLiteral("a"));
    ASSERT_NE(sheet, nullptr);
    // The button is looked up on each call, as the sheet may rebuild it when the order changes. A
    // missing button or status reads as an empty text, which equals neither On nor Off, so the
    // waits below go on.
    auto status = [&] {
        auto* b = find<PortraitPosTakingOrderDetailModalOperationButton>(
            QStringLiteral("PortraitPosTakingOrderDetailBreakLine"));
        return b && b->status() ? *b->status() : QString();
    };
    EXPECT_EQ(status(), "On");
    route("DELETE /v2/order/delete/items", json(without));
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderDetailBreakLine")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("DELETE /v2/order/delete/items") == 1; }));
    const QJsonObject removed = firstRow("DELETE /v2/order/delete/items");
    // The row names the break line x, not the selected line a, and carries a fixed reason in place
    // of one picked by the user. It is signed by Anne, who is signed in.
    EXPECT_EQ(removed["itemID"].toString(), "x");
    EXPECT_EQ(removed["itemType"].toString(), "detail");
    EXPECT_EQ(removed["deleteReason"].toString(), "Remove Break Line");
    EXPECT_EQ(removed["deletedBy"].toString(), "Anne");
    // This wait is needed before the second click: until the order without the break line is taken
    // over, the button would still mean removal.
    ASSERT_TRUE(testutil::waitUntil([&] { return status() == "Off"; }));
    // Off: one row for the selected line with its seat.
    route("POST /v2/details/break-line", json(withBreak));
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderDetailBreakLine")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v2/details/break-line") == 1; }));
    const QJsonArray rows = lastBody("POST /v2/details/break-line").toArray();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].toObject()["detailId"].toString(), "a");
    EXPECT_EQ(rows[0].toObject()["seat"].toInt(), 0);
    ASSERT_TRUE(testutil::waitUntil([&] { return status() == "On"; }));
}

// To go is set with one click and no PIN, while comp is refused for a member without that
// permission. In both, the On status comes from the routed answer.
TEST_F(LineSheet, CompAsksTheCompPermissionAndToGoAsksNone)
{
    auto* sheet = openSheet(orderDoc("o-1", "open", oneSeat({line("d1", 10, "sent", 0)})), QStringLiteral("d1"));
    ASSERT_NE(sheet, nullptr);
    route("POST /v2/details/order-type",
          json(orderDoc("o-1", "open", oneSeat({line("d1", 10, "sent", 0, {{"orderType", "to go"}})}))));
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderDetailTogo")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v2/details/order-type") == 1; }));
    ASSERT_TRUE(testutil::waitUntil([&] {
        auto* b =
            find<PortraitPosTakingOrderDetailModalOperationButton>(QStringLiteral("PortraitPosTakingOrderDetailTogo"));
        return b && b->status() == "On";
    }));
    route("PATCH /v2/order/update/comps",
          json(orderDoc(
              "o-1", "open",
              oneSeat({line("d1", 10, "sent", 0,
                            {{"discountList", QJsonArray{QJsonObject{{"name", "Comp Item"}, {"amount", 5.0}}}}})}))));
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderDetailComp")));
    // Pat may delete lines but not comp: his PIN is not enough.
    ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
    QPointer<PortraitPosPinPage> pin = page<PortraitPosPinPage>();
    // The count of finished checks is read before typing, so the wait can tell the new check from
    // earlier ones. Staying on the PIN page means something only once the check is done.
    const int before = pin ? pin->checksDone() : 0;
    typePin(QStringLiteral("6666"));
    ASSERT_TRUE(waitForPinCheck(pin, before));
    EXPECT_EQ(currentPath(), "/password");
    window->router().pop();  // left without a PIN: nothing is comped
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    // Settling gives a wrongly sent request time to arrive before the count of 0 is checked.
    settle();
    EXPECT_EQ(requestsTo("PATCH /v2/order/update/comps"), 0);
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderDetailComp")));
    ASSERT_TRUE(enterPin(QStringLiteral("7777")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("PATCH /v2/order/update/comps") == 1; }));
    // Comp turns On because the answered line has a discount named "Comp Item"; the line keeps no
    // flag of its own for it in this JSON.
    ASSERT_TRUE(testutil::waitUntil([&] {
        auto* b =
            find<PortraitPosTakingOrderDetailModalOperationButton>(QStringLiteral("PortraitPosTakingOrderDetailComp"));
        return b && b->status() == "On";
    }));
}

// ---- the reason picker and the price entry ----

TEST(DeleteReasonViewRules, TheFirstDefaultReasonIsChosenAtFirst)
{
    auto reason = [](const char* name, bool isDefault) {
        VoidReason r;
        r.name = QString::fromLatin1(name);
        r.isDefault = isDefault;
        return r;
    };
    struct Case {
        const char* what;
        QList<VoidReason> reasons;
        QString chosen;
    };
    // With two defaults the earlier in the list wins, so B is chosen and not C. Without a default
    // the choice is an empty name.
    const QList<Case> cases{
        {"several defaults", {reason("A", false), reason("B", true), reason("C", true)}, "B"},
        {"no default", {reason("A", false), reason("B", false)}, ""},
        {"no reasons", {}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DeleteReasonView::preselected(c.reasons), c.chosen) << c.what;
}

// The kind selects the list: "order" reads voidReasons and "item" reads deleteItemReasons.
TEST_F(LineSheet, TheReasonPickerListsTheReasonsOfItsKind)
{
    struct Case {
        const char* kind;
        QStringList names;
        QString preselected;
        int tapped;
        QString answered;
    };
    // The order case starts at Test order and is moved to the third reason, which must be the
    // answer. In the item case nothing is tapped, since -1 skips the click, and Ok answers an
    // empty text.
    const QList<Case> cases{{"order", {"Walked out", "Test order", "Duplicate"}, "Test order", 2, "Duplicate"},
                            {"item", {"Wrong item", "Cold"}, "", -1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto* view = new DeleteReasonView(window->router().currentPage()->context(), QString::fromLatin1(c.kind));
        auto shown = show(view);
        ASSERT_NE(waitForOverlay(QStringLiteral("DeleteReasonView")), nullptr);
        QStringList names;
        // The loop has no upper bound and ends at the first number without a button. Comparing the
        // collected names therefore checks their order and count too, and a surplus reason fails
        // the test.
        for (int i = 0;; ++i) {
            auto* b = view->findChild<QAbstractButton*>(QStringLiteral("DeleteReasonViewReason-") + QString::number(i));
            if (!b) break;
            names << b->text();
            // The chosen mark is checked on each button, which also shows that no second reason is
            // marked.
            EXPECT_EQ(b->property("chosen").toBool(), b->text() == c.preselected) << b->text().toStdString();
        }
        EXPECT_EQ(names, c.names);
        if (c.tapped >= 0) ASSERT_TRUE(click(QStringLiteral("DeleteReasonViewReason-") + QString::number(c.tapped)));
        settle();
        ASSERT_TRUE(click(QStringLiteral("DeleteReasonViewOk")));
        ASSERT_TRUE(testutil::waitUntil([&] { return shown->closed; }));
        ASSERT_TRUE(shown->result.has_value());
        EXPECT_EQ(shown->result->value<QString>(), c.answered);
        settle();
    }
}

// The entry is kept in cents and shown as dollars. It ends with 5 and 00, which make 500 cents,
// and the answer is the number 5.0 in dollars.
TEST_F(LineSheet, ThePriceEntryTakesDigitsFromTheRight)
{
    auto* view = new NumberInputView(window->router().currentPage()->context());
    auto shown = show(view);
    ASSERT_NE(waitForOverlay(QStringLiteral("NumberInputView")), nullptr);
    auto* field = view->findChild<QLineEdit*>(QStringLiteral("NumberInputViewField"));
    EXPECT_EQ(field->text(), "$ 0.00");
    // A digit moves the others one place to the left, and 00 moves them two: 1234 cents become
    // 123400, which is $ 1,234.00.
    const QList<std::pair<const char*, const char*>> keys{
        {"1", "$ 0.01"}, {"2", "$ 0.12"}, {"3", "$ 1.23"}, {"4", "$ 12.34"}, {"00", "$ 1,234.00"}};
    for (const auto& [key, text] : keys) {
        ASSERT_TRUE(click(QStringLiteral("PinpadNumber-") + QString::fromLatin1(key)));
        EXPECT_EQ(field->text(), QString::fromLatin1(text)) << key;
    }
    // Up to 12 digits before the point: the key that would make a 13th is refused.
    for (int i = 0; i < 8; ++i) view->onKey(VirtualNumberKey::digit(QStringLiteral("9")));
    EXPECT_EQ(field->text(), "$ 123,400,999,999.99");
    view->onKey(VirtualNumberKey::digit(QStringLiteral("9")));
    EXPECT_EQ(field->text(), "$ 123,400,999,999.99");
    // Thirteen strokes leave the first of the 14 digits, a single cent. The two clicks that follow
    // show that a backspace at zero changes nothing.
    for (int i = 0; i < 13; ++i) view->onKey(VirtualNumberKey::action(VirtualNumberKeyAction::backspace));
    EXPECT_EQ(field->text(), "$ 0.01");
    ASSERT_TRUE(click(QStringLiteral("BackSpaceButton")));
    ASSERT_TRUE(click(QStringLiteral("BackSpaceButton")));
    EXPECT_EQ(field->text(), "$ 0.00");
    ASSERT_TRUE(click(QStringLiteral("PinpadNumber-5")));
    ASSERT_TRUE(click(QStringLiteral("PinpadNumber-00")));
    ASSERT_TRUE(click(QStringLiteral("NumberInputViewConfirm")));
    ASSERT_TRUE(testutil::waitUntil([&] { return shown->closed; }));
    ASSERT_TRUE(shown->result.has_value());
    EXPECT_DOUBLE_EQ(shown->result->value<double>(), 5.0);
}

// The same 1250 stands for 12.50 percent or dollars. A preset cuts a percent to whole numbers, so
// 12.5 reads 12 %, while a quick value keeps one decimal and reads 12.5 %.
TEST(HandposNumberInputPopupRules, Texts)
{
    using P = handpos::NumberInputPopup;
    EXPECT_EQ(P::valueText(1250, false), "12.50%");
    EXPECT_EQ(P::valueText(1250, true), "$12.50");
    EXPECT_EQ(P::presetText({"Staff", 12.5, true}), "Staff (12 %)");
    EXPECT_EQ(P::presetText({"Coupon", 2.5, false}), "Coupon ($2.50)");
    EXPECT_EQ(P::quickText(10, false), "10.0 %");
    EXPECT_EQ(P::quickText(12.5, false), "12.5 %");
    EXPECT_EQ(P::quickText(5, true), "$5.00");
}

// One popup goes through its inputs in turn, and each step starts from the value left by the one
// before, so the steps cannot be reordered freely.
TEST_F(LineSheet, TheDiscountPopupTypesInCentsAndStopsAPercentAt100)
{
    const PageContext context = window->router().currentPage()->context();
    auto* popup = HandposDiscountPopup::make(context);
    auto shown = show(popup);
    ASSERT_NE(waitForOverlay(QStringLiteral("HandposNumberInputPopup")), nullptr);
    // Amount first; the quick values skip the absent ones; no upper limit.
    EXPECT_TRUE(popup->amountMode());
    EXPECT_EQ(popup->quickValues(), (QList<double>{0.29, 5.0}));
    // Six nines are 999999 cents. An amount may grow this far, whereas a percent is held at 100.00
    // further down.
    for (const char* k : {"9", "9", "9", "9", "9", "9"}) ASSERT_TRUE(click(QStringLiteral("PinpadNumber-") + k));
    EXPECT_EQ(popup->valueText(), "$9,999.99");
    // A quick value of 0.29 is 29 cents, and the next digit goes after it.
    ASSERT_TRUE(click(QStringLiteral("HandposNumberInputPopupQuick-0")));
    ASSERT_TRUE(click(QStringLiteral("PinpadNumber-5")));
    EXPECT_EQ(popup->cents(), 295);
    // The mode turns over to percent with the value reset and the percent quick values.
    ASSERT_TRUE(click(QStringLiteral("HandposNumberInputPopupMode")));
    settle();
    EXPECT_FALSE(popup->amountMode());
    EXPECT_EQ(popup->cents(), 0);
    EXPECT_EQ(popup->quickValues(), (QList<double>{10.0, 12.5}));
    // After 1234 the digit 5 would make 123.45%. The value is set to 100.00% instead of refusing
    // the key, unlike the price entry, which keeps its old value.
    const QList<std::pair<const char*, const char*>> keys{
        {"1", "0.01%"}, {"2", "0.12%"}, {"3", "1.23%"}, {"4", "12.34%"}, {"5", "100.00%"}};
    for (const auto& [key, text] : keys) {
        ASSERT_TRUE(click(QStringLiteral("PinpadNumber-") + key));
        EXPECT_EQ(popup->valueText(), QString::fromLatin1(text)) << key;
    }
    // Backspace: 100.00 to 10.00; to 0 and no further.
    ASSERT_TRUE(click(QStringLiteral("BackSpaceButton")));
    EXPECT_EQ(popup->cents(), 1000);
    // The value 1000 needs four strokes to reach 0, and the last two show that it stays there.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(click(QStringLiteral("BackSpaceButton")));
    EXPECT_EQ(popup->cents(), 0);
    // A named preset sets the mode without a reset.
    ASSERT_TRUE(click(QStringLiteral("HandposNumberInputPopupPreset-1")));
    EXPECT_TRUE(popup->amountMode());
    EXPECT_EQ(popup->valueText(), "$2.50");
    ASSERT_TRUE(click(QStringLiteral("HandposNumberInputPopupPreset-0")));
    EXPECT_FALSE(popup->amountMode());
    EXPECT_EQ(popup->valueText(), "10.00%");
    screenshot(QStringLiteral("handheld_discount_popup"));
    ASSERT_TRUE(click(QStringLiteral("HandposNumberInputPopupConfirm")));
    ASSERT_TRUE(testutil::waitUntil([&] { return shown->closed; }));
    ASSERT_TRUE(shown->result.has_value());
    const DiscountSurcharge got = shown->result->value<DiscountSurcharge>();
    // The mode at the time of confirming gives the type, and 10.00% is answered as the fraction
    // 0.1. The name is the fixed "Order Discount" and not that of the preset tapped last.
    EXPECT_EQ(got.type, "percent");
    EXPECT_DOUBLE_EQ(got.rate.value_or(-1), 0.1);
    EXPECT_EQ(got.name, "Order Discount");
}

// The named presets are as wide as their names, the row scrolling sideways when they do not fit;
// the quick values are labelled at 15.
TEST_F(LineSheet, ThePopupsPresetsShowTheirWholeNames)
{
    const PageContext context = window->router().currentPage()->context();
    handpos::NumberInputPopup::Setup setup;
    // The popup is built from its own setup here, not through HandposDiscountPopup::make, so that
    // the presets can be longer and more than the two configured ones.
    setup.title = QStringLiteral("Discount");
    setup.presets = {{QStringLiteral("Senior"), 10, true},
                     {QStringLiteral("Happy Hour"), 15, true},
                     {QStringLiteral("Birthday Treat"), 5, false},
                     {QStringLiteral("Staff"), 20, true}};
    Suggestion quick;
    quick.amt1 = 1.0;
    quick.amt2 = 2.5;
    setup.quick = quick;
    auto shown = show(new handpos::NumberInputPopup(context, setup));
    ASSERT_NE(waitForOverlay(QStringLiteral("HandposNumberInputPopup")), nullptr);
    settle();
    for (int i = 0; i < setup.presets.size(); ++i) {
        auto* chip = find<SimpleButton>(QStringLiteral("HandposNumberInputPopupPreset-") + QString::number(i));
        ASSERT_NE(chip, nullptr) << i;
        // The font is rebuilt from the button's own options and scaled like the rest of the kit,
        // so the measured text matches what is drawn. The width must be greater than the text, not
        // just equal.
        QFont font;
        font.setPixelSize(kit::sp(chip->options().fontSize));
        font.setWeight(chip->options().fontWeight);
        EXPECT_GT(chip->width(), QFontMetrics(font).horizontalAdvance(chip->text()))
            << chip->text().toStdString() << " is cut";
    }
    EXPECT_EQ(find<QAbstractButton>(QStringLiteral("HandposNumberInputPopupPreset-1"))->text(), "Happy Hour (15 %)");
    for (int i = 0; i < 2; ++i) {
        auto* value = find<SimpleButton>(QStringLiteral("HandposNumberInputPopupQuick-") + QString::number(i));
        ASSERT_NE(value, nullptr);
        // The size is compared in the scaled unit that the button options hold, so the check
        // follows the scale in use.
        EXPECT_DOUBLE_EQ(value->options().fontSize, kit::dpText(15));
    }
    screenshot(QStringLiteral("handheld_discount_popup_presets"));
}

// The popup shares its code with the discount one but reads the surcharge settings and uses
// another name in its answer.
TEST_F(LineSheet, TheSurchargePopupOffersTheSurchargeSettings)
{
    auto* popup = HandposSurchargePopup::make(window->router().currentPage()->context());
    auto shown = show(popup);
    ASSERT_NE(waitForOverlay(QStringLiteral("HandposNumberInputPopup")), nullptr);
    // The popup opens in amount mode, so the configured percent of 3.0 is not among the quick
    // values. With amt1 and amt3 absent, 1.0 is the one left.
    EXPECT_EQ(popup->quickValues(), QList<double>{1.0});
    EXPECT_EQ(find<QAbstractButton>(QStringLiteral("HandposNumberInputPopupPreset-0"))->text(), "Late (3 %)");
    EXPECT_EQ(find(QStringLiteral("HandposNumberInputPopupPreset-1")), nullptr);
    // Confirming at once answers a rate of 0.
    ASSERT_TRUE(click(QStringLiteral("HandposNumberInputPopupConfirm")));
    ASSERT_TRUE(testutil::waitUntil([&] { return shown->closed; }));
    // The fallback of -1 tells a missing rate from a rate of 0: confirming without input must give
    // a real zero, which a caller can read as no surcharge.
    const DiscountSurcharge got = shown->result->value<DiscountSurcharge>();
    EXPECT_EQ(got.type, "amount");
    EXPECT_EQ(got.rate.value_or(-1), 0);
    EXPECT_EQ(got.name, "Order Surcharge");
}
