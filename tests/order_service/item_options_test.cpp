/*
 * Drives the variant, modifier and combo services against a test server and checks the request
 * sent, the order held afterwards and what is then selected. A test usually holds an order,
 * selects a line, sets the server's answer, runs one service call and reads the providers. The
 * answer often lists lines in another place or under a new order id, so the selection must be
 * found again by line id or by combo choice. The last tests need no server and check the minimum
 * selection rules on menu items alone.
 */
#include <gtest/gtest.h>

#include "models/general/menu/menu_item_links.h"
#include "order_service/order_service_fixture.h"
#include "services/orvo/item_option_services.h"
#include "support/store_snapshot_support.h"

using namespace ordersvctest;
using httptest::attempt;
using httptest::bodyJson;

namespace {

// The record id and the option id differ on purpose: option 9 has the record "m9", so a request
// shows which one it was built from.
Json modifier(int itemId, int quantity)
{
    return Json{{"id", "m" + std::to_string(itemId)}, {"modifierItemID", itemId}, {"quantity", quantity}};
}
// The parent is fixed to "L", so these combo lines belong on that line only.
Json combo(const char* id, const char* section, int menuItem, int quantity = 1, Json modifiers = Json::array())
{
    return Json{{"id", id},
                {"comboSectionID", section},
                {"menuItemID", menuItem},
                {"quantity", quantity},
                {"orderDetailsID", "L"},
                {"modifierList", modifiers}};
}
// Works on its own copy of the line and returns it; the caller's JSON does not change.
Json timed(Json l, const char* at)
{
    l["addedTime"] = at;
    return l;
}

// The default price of 2.5 comes back as item_value in the query that adds a choice.
ComboItem choice(const char* section, int menuItem, double price = 2.5)
{
    ComboItem item;
    item.sectionId = QString::fromLatin1(section);
    item.menuItemId = menuItem;
    item.price = price;
    return item;
}

class ItemOptions : public OrderServiceTest {
protected:
    void SetUp() override
    {
        OrderServiceTest::SetUp();
        // The starting point for the tests of this fixture: one line L holding option 9 once.
        hold(order("o-1", {Json::array({line("L", 1, {{"modifierList", Json::array({modifier(9, 1)})}})})}));
        selectLines(held().seatList[0].detailsList);
        variants = window.notifier(variantServiceProvider);
        modifiers = window.notifier(modifierServiceProvider);
        combos = window.notifier(comboServiceProvider);
    }
    // Lets go of the service handles before the base fixture is torn down, so none is still held
    // while that happens.
    void TearDown() override
    {
        variants = {};
        modifiers = {};
        combos = {};
        OrderServiceTest::TearDown();
    }
    NotifierHandle<VariantService> variants;
    NotifierHandle<ModifierService> modifiers;
    NotifierHandle<ComboService> combos;
};

TEST_F(ItemOptions, AVariantPointsTheSelectionAtTheLineAgain)
{
    // The answer puts another line in front of L, so a selection kept by position would end up on
    // K.
    route("POST /api/details/variant", ok(order("o-2", {Json::array({line("K"), line("L", 1, {{"variantID", 4}})})})));
    ASSERT_TRUE(testutil::runTask(variants->setVariant(4)));
    EXPECT_EQ(lastCall().rawQuery, "detail_id=L&variant_id=4");
    EXPECT_EQ(held().id, "o-2");
    ASSERT_EQ(ids(selectedLines()), QStringList{"L"});
    EXPECT_EQ(selectedLines()[0].variantID, 4);
    const auto items = window.read(selectedDetailItemsProvider);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].detailId, "L");
    EXPECT_EQ(items[0].type, "detail");
    EXPECT_TRUE(relay->shown.isEmpty()) << "the customer display is not told of a variant";

    // Forgets the calls made so far, so the check below sees what the second attempt sends.
    server.clear();
    selectLines({});
    ASSERT_TRUE(testutil::runTask(variants->setVariant(5)));
    EXPECT_TRUE(calls().isEmpty()) << "no line selected: nothing happens";
}

