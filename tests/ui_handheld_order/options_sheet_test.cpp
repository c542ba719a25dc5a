/*
 * Checks the options of a menu item on two levels. The rules for modifiers and combos are called
 * directly with rows and compared with the rows they return. The sheet is then opened over an
 * order page and tapped like a user would, while its choices build up in
 * orderDetailRequestProvider. Done checks the modifier groups first and the combo sections after
 * them, scrolls to the first one unmet, and sends a PUT when none is left. The request has to be
 * in the provider before the sheet opens, and the modifier panel starts a moment later, so the
 * helpers wait for it.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPointer>

#include <QScrollArea>
#include <QScrollBar>

#include "catalogue_fixture.h"
#include "models/general/menu/combo_section.h"
#include "models/general/menu/modifier_group.h"
#include "order_page_fixture.h"
#include "providers/order_detail_request.h"
#include "providers/selected_order_items.h"
#include "ui/general/portrait_pos/widgets/options_modal.h"
#include "ui/general/portrait_pos/widgets/options_rules.h"
#include "utils/translator.h"

using namespace handheldordertest;

namespace {

// ---- the modifier rules ----

ModifierItem opt(int id, double price = 1.0)
{
    ModifierItem o;
    o.id = id;
    o.price = price;
    return o;
}

// Four options with ids 1 to 4, so option n sits at index n - 1, priced 1, 2, 0 and 1. A max of 0
// means that the group has no maximum.
ModifierGroup grp(int min, int max, bool same)
{
    ModifierGroup g;
    g.minSelections = min;
    g.maxSelections = max;
    g.allowSameOption = same;
    g.modifierItems = {opt(1), opt(2, 2.0), opt(3, 0), opt(4)};
    return g;
}

ModifierRows rows(std::initializer_list<std::pair<int, int>> entries)
{
    ModifierRows out;
    for (auto [id, q] : entries) {
        OrderDetailReqBodyModifier r;
        r.modifierId = id;
        r.quantity = q;
        // Has to mirror the prices in grp: two of option 2 make 4.0, and any number of option 3
        // makes 0.
        r.total = q * (id == 2 ? 2.0 : id == 3 ? 0.0 : 1.0);
        out << r;
    }
    return out;
}

QList<std::pair<int, int>> pairs(const ModifierRows& r)
{
    QList<std::pair<int, int>> out;
    for (const auto& m : r) out.append({m.modifierId, m.quantity});
    return out;
}

enum class Act { Tap, LongPress, Plus, Minus };

struct ModifierCase {
    const char* name;
    int min, max;
    bool same;
    ModifierRows current;
    Act act;
    int option;
    QList<std::pair<int, int>> after;
    bool editorOpen;  // after a long press; for the others: the editor stays open
};

// With a maximum of 1 and no repeats, a tap on another option replaces the choice and a tap on the
// same one removes it; with repeats allowed, that second tap is refused. A group is full when its
// quantities add up to exactly the maximum: option 1 taken twice fills a maximum of 2. Three
// chosen under a maximum of 2 is over, not full, so a tap still adds a fourth. A long press needs
// a group with quantities to edit, which a group without a maximum does not offer.
const QList<ModifierCase> kModifierCases{
    {"OneOfTakesTheFirst", 0, 1, false, {}, Act::Tap, 1, {{1, 1}}, true},
    {"OneOfReplaces", 0, 1, false, rows({{1, 1}}), Act::Tap, 2, {{2, 1}}, true},
    {"OneOfTapAgainRemoves", 0, 1, false, rows({{1, 1}}), Act::Tap, 1, {}, true},
    {"SameOptionAtMaxOneRefuses", 0, 1, true, rows({{1, 1}}), Act::Tap, 1, {{1, 1}}, true},
    {"SameOptionNoMaxAddsOne", 0, 0, true, rows({{1, 2}}), Act::Tap, 1, {{1, 3}}, true},
    {"FullGroupRefusesANewOption", 0, 2, false, rows({{1, 1}, {2, 1}}), Act::Tap, 3, {{1, 1}, {2, 1}}, true},
    {"OverTheMaximumStillAdds",
     0,
     2,
     false,
     rows({{1, 1}, {2, 1}, {3, 1}}),
     Act::Tap,
     4,
     {{1, 1}, {2, 1}, {3, 1}, {4, 1}},
     true},
    {"UpToTheMaximumAdds", 0, 3, false, rows({{1, 1}}), Act::Tap, 2, {{1, 1}, {2, 1}}, true},
    {"LongPressAddsAndOpens", 0, 2, true, {}, Act::LongPress, 1, {{1, 1}}, true},
    {"LongPressOnAChosenOneOpens", 0, 2, true, rows({{1, 1}}), Act::LongPress, 1, {{1, 1}}, true},
    {"LongPressOnAFullGroupDoesNothing", 0, 2, true, rows({{1, 2}}), Act::LongPress, 2, {{1, 2}}, false},
    {"NoLongPressWithoutQuantities", 0, 0, true, {}, Act::LongPress, 1, {}, false},
    {"PlusAddsOne", 0, 3, true, rows({{2, 1}}), Act::Plus, 2, {{2, 2}}, true},
    {"PlusOnAFullGroupDoesNothing", 0, 2, true, rows({{2, 2}}), Act::Plus, 2, {{2, 2}}, true},
    {"MinusAtOneRemovesAndCloses", 0, 2, true, rows({{2, 1}}), Act::Minus, 2, {}, false},
    {"MinusTakesOne", 0, 3, true, rows({{2, 3}}), Act::Minus, 2, {{2, 2}}, true},
};

TEST(HandheldModifierRules, TapLongPressAndQuantities)
{
    for (const ModifierCase& c : kModifierCases) {
        SCOPED_TRACE(c.name);
        const ModifierGroup g = grp(c.min, c.max, c.same);
        const ModifierItem& o = g.modifierItems[c.option - 1];
        ModifierRows after = c.current;
        bool editor = true;
        switch (c.act) {
            case Act::Tap:
                after = ModifierRules::tap(g, o, c.current).rows;
                break;
            case Act::LongPress: {
                const auto [step, open] = ModifierRules::longPress(g, o, c.current);
                after = step.rows;
                editor = open;
                break;
            }
            case Act::Plus:
            case Act::Minus: {
                const auto step = ModifierRules::setQuantity(g, o, c.current, c.act == Act::Plus);
                after = step.rows;
                // The rules say when to close and the table says what stays open, hence the
                // negation. Minus on a quantity of 1 removes the row and closes the editor.
                editor = !step.closeEditor;
                break;
            }
        }
        EXPECT_EQ(pairs(after), c.after);
        EXPECT_EQ(editor, c.editorOpen);
    }
    // A quantity step prices the row by the option.
    const ModifierGroup g = grp(0, 3, true);
    // Index 1 is option 2 at 2.0 each, so going from one to two gives 2 * 2.0 = 4.0.
    EXPECT_EQ(ModifierRules::setQuantity(g, g.modifierItems[1], rows({{2, 1}}), true).rows[0].total, 4.0);
}

TEST(HandheldModifierRules, HintAndRequirementTexts)
{
    // The texts are compared in English, so the language is set here instead of relying on what an
    // earlier test left behind.
    Translator::setLanguage(QStringLiteral("en_US"));
    struct Text {
        int min, max;
        const char* hint;
        const char* requirement;
    };
    // Equal bounds give one number, a minimum of 0 gives "up to", and other valid ranges give both
    // ends. With 0/0 nothing is asked for: the modifier hint is empty while the combo text says
    // Optional. A minimum without a maximum (3/0) and a maximum below the minimum (2/1) give no
    // text in either.
    for (const Text& t : {Text{2, 2, "Choose 2", "Choose 2"}, Text{1, 3, "Choose 1 - 3", "Choose 1 - 3"},
                          Text{0, 3, "Choose up to 3", "Choose up to 3"}, Text{0, 0, "", "Optional"},
                          Text{3, 0, "", ""}, Text{2, 1, "", ""}}) {
        SCOPED_TRACE(std::to_string(t.min) + "/" + std::to_string(t.max));
        EXPECT_EQ(ModifierRules::hint(t.min, t.max), QString::fromUtf8(t.hint));
        EXPECT_EQ(ComboRules::requirement(t.min, t.max), QString::fromUtf8(t.requirement));
    }
    EXPECT_EQ(ModifierRules::groupColour(QStringLiteral("#1E88E5"))->name(), "#1e88e5");
    EXPECT_FALSE(ModifierRules::groupColour(QStringLiteral("blue")).has_value());
    EXPECT_FALSE(ModifierRules::groupColour(std::nullopt).has_value());
}

TEST(HandheldComboRules, SlotsOfASectionWithoutTheSameOption)
{
    auto choice = [](int itemId) {
        auto c = std::make_shared<ComboItem>();
        c->sectionId = QStringLiteral("cs-1");
        c->menuItemId = itemId;
        c->price = 2.0;
        auto item = std::make_shared<MenuItem>();
        item->id = itemId;
        c->menuItem = item;
        return c;
    };
    ComboSection section;
    section.id = QStringLiteral("cs-1");
    section.maxSelections = 3;
    section.items = {choice(10), choice(20)};
    const ComboItem& a = *section.items[0];
    const ComboItem& b = *section.items[1];
    // The arguments are the section, the choice, the slot it is tapped in, the rows so far and
    // whether the same option may fill several slots. The result is a new list, so chosen stays as
    // it is and serves as the starting point of the steps below.
    const ComboRows chosen = ComboRules::onItemClick(section, a, 0, {}, false);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0].orderIndex, 0);
    // A in the first slot: greyed in the second and third, not in its own; B free everywhere.
    EXPECT_FALSE(ComboRules::isUnavailable(a, 0, chosen, false));
    EXPECT_TRUE(ComboRules::isUnavailable(a, 1, chosen, false));
    EXPECT_TRUE(ComboRules::isUnavailable(a, 2, chosen, false));
    EXPECT_FALSE(ComboRules::isUnavailable(b, 1, chosen, false));
    EXPECT_EQ(ComboRules::onItemClick(section, a, 1, chosen, false), chosen);  // ignored
    // Tapping it again in its slot clears the slot: available everywhere again.
    const ComboRows cleared = ComboRules::onItemClick(section, a, 0, chosen, false);
    EXPECT_TRUE(cleared.isEmpty());
    EXPECT_FALSE(ComboRules::isUnavailable(a, 1, cleared, false));
    // Another choice replaces the slot's entry; the same option twice fills two slots.
    const ComboRows replaced = ComboRules::onItemClick(section, b, 0, chosen, false);
    ASSERT_EQ(replaced.size(), 1);
    EXPECT_EQ(replaced[0].menuItemId, 20);
    // The last argument lifts the rule against repeats: A may take slot 1 though it already holds
    // slot 0, and the second row records its slot in orderIndex.
    const ComboRows twice = ComboRules::onItemClick(section, a, 1, chosen, true);
    ASSERT_EQ(twice.size(), 2);
    EXPECT_EQ(twice[1].orderIndex, 1);
    EXPECT_EQ(ComboRules::priceText(a, 1, {}), "$2.00");
}

// ---- the sheet ----

class OptionsSheet : public OrderPageTest {
protected:
    void catalogue(QJsonObject& c) override { putCatalogue(c); }
    void SetUp() override
    {
        Clock::setCurrent(&clock);
        OrderPageTest::SetUp();
        route("GET /v2/order/party/o-1", Answer::empty(404));
        // The page opens once per test with one unsent line of item 20, d1. The tests in edit mode
        // select that line; the others compose a new one beside it.
        openPage(orderDoc("o-1", "open", oneSeat({line("d1", 20, "new", 0)})), true);
    }
    void TearDown() override
    {
        OrderPageTest::TearDown();
        Clock::setCurrent(nullptr);
    }
    // Shows the sheet for an item of menu 1 and returns it once its modifier panel has started, or
    // null when the sheet does not appear. The item must be in the catalogue and on menu 1. An
    // item without modifier groups has no panel to wait for.
    PortraitPosTakingOrderOptionsModal* openSheet(int itemId, bool edit = false)
    {
        const MenuItemPtr item = currentStoreSnapshot()->menuItemMap().value(itemId);
        const auto row = currentStoreSnapshot()->getMenuBookItem(1, itemId);
        // A new line is composed here from the item and its prices. For an edit the caller fills
        // the provider first with setReqBodyWithOrderDetail; composing again would replace the
        // modifiers set there.
        if (!edit) {
            window->container()
                .notifier(orderDetailRequestProvider)
                ->setReqBodyWithoutOrderDetail(1, *item, row->prices);
        }
        auto* sheet = new PortraitPosTakingOrderOptionsModal(window->router().currentPage()->context(), item, 1, edit);
        tasks.push_back(sheet->ask());
        auto* shown = qobject_cast<PortraitPosTakingOrderOptionsModal*>(
            waitForOverlay(QStringLiteral("PortraitPosTakingOrderOptionsModal")));
        // The item's modifier panel starts a moment after the sheet is built.
        if (shown && !item->modifierGroups.isEmpty())
            EXPECT_TRUE(testutil::waitUntil([&] { return shown->modifiersStarted(); }));
        return shown;
    }
    QWidget* editor(PortraitPosTakingOrderOptionsModal* sheet) const
    {
        return sheet->findChild<QWidget*>(QStringLiteral("PortraitPosTakingOrderOptionsQtyEditor"));
    }
    int chosenQuantity(int optionId) const
    {
        const auto body = window->container().read(orderDetailRequestProvider);
        // -1 stands for no line being composed, which no real quantity can equal.
        return body ? ModifierRules::optionQuantity(optionId, body->modifierList) : -1;
    }
    // A button, or an option cell of a group's grid once the panel has started (bounded wait).
    bool tapIn(PortraitPosTakingOrderOptionsModal* sheet, const QString& name)
    {
        // Modifier options are cells of a grid without a button of their own, so a name that
        // matches no button is resolved by optionCell to a grid and an index. Both lookups are
        // repeated on each try, because the cells are missing until the panel has started.
        QAbstractButton* b = nullptr;
        std::pair<PortraitPosTakingOrderOptionsGrid*, int> cell{nullptr, -1};
        if (!testutil::waitUntil([&] {
                b = sheet->findChild<QAbstractButton*>(name);
                cell = sheet->optionCell(name);
                return b || cell.first;
            }))
            return false;
        if (b) {
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            return true;
        }
        // The rectangle is in the grid's own coordinates, so scrolling the grid into view does not
        // change where to click in it.
        const QRect r = cell.first->cellRect(cell.second);
        sheet->scrollArea()->ensureWidgetVisible(cell.first);
        QTest::mouseClick(cell.first, Qt::LeftButton, {}, r.center());
        return true;
    }
    QJsonValue putBody(const QByteArray& path) const
    {
        QJsonValue body;
        // The last PUT to the path wins. A new line is sent as an array and an edit as an object,
        // so the value keeps whichever shape came in. It stays null when there was no such PUT.
        for (const auto& r : server.requests())
            if (r.method == "PUT" && r.rawPath == path)
                body = QJsonDocument::fromJson(r.body).isArray() ? QJsonValue(QJsonDocument::fromJson(r.body).array())
                                                                 : QJsonValue(QJsonDocument::fromJson(r.body).object());
        return body;
    }

    FixedClock clock{DateTime::fromParts(2026, 3, 10, 12, 0).value()};
};

TEST_F(OptionsSheet, DoneStopsAtTheFirstUnmetGroupThenSendsOneLine)
{
    auto* sheet = openSheet(20);
    ASSERT_NE(sheet, nullptr);
    // Spice (min 1) and Toppings (min 2) unmet: both marked, the first scrolled to.
    ASSERT_TRUE(tapIn(sheet, QStringLiteral("PortraitPosTakingOrderOptionsDone")));
    // One flag per group, false for a group that Done has marked. The third group holds nothing up
    // and stays true.
    EXPECT_EQ(sheet->modifierGroupFlags(), (QList<bool>{false, false, true}));
    ASSERT_TRUE(sheet->lastScrollTarget().has_value());
    // The target is a kind and an index within that kind: modifier groups and combo sections each
    // count from 0.
    EXPECT_EQ(*sheet->lastScrollTarget(), (std::pair<QString, int>{"modifier", 0}));
    EXPECT_EQ(sheet->findChildren<QLabel*>(QStringLiteral("PortraitPosTakingOrderOptionsGroupRequired")).size(), 2);
    screenshot(QStringLiteral("handheld_options_unmet"));

    // Spice met: Toppings next; the marks stay until the next done.
    ASSERT_TRUE(tapIn(sheet, QStringLiteral("PortraitPosTakingOrderOptionsModifier-51")));
    EXPECT_EQ(sheet->findChildren<QLabel*>(QStringLiteral("PortraitPosTakingOrderOptionsGroupRequired")).size(), 2);
    ASSERT_TRUE(tapIn(sheet, QStringLiteral("PortraitPosTakingOrderOptionsDone")));
    EXPECT_EQ(*sheet->lastScrollTarget(), (std::pair<QString, int>{"modifier", 1}));
    QScrollBar* bar = sheet->scrollArea()->verticalScrollBar();
    ASSERT_TRUE(testutil::waitUntil([&] { return bar->value() == sheet->scrollTargetOffset(); }));
    EXPECT_GT(sheet->scrollTargetOffset(), 0);
    EXPECT_EQ(requestsTo("PUT /v2/details"), 0);

    // Egg twice (the same option counts) and Pork: met; the one PUT carries them grouped.
    route("PUT /v2/details",
          json(orderDoc("o-1", "open", oneSeat({line("d1", 20, "new", 0), line("d2", 20, "new", 1)}))));
    // Toppings asks for two and lets the same option count again, so two taps on Egg raise its
    // quantity to 2 and meet the minimum without a second topping.
    ASSERT_TRUE(tapIn(sheet, QStringLiteral("PortraitPosTakingOrderOptionsModifier-61")));
    ASSERT_TRUE(tapIn(sheet, QStringLiteral("PortraitPosTakingOrderOptionsModifier-61")));
    const auto body = window->container().read(orderDetailRequestProvider);
    EXPECT_EQ(body->total, 5.0 + 2.0);
    ASSERT_TRUE(tapIn(sheet, QStringLiteral("PortraitPosTakingOrderOptionsDone")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("PUT /v2/details") == 1; }));
    const QJsonArray sent = putBody("/v2/details").toArray();
    ASSERT_EQ(sent.size(), 1);
    const QJsonObject line = sent[0].toObject();
    EXPECT_EQ(line["menuItemID"].toInt(), 20);
    EXPECT_EQ(line["menuID"].toInt(), 1);
    EXPECT_EQ(line["addedBy"].toString(), "Anne");
    const QJsonArray modifiers = line["modifierList"].toArray();
    // Two entries for three taps: the Eggs travel as one entry with a quantity of 2, after the
    // Spice option.
    ASSERT_EQ(modifiers.size(), 2);
    EXPECT_EQ(modifiers[0].toObject()["modifierId"].toInt(), 51);
    EXPECT_EQ(modifiers[1].toObject()["modifierId"].toInt(), 61);
    EXPECT_EQ(modifiers[1].toObject()["quantity"].toInt(), 2);
    ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().top() == nullptr; }));
}

TEST_F(OptionsSheet, EditModeReplacesTheSelectedLine)
{
    const Order held = *window->container().read(takingOrderProvider);
    const OrderDetail& first = held.seatList[0].detailsList[0];
    window->container()
        .notifier(selectedOrderItemsProvider)
        ->replaceSelectionWithOne(SelectedOrderItem::fromOrderDetail(0, first));
    // Edits a copy, so the order on the page does not have these modifiers and the ones in the PUT
    // must come from the provider. One Spice and two Eggs meet both minimums, so Done goes through
    // at the first tap.
    OrderDetail edited = first;
    OrderModifierDetail spice;
    spice.modifierItemID = 52;
    spice.quantity = 1;
    OrderModifierDetail egg;
    egg.modifierItemID = 61;
    egg.quantity = 2;
    edited.modifierList = {spice, egg};
    window->container().notifier(orderDetailRequestProvider)->setReqBodyWithOrderDetail(edited);
    route("PUT /v2/details/d1", json(orderDoc("o-1", "open", oneSeat({line("d1", 20, "new", 0)}))));
    auto* sheet = openSheet(20, true);
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->findChild<QAbstractButton*>(QStringLiteral("PortraitPosTakingOrderOptionsDelete")), nullptr);
    EXPECT_EQ(sheet->findChild<QAbstractButton*>(QStringLiteral("PortraitPosTakingOrderOptionsDone"))->text(),
              "Save changes");
    ASSERT_TRUE(tapIn(sheet, QStringLiteral("PortraitPosTakingOrderOptionsDone")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("PUT /v2/details/d1") == 1; }));
    const QJsonObject body = putBody("/v2/details/d1").toObject();
    const QJsonArray modifiers = body["modifierList"].toArray();
    ASSERT_EQ(modifiers.size(), 2);
    EXPECT_EQ(modifiers[0].toObject()["modifierId"].toInt(), 52);
    EXPECT_EQ(modifiers[1].toObject()["quantity"].toInt(), 2);
    EXPECT_FALSE(body.contains("menuItemId"));  // display-only fields stay out
    ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().top() == nullptr; }));
}

TEST_F(OptionsSheet, VariantsOfferedAndPriced)
{
    auto* sheet = openSheet(21);
    ASSERT_NE(sheet, nullptr);
    // Active or enabled prices, by the variants' order; a price of 0 shows none.
    QStringList offered;
    // The names end in the variant id, so each button becomes id=price, for example 81=$7.00. The
    // list keeps the order in which the widget tree is walked, so the comparison covers the order
    // of the variants too.
    for (auto* b : sheet->findChildren<PortraitPosTakingOrderOptionsButton*>(
             QRegularExpression("^PortraitPosTakingOrderOptionsVariant-")))
        offered << b->objectName().section(QLatin1Char('-'), 1) + QLatin1Char('=') + b->price();
    EXPECT_EQ(offered, (QStringList{"81=$7.00", "82=$9.00", "83="}));
    EXPECT_TRUE(
        sheet
            ->findChild<PortraitPosTakingOrderOptionsButton*>(QStringLiteral("PortraitPosTakingOrderOptionsVariant-81"))
            ->isChosen());
    ASSERT_TRUE(tapIn(sheet, QStringLiteral("PortraitPosTakingOrderOptionsVariant-82")));
    const auto body = window->container().read(orderDetailRequestProvider);
    EXPECT_EQ(body->variantId, 82);
    EXPECT_EQ(body->basePrice, 9.0);
    // No modifiers were picked, so the total is the new base price: the 7.00 of the former variant
    // is replaced, not added to.
    EXPECT_EQ(body->total, 9.0);
}

TEST_F(OptionsSheet, ComboSectionsCheckedAfterTheModifiers)
{
    auto* sheet = openSheet(30);
    ASSERT_NE(sheet, nullptr);
    // Sections by their order: Mains (three slots, titled), then Drink (one slot, no title).
    EXPECT_EQ(sheet->findChildren<QLabel*>(QStringLiteral("PortraitPosTakingOrderOptionsComboSlotTitle")).size(), 3);
    ASSERT_TRUE(tapIn(sheet, QStringLiteral("PortraitPosTakingOrderOptionsDone")));
    // The modifier groups are checked first. None holds Done up here, so the first target is combo
    // section 0.
    EXPECT_EQ(*sheet->lastScrollTarget(), (std::pair<QString, int>{"combo", 0}));
    // Tea in the first slot: greyed in the others.
    ASSERT_TRUE(tapIn(sheet, QStringLiteral("PortraitPosTakingOrderOptionsComboItem-0-0-10")));
    EXPECT_TRUE(sheet
                    ->findChild<PortraitPosTakingOrderOptionsButton*>(
                        QStringLiteral("PortraitPosTakingOrderOptionsComboItem-0-1-10"))
                    ->isUnavailable());
    // One filled slot out of three is enough for Mains: Done now moves on to Drink.
    ASSERT_TRUE(tapIn(sheet, QStringLiteral("PortraitPosTakingOrderOptionsDone")));
    EXPECT_EQ(*sheet->lastScrollTarget(), (std::pair<QString, int>{"combo", 1}));
    route("PUT /v2/details", json(orderDoc("o-1", "open", oneSeat({line("d1", 20, "new", 0)}))));
    // The same item is free again here, as the rule against repeats counts within one section.
    ASSERT_TRUE(tapIn(sheet, QStringLiteral("PortraitPosTakingOrderOptionsComboItem-1-0-10")));
    ASSERT_TRUE(tapIn(sheet, QStringLiteral("PortraitPosTakingOrderOptionsDone")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("PUT /v2/details") == 1; }));
    const QJsonArray combos = putBody("/v2/details").toArray()[0].toObject()["comboDetailsList"].toArray();
    ASSERT_EQ(combos.size(), 2);
    EXPECT_EQ(combos[0].toObject()["comboSectionId"].toString(), "cs-1");
    EXPECT_EQ(combos[1].toObject()["comboSectionId"].toString(), "cs-2");
    EXPECT_FALSE(combos[0].toObject().contains("orderIndex"));
}

TEST_F(OptionsSheet, DeleteInEditModeAsksTheDeletePermission)
{
    const Order held = *window->container().read(takingOrderProvider);
    window->container()
        .notifier(selectedOrderItemsProvider)
        ->replaceSelectionWithOne(SelectedOrderItem::fromOrderDetail(0, held.seatList[0].detailsList[0]));
    window->container()
        .notifier(orderDetailRequestProvider)
        ->setReqBodyWithOrderDetail(held.seatList[0].detailsList[0]);
    route("DELETE /v2/order/delete/items", json(orderDoc("o-1", "open", oneSeat({}))));
    auto* sheet = openSheet(20, true);
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(tapIn(sheet, QStringLiteral("PortraitPosTakingOrderOptionsDelete")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
    window->router().pop();  // refused: the sheet and the line stay
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    settle();
    EXPECT_EQ(requestsTo("DELETE /v2/order/delete/items"), 0);
    ASSERT_TRUE(tapIn(sheet, QStringLiteral("PortraitPosTakingOrderOptionsDelete")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
    typePin(QStringLiteral("6666"));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("DELETE /v2/order/delete/items") == 1; }));
    // The deleted line must not stay selected, or a later action would aim at a line that is gone.
    ASSERT_TRUE(testutil::waitUntil([&] { return window->container().read(selectedOrderItemsProvider).isEmpty(); }));
}

}  // namespace

// Builds the sheet by hand, because openSheet returns after the panel has started and would hide
// the pause.
TEST_F(OptionsSheet, TheModifierPanelStartsAfterAPause)
{
    const MenuItemPtr item = currentStoreSnapshot()->menuItemMap().value(20);
    const auto row = currentStoreSnapshot()->getMenuBookItem(1, 20);
    window->container().notifier(orderDetailRequestProvider)->setReqBodyWithoutOrderDetail(1, *item, row->prices);
    auto* sheet = new PortraitPosTakingOrderOptionsModal(window->router().currentPage()->context(), item, 1, false);
    // Built, but the panel shows nothing yet.
    EXPECT_FALSE(sheet->modifiersStarted());
    EXPECT_EQ(sheet->optionCell(QStringLiteral("PortraitPosTakingOrderOptionsModifier-51")).first, nullptr);
    EXPECT_EQ(sheet->findChild<QWidget*>(QStringLiteral("PortraitPosTakingOrderOptionsModifierGroup-0")), nullptr);
    QElapsedTimer since;
    since.start();
    tasks.push_back(sheet->ask());
    ASSERT_TRUE(testutil::waitUntil([&] { return sheet->modifiersStarted(); }));
    EXPECT_GE(since.elapsed(), PortraitPosTakingOrderOptionsModal::kModifierStartMs - 1);
    ASSERT_NE(sheet->optionCell(QStringLiteral("PortraitPosTakingOrderOptionsModifier-51")).first, nullptr);
    // All true although Spice and Toppings are still unmet: a group gets its mark from Done, not
    // from opening the sheet.
    EXPECT_EQ(sheet->modifierGroupFlags(), (QList<bool>{true, true, true}));
}

TEST_F(OptionsSheet, TheQuantityEditorOpensByALongPressAndClosesByATapBesideTheOptions)
{
    auto* sheet = openSheet(20);
    ASSERT_NE(sheet, nullptr);
    // A long press on Egg (Toppings: the same option up to 3) adds it and opens its editor.
    auto [grid, cell] = sheet->optionCell(QStringLiteral("PortraitPosTakingOrderOptionsModifier-61"));
    ASSERT_NE(grid, nullptr);
    sheet->scrollArea()->ensureWidgetVisible(grid);
    const QPoint egg = grid->cellRect(cell).center();
    // Adding Egg may rebuild the panel while the button is still down. QPointer turns null if the
    // grid was deleted, and then there is nothing left to release.
    QPointer<PortraitPosTakingOrderOptionsGrid> pressed = grid;
    QTest::mousePress(grid, Qt::LeftButton, {}, egg);
    // The press is held until the editor shows, so the test does not depend on how long a long
    // press takes.
    ASSERT_TRUE(testutil::waitUntil([&] { return editor(sheet) != nullptr; }));
    if (pressed) QTest::mouseRelease(pressed, Qt::LeftButton, {}, egg);
    settle();
    // The release must not count as a tap of its own, which would make it 2.
    EXPECT_EQ(chosenQuantity(61), 1);
    ASSERT_NE(editor(sheet), nullptr);

    // A tap on the option under the editor does nothing; plus counts one more.
    std::tie(grid, cell) = sheet->optionCell(QStringLiteral("PortraitPosTakingOrderOptionsModifier-61"));
    ASSERT_NE(grid, nullptr);
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(cell).center());
    settle();
    EXPECT_EQ(chosenQuantity(61), 1);
    ASSERT_NE(editor(sheet), nullptr);
    ASSERT_TRUE(tapIn(sheet, QStringLiteral("PortraitPosTakingOrderOptionsQtyPlus")));
    settle();
    EXPECT_EQ(chosenQuantity(61), 2);
    ASSERT_NE(editor(sheet), nullptr);

    // A tap beside the options (here on a group's title) closes it and changes nothing.
    auto* title = sheet->findChild<QWidget*>(QStringLiteral("PortraitPosTakingOrderOptionsModifierGroup-2"))
                      ->findChild<QLabel*>(QStringLiteral("PortraitPosTakingOrderOptionsGroupTitle"));
    ASSERT_NE(title, nullptr);
    QTest::mouseClick(title, Qt::LeftButton, {}, title->rect().center());
    settle();
    EXPECT_EQ(editor(sheet), nullptr);
    EXPECT_EQ(chosenQuantity(61), 2);

    // So does the gap between two options, where no option takes the tap.
    std::tie(grid, cell) = sheet->optionCell(QStringLiteral("PortraitPosTakingOrderOptionsModifier-62"));
    ASSERT_NE(grid, nullptr);
    const QPoint pork = grid->cellRect(cell).center();
    pressed = grid;
    // Two Eggs leave room for one more under the maximum of 3, so a long press on Pork adds it and
    // opens its editor. A full group would ignore the press.
    QTest::mousePress(grid, Qt::LeftButton, {}, pork);
    ASSERT_TRUE(testutil::waitUntil([&] { return editor(sheet) != nullptr; }));
    if (pressed) QTest::mouseRelease(pressed, Qt::LeftButton, {}, pork);
    settle();
    std::tie(grid, cell) = sheet->optionCell(QStringLiteral("PortraitPosTakingOrderOptionsModifier-61"));
    const QRect first = grid->cellRect(0);
    // QRect::right() is the last column inside the cell, so a few pixels further on, at the same
    // height, lies the space before the next cell. That space has to be wider than the step, or
    // the tap would land on an option and change the choice.
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(first.right() + handpos::px(4), first.center().y()));
    settle();
    EXPECT_EQ(editor(sheet), nullptr);
    EXPECT_EQ(chosenQuantity(62), 1);
}