TEST_F(ItemOptions, OnTheCounterPosTheSelectedItemIsTheTarget)
{
    setPosMode("pos");
    // With no line selected, the item chosen next is the one place the target id can come from.
    selectLines({});
    OrderDetail other = held().seatList[0].detailsList[0];
    // The copy gets the id P, which the held order lacks, so the query shows that the id was taken
    // from the selected item.
    other.id = QStringLiteral("P");
    selectItems({detailItem(other)});
    route("POST /api/modifier/toggle",
          ok(order("o-1", {Json::array({line("P", 1, {{"modifierList", Json::array({modifier(3, 2)})}})})})));
    EXPECT_EQ(testutil::runTask(modifiers->setModifier(3)), true);
    EXPECT_EQ(lastCall().rawQuery, "detail_id=P&modifier_id=3&is_combo=false");
    EXPECT_EQ(ids(selectedLines()), QStringList{"P"});
    // The line itself has quantity 1; the 2 is that of its modifier in the answer.
    EXPECT_EQ(window.read(selectedDetailItemsProvider)[0].quantity, 2) << "the quantity of the line's last modifier";
}

// Option 9 starts at 1 and option 7 is not on the line. Adding sends the new total, 1 + 1 = 2 for
// option 9 and 1 for option 7. Where removing would leave nothing, a DELETE is sent, not a
// quantity of 0, and that also goes for an option the line never had.
TEST_F(ItemOptions, ModifierQuantitiesStepUpAndDeleteAtZero)
{
    struct Case {
        const char* name;
        int modifierItem;
        const char* action;
        QByteArray request;
    } cases[] = {
        {"a modifier the line lacks, added", 7, "add",
         "POST /api/modifier/quantity?detail_id=L&modifier_id=7&is_combo=false&quantity=1"},
        {"one more", 9, "add", "POST /api/modifier/quantity?detail_id=L&modifier_id=9&is_combo=false&quantity=2"},
        {"lowered from 1", 9, "remove", "DELETE /api/modifier?detail_id=L&modifier_id=9&is_combo=false"},
        {"lowered below nothing", 7, "remove", "DELETE /api/modifier?detail_id=L&modifier_id=7&is_combo=false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clear();
        // The previous pass left order o-3 behind. Without going back to o-1 the wait below would
        // succeed at once, before the new answer arrived.
        holder->setState(
            orderOf(order("o-1", {Json::array({line("L", 1, {{"modifierList", Json::array({modifier(9, 1)})}})})})));
        selectLines(held().seatList[0].detailsList);
        server.setFallback(ok(order("o-3", {Json::array({line("L")})})));
        // Starts the request and returns.
        ASSERT_TRUE(testutil::runTask(modifiers->modifyModifierQty(c.modifierItem, c.action)));
        // The order id changes when the answer has been applied, so the checks after this point
        // don't read the old state.
        ASSERT_TRUE(testutil::waitUntil([&] { return held().id == "o-3"; }));
        EXPECT_EQ(targets(), QList<QByteArray>{c.request});
        EXPECT_EQ(ids(selectedLines()), QStringList{"L"});
        EXPECT_FALSE(window.read(selectedDetailItemsProvider)[0].quantity) << "no modifier left on the line";
    }
}

class Combos : public ItemOptions {
protected:
    // Replaces the order held by the parent fixture and selects its line again, because the
    // earlier selection came from the old order. Lines c1 and c2 are the same choice, S1 with item
    // 20, which lets the tests see which of two equal lines is picked. Line c3 is a different
    // choice.
    void SetUp() override
    {
        ItemOptions::SetUp();
        hold(order(
            "o-1",
            {Json::array({timed(line("L", 1,
                                     {{"comboDetailsList", Json::array({combo("c1", "S1", 20), combo("c2", "S1", 20),
                                                                        combo("c3", "S2", 21)})}}),
                                "2026-01-01T10:00:00")})}));
        selectLines(held().seatList[0].detailsList);
    }
    // The server's order after an edit: a line added later listed first, and L with these combo lines.
    Json answerWith(Json comboLines)
    {
        return order("o-2",
                     {Json::array({timed(line("N"), "2026-01-01T11:00:00"),
                                   timed(line("L", 1, {{"comboDetailsList", comboLines}}), "2026-01-01T10:00:00")})});
    }
    // An empty selection gives a default combo line here, not an out-of-range read, so a lost
    // selection shows up as a missing id.
    OrderComboDetail selectedCombo() { return window.read(selectedComboDetailsProvider).value(0); }
};

TEST_F(Combos, AddingAChoiceSelectsItsLatestComboLine)
{
    route("POST /api/combodetail",
          ok(answerWith(Json::array({combo("c1", "S1", 20), combo("c3", "S2", 21), combo("c4", "S1", 20, 2)}))));
    ASSERT_TRUE(testutil::runTask(combos->addComboItem(choice("S1", 20))));
    EXPECT_EQ(lastCall().rawQuery, "detail_id=L&combo_section_id=S1&item_id=20&item_value=2.5");
    EXPECT_EQ(held().id, "o-2");
    // The answer lists N first, but L was added an hour earlier and so comes first once held.
    EXPECT_EQ(ids(held().seatList[0].detailsList), (QStringList{"L", "N"}))
        << "the seat's lines by the time they were added";
    EXPECT_EQ(ids(selectedLines()), QStringList{"L"});
    // Both c1 and c4 match the choice that was added; the later one in the list is selected.
    EXPECT_EQ(selectedCombo().id, "c4");
    const auto items = window.read(selectedDetailItemsProvider);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].type, "combo_detail");
    EXPECT_EQ(items[0].detailId, "L");
    EXPECT_EQ(items[0].comboDetailId, "c4");
    // This is the quantity of combo line c4, not that of line L, which is 1.
    EXPECT_EQ(items[0].quantity, 2);
    // Adding a choice is passed on to the customer display, unlike the variant change tested
    // earlier.
    EXPECT_EQ(relay->shown, QList<QString>{"o-2"});
}

TEST_F(Combos, DeletingRemovesTheLaterOfTwoMatchingLines)
{
    route("DELETE /api/combodetail", ok(answerWith(Json::array({combo("c1", "S1", 20), combo("c3", "S2", 21)}))));
    ASSERT_TRUE(testutil::runTask(combos->deleteComboItem(choice("S1", 20))));
    // Of the equal lines c1 and c2 the later goes first. The selection then falls back to c1, the
    // match that remains.
    EXPECT_EQ(lastCall().rawQuery, "detail_id=L&combo_detail_id=c2");
    EXPECT_EQ(selectedCombo().id, "c1");

    server.clear();
    ASSERT_TRUE(testutil::runTask(combos->deleteComboItem(choice("S9", 20))));
    EXPECT_TRUE(calls().isEmpty()) << "no matching combo line: nothing happens";
}

TEST_F(Combos, AChoiceTheAnswerLacksLeavesAnEmptyComboLineSelected)
{
    route("DELETE /api/combodetail", ok(answerWith(Json::array({combo("c3", "S2", 21)}))));
    ASSERT_TRUE(testutil::runTask(combos->deleteComboItem(choice("S1", 20))));
    // The answer still has c3, but that is another choice, so it is not selected in place of the
    // deleted one.
    const OrderComboDetail empty = selectedCombo();
    EXPECT_FALSE(empty.id);
    EXPECT_EQ(empty.menuItemID, 0);
    EXPECT_EQ(empty.quantity, 0);
    EXPECT_TRUE(empty.modifierList.isEmpty());
    // An item for the line is still selected; it just names no combo line.
    EXPECT_FALSE(window.read(selectedDetailItemsProvider)[0].comboDetailId);
}

TEST_F(Combos, ComboModifiersStepUpOrAreDeletedByName)
{
    // The combo line is taken from a throwaway order so that it holds option 9 once. The c2 in the
    // held order has no modifiers, so the quantity 2 sent below can only come from the selected
    // combo line: 1 + 1.
    window.notifier(selectedComboDetailsProvider)
        ->setState(
            {orderOf(order("x", {Json::array({line(
                                    "L", 1,
                                    {{"comboDetailsList",
                                      Json::array({combo("c2", "S1", 20, 1, Json::array({modifier(9, 1)}))})}})})}))
                 .seatList[0]
                 .detailsList[0]
                 .comboDetailsList[0]});
    route("POST /api/modifier/quantity", ok(answerWith(Json::array({combo("c2", "S1", 20)}))));
    route("DELETE /v2/order/delete/items", ok(answerWith(Json::array({combo("c2", "S1", 20)}))));

    ASSERT_TRUE(testutil::runTask(combos->setComboItemModifierQty(choice("S1", 20), 9, "add")));
    EXPECT_EQ(lastCall().rawQuery, "detail_id=c2&modifier_id=9&is_combo=true&quantity=2");

    // The answer to the first step replaced the selection with a c2 that has no modifiers, so
    // option 9 has to be put back before it can be lowered.
    window.notifier(selectedComboDetailsProvider)
        ->setState(
            {orderOf(order("x", {Json::array({line(
                                    "L", 1,
                                    {{"comboDetailsList",
                                      Json::array({combo("c2", "S1", 20, 1, Json::array({modifier(9, 1)}))})}})})}))
                 .seatList[0]
                 .detailsList[0]
                 .comboDetailsList[0]});
    ASSERT_TRUE(testutil::runTask(combos->setComboItemModifierQty(choice("S1", 20), 9, "remove")));
    // The modifier is named by its option id 9, not its record id "m9", and is located by the path
    // of line and combo line, "L,c2".
    EXPECT_EQ(bodyJson(lastCall()), Json::parse(R"([{"deletedBy":"Ann","deleteReason":"Not a right one","itemID":"9",
                                                     "itemType":"combo_modifier","detailParentID":"L,c2"}])"));
    EXPECT_EQ(selectedCombo().id, "c2");

    server.clear();
    // This fails without a request, whereas the same step on a plain line sends a DELETE.
    EXPECT_TRUE(attempt(combos->setComboItemModifierQty(choice("S1", 20), 5, "remove")).failed())
        << "lowering a modifier the combo line does not hold";
    EXPECT_TRUE(calls().isEmpty());
}

TEST_F(Combos, AChoicesVariantGoesToTheSelectedComboLine)
{
    // Selects c3, the last combo line, so that a service taking the first one would send the wrong
    // id.
    window.notifier(selectedComboDetailsProvider)->setState({held().seatList[0].detailsList[0].comboDetailsList[2]});
    route("POST /api/combodetail/variant", ok(answerWith(Json::array({combo("c1", "S1", 20), combo("c3", "S2", 21)}))));
    ASSERT_TRUE(testutil::runTask(combos->setComboItemVariant(6, choice("S2", 21))));
    EXPECT_EQ(lastCall().rawQuery, "detail_id=L&combo_detail_id=c3&variant_id=6");
    EXPECT_EQ(ids(selectedLines()), QStringList{"L"});
    EXPECT_EQ(selectedCombo().id, "c3");

    server.clear();
    window.notifier(selectedComboDetailsProvider)->setState({});
    // A missing combo selection is an error here, while a plain variant change without a selected
    // line quietly does nothing.
    EXPECT_TRUE(attempt(combos->setComboItemVariant(6, choice("S2", 21))).failed()) << "no combo line selected";
    EXPECT_TRUE(calls().isEmpty());
}

TEST_F(Combos, TogglingAComboModifierKeepsItsComboLine)
{
    window.notifier(selectedComboDetailsProvider)->setState({held().seatList[0].detailsList[0].comboDetailsList[2]});
    route(
        "POST /api/modifier/toggle",
        ok(answerWith(Json::array({combo("c1", "S1", 20), combo("c3", "S2", 21, 1, Json::array({modifier(4, 1)}))}))));
    EXPECT_EQ(testutil::runTask(combos->updateComboItemModifier(4)), true);
    // For a combo modifier the detail_id is that of the combo line, c3, and is_combo tells the
    // server so.
    EXPECT_EQ(lastCall().rawQuery, "detail_id=c3&modifier_id=4&is_combo=true");
    EXPECT_EQ(selectedCombo().id, "c3");
    // The selected c3 had no modifiers before, so the one found here shows that the selection was
    // refreshed from the answer.
    EXPECT_EQ(selectedCombo().modifierList.size(), 1);

    window.notifier(selectedComboDetailsProvider)->setState({});
    server.clear();
    EXPECT_TRUE(attempt(combos->updateComboItemModifier(4)).failed()) << "no combo line selected";
    EXPECT_TRUE(calls().isEmpty());
}

// ---- minimums ----

MenuItem menuItem(const char* json)
{
    return MenuItem::fromJson(Json::parse(json));
}

// Group 1 needs one of its options, group 2 needs none, and group 3 needs two.
const char* kDrink = R"({"id":30,"modifierGroups":[
    {"modifierGroup":{"id":1,"minSelections":1,"modifierItems":[{"id":11},{"id":12}]}},
    {"modifierGroup":{"id":2,"minSelections":0,"modifierItems":[{"id":21}]}},
    {"modifierGroup":{"id":3,"minSelections":2,"modifierItems":[{"id":31},{"id":32}]}}]})";

TEST(OptionMinimums, ModifierGroupsCountOnlyTheirOwnOptions)
{
    const MenuItem drink = menuItem(kDrink);
    struct Case {
        const char* name;
        QList<std::pair<int, int>> chosen;
        // Keyed by position from 0, not by group id: group 1 of the drink answers under 0.
        RequirementAnswer expected;
    } cases[] = {
        {"nothing chosen", {}, {{0, false}, {1, true}, {2, false}}},
        {"one of each", {{11, 1}, {31, 1}}, {{0, true}, {1, true}, {2, false}}},
        {"a quantity of two counts twice", {{12, 1}, {32, 2}}, {{0, true}, {1, true}, {2, true}}},
        {"options of other groups do not count", {{21, 3}, {99, 5}}, {{0, false}, {1, true}, {2, false}}},
    };
    // Quantities are added up within a group, so option 32 taken twice meets the minimum of two by
    // itself. Option 21 counts for its own group only, and 99 belongs to none.
    for (const auto& c : cases) {
        QList<OrderDetailReqBodyModifier> rows;
        for (const auto& [id, q] : c.chosen) rows.append(modifierRow(id, q));
        EXPECT_EQ(ModifierService::isModifierMeetRequirement(drink, rows), c.expected) << c.name;
    }
    // An item without groups gives an empty answer, not a met or unmet one.
    EXPECT_TRUE(ModifierService::isModifierMeetRequirement(menuItem(R"({"id":1})"), {}).isEmpty());
}

TEST(OptionMinimums, ComboSectionsInTheirOrderAndUnmetModifiersFailThemAll)
{
    StoreSnapshot::Parts parts;
    // The combo check gets just the ids of the chosen items, so their modifier groups have to be
    // found in the store snapshot. Item 30 has the drink's minimums and item 40 has none.
    parts.menuItemMap.insert(30, std::make_shared<MenuItem>(menuItem(kDrink)));
    parts.menuItemMap.insert(40, std::make_shared<MenuItem>(menuItem(R"({"id":40})")));
    testutil::swapStoreSnapshot(std::make_shared<const StoreSnapshot>(std::move(parts)));

    // The sections are listed against their orderIndex on purpose. The answer follows the index,
    // so position 0 is "mains" and position 1 is "sides".
    const MenuItem meal = menuItem(R"({"id":50,"comboSections":[
        {"id":"sides","orderIndex":2,"minSelections":2},
        {"id":"mains","orderIndex":1,"minSelections":1}]})");
    auto row = [](int item, const char* section, int quantity, QList<OrderDetailReqBodyModifier> mods = {}) {
        OrderDetailReqBodyComboDetail r;
        r.menuItemId = item;
        r.comboSectionId = QString::fromLatin1(section);
        r.quantity = quantity;
        r.modifierList = mods;
        return r;
    };
    // Meets the drink's minimums: one from group 1 and two from group 3.
    const QList<OrderDetailReqBodyModifier> drinkMet{modifierRow(11, 1), modifierRow(31, 2)};
    // Minimums count quantities, not rows, so one row of two satisfies "sides". In the last case
    // both sections have enough, but the drink lacks its two options from group 3, and that one
    // shortfall turns both answers to false.
    struct Case {
        const char* name;
        QList<OrderDetailReqBodyComboDetail> chosen;
        RequirementAnswer expected;
    } cases[] = {
        {"nothing chosen", {}, {{0, false}, {1, false}}},
        {"one row of two meets a minimum of two",
         {row(40, "mains", 1), row(30, "sides", 2, drinkMet)},
         {{0, true}, {1, true}}},
        {"rows of the other section do not count", {row(40, "mains", 3)}, {{0, true}, {1, false}}},
        {"a choice short of its modifiers fails every section",
         {row(40, "mains", 1), row(30, "sides", 2, {modifierRow(11, 1)})},
         {{0, false}, {1, false}}},
    };
    for (const auto& c : cases) EXPECT_EQ(ComboService::isComboMeetRequirement(meal, c.chosen), c.expected) << c.name;
    EXPECT_TRUE(ComboService::isComboMeetRequirement(menuItem(R"({"id":1})"), {row(40, "mains", 1)}).isEmpty());
    // The snapshot is shared by the whole process, so it is taken away again for the tests that
    // follow. The checks above are EXPECT ones, which carry on after a failure and so still reach
    // this line.
    testutil::swapStoreSnapshot(nullptr);
}

}  // namespace
