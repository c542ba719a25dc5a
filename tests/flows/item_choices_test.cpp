// What has choices, by each asker's rule, and the roads of the self-order roles through the
// add-item flow: what each road asks, adds, raises and opens.

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "local_storage/local_storage.h"
#include "models/general/menu/combo_section.h"
#include "models/general/menu/menu.h"
#include "models/general/menu/menu_item.h"
#include "models/general/menu/modifier_group.h"
#include "models/general/menu/variant_group.h"
#include "models/temporary/menu_menu_item_price.h"
#include "platform/provider/provider.h"
#include "services/flows/add_item_flow.h"
#include "services/flows/held_order.h"
#include "services/flows/item_choices.h"
#include "state/state_test_util.h"
#include "support/test_util.h"

namespace {

// ---- the rule ----

MenuItemModifierGroupPtr groupLink(int minSelections, std::optional<bool> selfOrder, bool optionForSelfOrder = false)
{
    // The link and its group both carry id 6, the id the lookup test answers for, and the group
    // holds a single option, id 61. The option goes in before the group is assigned to the link,
    // because the link takes a copy: a change made to the local group afterwards would not reach
    // it.
    auto link = std::make_shared<MenuItemModifierGroup>();
    ModifierGroup group;
    group.id = 6;
    group.minSelections = minSelections;
    group.isSelfOrder = selfOrder;
    ModifierItem option;
    option.id = 61;
    option.isSelfOrder = optionForSelfOrder;
    group.modifierItems << option;
    link->modifierGroupID = 6;
    link->modifierGroup = group;
    return link;
}

MenuMenuItemPricePtr activePrice(int variantId)
{
    auto price = std::make_shared<MenuMenuItemPrice>();
    price->variantId = variantId;
    price->isActived = true;
    return price;
}

// The columns: each asker's rule.
const ItemChoiceRule kRules[] = {itemchoices::kRequiredChoice, itemchoices::kModifierPanels, itemchoices::kOptionsSheet,
                                 itemchoices::kSelfOrderPopup, itemchoices::kSelfOrderFlow,  itemchoices::kKioskMenu,
                                 itemchoices::kLineEdit};

// One row of the table. give changes a fresh row and item, configGroups fills the variant groups
// the asker already knows, and asks holds the expected answers in the order of kRules, so a rule
// added to or moved in kRules needs the same change in each row.
struct ChoiceCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores; a space or a dash would make GoogleTest reject it.
    const char* name;
    std::function<void(MenuMenuItem&, MenuItem&)> give;
    bool configGroups;  // the configuration holds variant groups of the item
    // Required, panels, sheet, popup, flow, kiosk menu, line edit.
    std::array<bool, 7> asks;
};

// An empty {} for the answers sets all seven to false. The last five rows use it: being sold out,
// weighed, open priced, an open item or asking for a quantity is not a choice to any of the rules.
const ChoiceCase kChoiceCases[] = {
    {"nothing", [](MenuMenuItem&, MenuItem&) {}, false, {false, false, false, false, false, false, false}},
    {"aRequiredSelfOrderGroup",
     [](MenuMenuItem&, MenuItem& i) { i.modifierGroups << groupLink(1, true); },
     false,
     {true, true, true, true, true, true, true}},
    // The kiosk adds it at once, while its cart offers to edit the line.
    {"anOptionalGroupNotForSelfOrder",
     [](MenuMenuItem&, MenuItem& i) { i.modifierGroups << groupLink(0, false); },
     false,
     {false, true, true, false, false, false, true}},
    // Offered in self order through an option; the kiosk wants the group itself marked.
    {"anOptionalGroupOfferedThroughAnOption",
     [](MenuMenuItem&, MenuItem& i) { i.modifierGroups << groupLink(0, std::nullopt, true); },
     false,
     {false, true, true, true, true, false, true}},
    {"variants",
     [](MenuMenuItem& r, MenuItem& i) {
         // A link with its group, an active price under multiPrice and a group in the
         // configuration together satisfy each of the seven rules; the two rows below take parts
         // away to show which rules need what.
         auto link = std::make_shared<MenuItemVariantGroup>();
         link->variantGroup = std::make_shared<VariantGroup>();
         i.variantGroups << link;
         r.multiPrice = true;
         r.prices << activePrice(81);
     },
     true,
     {true, true, true, true, true, true, true}},
    {"variantPricesWithoutAGroup",
     [](MenuMenuItem& r, MenuItem&) {
         // Prices alone count only at positions 5 and 6, the kiosk menu and the line edit; the
         // other five answer false when no variant link comes with them.
         r.multiPrice = true;
         r.prices << activePrice(81);
     },
     false,
     {false, false, false, false, false, true, true}},
    {"aVariantLinkWithoutItsGroup",
     [](MenuMenuItem&, MenuItem& i) { i.variantGroups << std::make_shared<MenuItemVariantGroup>(); },
     false,
     {true, true, false, false, false, false, false}},
    {"comboSections",
     [](MenuMenuItem&, MenuItem& i) { i.comboSections << std::make_shared<ComboSection>(); },
     false,
     {false, false, true, true, true, true, true}},
    {"soldOut", [](MenuMenuItem&, MenuItem& i) { i.isSoldOut = true; }, false, {}},
    {"asksForAQuantity", [](MenuMenuItem&, MenuItem& i) { i.askForQuantity = true; }, false, {}},
    {"openPrice", [](MenuMenuItem&, MenuItem& i) { i.isOpenPrice = true; }, false, {}},
    {"openItem", [](MenuMenuItem&, MenuItem& i) { i.isOpenItem = true; }, false, {}},
    {"weighed", [](MenuMenuItem&, MenuItem& i) { i.useScale = true; }, false, {}},
};

class ItemChoices : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ItemChoices, EachAskerCountsWhatItsScreenOffers)
{
    const ChoiceCase& c = GetParam();
    auto item = std::make_shared<MenuItem>();
    MenuMenuItem row;
    row.menuItem = item;
    // The item is changed after it was put in the row; row.menuItem shares it, so the rule sees
    // the change through the row.
    c.give(row, *item);
    itemchoices::Known known;
    known.variantGroups =
        c.configGroups ? QList<VariantGroupPtr>{std::make_shared<VariantGroup>()} : QList<VariantGroupPtr>{};
    // Index i ties a rule to its answer: for aVariantLinkWithoutItsGroup, kRules[1] (the modifier
    // panels) must answer true and kRules[2] (the options sheet) false. EXPECT rather than ASSERT
    // lets one run show each rule that differs.
    for (size_t i = 0; i < std::size(kRules); ++i)
        EXPECT_EQ(itemchoices::asksForChoices(row, kRules[i], known), c.asks[i]) << "rule " << i;
}

INSTANTIATE_TEST_SUITE_P(Items, ItemChoices, ::testing::ValuesIn(kChoiceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ItemChoicesLookup, AMarkedGroupIsReadFromTheAskersListBeforeTheLink)
{
    // The link's copy is not marked; the asker's list (the kiosk's catalogue) is.
    MenuItem item;
    item.modifierGroups << groupLink(0, false);
    ModifierGroup marked;
    marked.id = 6;
    marked.isSelfOrder = true;
    EXPECT_FALSE(itemchoices::asksForChoices(item, itemchoices::kKioskMenu));
    itemchoices::Known known;
    // The lookup is by id, 6 being the id groupLink gives; it returns the address of the local
    // group, which therefore has to outlive the calls made with known.
    known.group = [&](int id) { return id == 6 ? &marked : nullptr; };
    EXPECT_TRUE(itemchoices::asksForChoices(item, itemchoices::kKioskMenu, known));
    // A lookup that finds nothing answers null, and the result is the same false as with no lookup
    // at all.
    known.group = [](int) -> const ModifierGroup* { return nullptr; };
    EXPECT_FALSE(itemchoices::asksForChoices(item, itemchoices::kKioskMenu, known));
}

TEST(ItemChoicesLookup, AComboChoiceOpensForItsPricesOrItsGroups)
{
    ComboItem plain;
    EXPECT_FALSE(itemchoices::choiceAsksForChoices(plain, ItemChoiceRule::Groups::Any));
    ComboItem priced;
    priced.prices << ComboItemPrice{};
    EXPECT_TRUE(itemchoices::choiceAsksForChoices(priced, ItemChoiceRule::Groups::SelfOrder));
    auto item = std::make_shared<MenuItem>();
    // Neither the group nor its option is marked, so Groups::Any counts it and Groups::SelfOrder
    // does not.
    item->modifierGroups << groupLink(0, false);
    ComboItem grouped;
    grouped.menuItem = item;
    EXPECT_TRUE(itemchoices::choiceAsksForChoices(grouped, ItemChoiceRule::Groups::Any));
    EXPECT_FALSE(itemchoices::choiceAsksForChoices(grouped, ItemChoiceRule::Groups::SelfOrder));
}

// ---- the roads ----

// A held order in memory: it notes each add and raise, and holds the lines it is given.
class MemoryHeldOrder final : public HeldOrder {
public:
    std::optional<Order> order() const override { return held; }
    QCoro::Task<std::optional<Order>> reload() override { co_return held; }
    QCoro::Task<std::optional<bool>> holdsCardPayment(QString) override { co_return false; }
    QCoro::Task<std::optional<Order>> recordCard(CreditCardTransaction) override { co_return std::nullopt; }
    QCoro::Task<bool> sendToKitchen(KitchenSend) override { co_return false; }
    QCoro::Task<> release() override { co_return; }
    QCoro::Task<std::optional<Order>> payHere(QString, qint64, qint64) override { co_return std::nullopt; }
    QCoro::Task<std::optional<OrderInvalidResponse>> checkBeforeAdding() override
    {
        ++checks;
        co_return OrderInvalidResponse{};
    }
    QCoro::Task<bool> addItem(MenuMenuItem row, int quantity, AddItemArgs args) override
    {
        // Noted before the answer is given, so a refused add still shows in events. Nothing is put
        // into held or selected, so a later add in the same test meets the same lines again.
        events << QStringLiteral("add %1 x%2").arg(row.menuItemId.value_or(0)).arg(quantity);
        lastArgs = args;
        co_return addSucceeds;
    }
    QCoro::Task<bool> raiseQuantity(OrderDetail line) override
    {
        events << QStringLiteral("raise %1").arg(line.id.value_or(QString()));
        co_return true;
    }
    QList<OrderDetail> selectedLines() const override { return selected; }
    bool workedOutHere() const override { return here; }

    std::optional<Order> held;
    bool here = false;  // the order is worked out here, as the demo's holders say
    // The lines the table side looks through, where the e-menu looks through the order in held; a
    // test fills the one its road reads.
    QList<OrderDetail> selected;
    bool addSucceeds = true;
    int checks = 0;
    QStringList events;
    AddItemArgs lastArgs;
};

class RoadPrompts final : public OptionsOnlyPrompts {
public:
    // Writes into the list it is given, here the held order's own, so prompts and adds land in one
    // sequence and their order can be compared. The list must outlive the prompts.
    explicit RoadPrompts(QStringList& events) : m_events(events) {}
    void prepareLine(const MenuMenuItemPtr&, std::optional<double>, std::optional<double> price) override
    {
        // A price given by the caller shows in the entry: 12.5 gives "compose at 12.5" and 9.0
        // gives "compose at 9"; with none the entry is plain "compose".
        m_events << (price ? QStringLiteral("compose at %1").arg(*price) : QStringLiteral("compose"));
    }
    void openOptions(const MenuMenuItemPtr&) override { m_events << QStringLiteral("options"); }
    void beforeAdd() override { m_events << QStringLiteral("before add"); }
    QCoro::Task<bool> confirmSoldOut() override
    {
        m_events << QStringLiteral("sold out?");
        co_return false;
    }

private:
    QStringList& m_events;
};

OrderDetail lineOf(const QString& id, int itemId, int menuId, const QString& status)
{
    OrderDetail line;
    line.id = id;
    line.menuItemID = itemId;
    line.menuID = menuId;
    line.quantity = 1;
    line.sendStatus = status;
    return line;
}

Order orderWith(QList<OrderDetail> lines)
{
    Order order;
    OrderSeat seat;
    seat.detailsList = std::move(lines);
    order.seatList << seat;
    return order;
}

class AddItemRoads : public ::testing::Test {
protected:
    // Item 7 of menu 1; with choices when it has a combo section.
    static MenuMenuItemPtr item(bool choices, bool soldOut = false)
    {
        auto menuItem = std::make_shared<MenuItem>();
        menuItem->id = 7;
        menuItem->isSoldOut = soldOut;
        menuItem->askForQuantity = true;  // no road of these asks it
        if (choices) menuItem->comboSections << std::make_shared<ComboSection>();
        auto row = std::make_shared<MenuMenuItem>();
        // Menu 1 and item 7 are what a line must match to be raised; a line of item 7 in menu 2
        // does not.
        row->menuId = 1;
        row->menuItemId = 7;
        row->menuItem = menuItem;
        return row;
    }
    std::optional<AddItemOutcome> add(AddItemRoad road, MenuMenuItemPtr row, AddItemGiven given = {})
    {
        // The page, the prompts and the flow are new for each add, while held stays, so events
        // pile up over a test's adds until the test clears them. The page is declared first and so
        // outlives the flow built on it.
        QObject page;
        RoadPrompts prompts(held->events);
        AddItemFlow flow(window, held, prompts, &page, std::move(road));
        return testutil::runTask(flow.run(std::move(row), std::move(given)));
    }

    statetest::PreferenceStore preferences;
    ProviderContainer window;
    std::shared_ptr<MemoryHeldOrder> held = std::make_shared<MemoryHeldOrder>();
};

TEST_F(AddItemRoads, TheKioskAddsTheLineThenOpensItsOptionsAndLeavesASoldOutItem)
{
    EXPECT_EQ(add(AddItemRoad::kiosk(), item(false)), AddItemOutcome::Added);
    EXPECT_EQ(add(AddItemRoad::kiosk(), item(true)), AddItemOutcome::OptionsOpened);
    EXPECT_EQ(add(AddItemRoad::kiosk(), item(false, true)), AddItemOutcome::SoldOutDeclined);
    // Three entries come from the plain item and four from the one with choices. The sold-out one
    // leaves none: the kiosk turns it away before composing a line and without asking.
    EXPECT_EQ(held->events,
              (QStringList{"compose", "before add", "add 7 x1", "compose", "before add", "add 7 x1", "options"}));
    EXPECT_EQ(held->checks, 0);
}

TEST_F(AddItemRoads, TheKioskOpensNoOptionsForALineTheServerDidNotAdd)
{
    held->addSucceeds = false;
    EXPECT_EQ(add(AddItemRoad::kiosk(), item(true)), AddItemOutcome::OrderRefused);
    EXPECT_FALSE(held->events.contains("options"));
}

TEST_F(AddItemRoads, TheTableSideOpensOptionsInPlaceOfAnAddAndRaisesTheOneSelectedUnsentLine)
{
    EXPECT_EQ(add(AddItemRoad::tableSide(), item(true)), AddItemOutcome::OptionsOpened);
    EXPECT_EQ(held->events, (QStringList{"compose", "options"}));

    // One selected unsent line of the item in this menu is raised; a sent one keeps the new line apart.
    held->events.clear();
    held->selected = {lineOf("d-1", 7, 1, "new"), lineOf("d-0", 7, 1, "sent")};
    EXPECT_EQ(add(AddItemRoad::tableSide(), item(false)), AddItemOutcome::Raised);
    // Two unsent lines match, so there is no single one to raise and a new line is added.
    // ignoreGrouping is set while lines of this item are selected; with only menu 2's line
    // selected it is false.
    held->selected = {lineOf("d-1", 7, 1, "new"), lineOf("d-2", 7, 1, "new"), lineOf("d-0", 7, 1, "sent")};
    EXPECT_EQ(add(AddItemRoad::tableSide(), item(false)), AddItemOutcome::Added);
    EXPECT_EQ(held->lastArgs.ignoreGrouping, true);
    held->selected = {lineOf("d-3", 7, 2, "new")};  // another menu's line
    EXPECT_EQ(add(AddItemRoad::tableSide(), item(false)), AddItemOutcome::Added);
    EXPECT_EQ(held->lastArgs.ignoreGrouping, false);
    EXPECT_EQ(held->events, (QStringList{"compose", "before add", "raise d-1", "compose", "before add", "add 7 x1",
                                         "compose", "before add", "add 7 x1"}));
}

TEST_F(AddItemRoads, InDemoModeTheTableSideAddsEvenAnItemWithChoicesAndRaisesNothing)
{
    // The selection would be raised and the combo section would open options if here were false;
    // working the order out here turns both off.
    held->here = true;
    held->selected = {lineOf("d-1", 7, 1, "new")};
    EXPECT_EQ(add(AddItemRoad::tableSide(), item(true)), AddItemOutcome::Added);
    EXPECT_EQ(held->events, (QStringList{"compose", "before add", "add 7 x1"}));
}

TEST_F(AddItemRoads, TheEMenuRaisesTheUnsentLineOfTheOrderUnlessAnOpenFoodMakesItsOwn)
{
    held->held = orderWith({lineOf("d-1", 7, 1, "new"), lineOf("d-0", 7, 1, "sent")});
    EXPECT_EQ(add(AddItemRoad::eMenu(), item(false)), AddItemOutcome::Raised);
    // d-1 is still in the order and still matches, yet a dish with its own name, price and note
    // must not fold into it, so it goes in as a new line with ignoreGrouping set.
    AddItemGiven given;
    given.name = QStringLiteral("Market fish");
    given.price = 12.5;
    given.note = QStringLiteral("price to check");
    EXPECT_EQ(add(AddItemRoad::eMenu(), item(false), given), AddItemOutcome::Added);
    EXPECT_EQ(held->lastArgs.name, QStringLiteral("Market fish"));
    EXPECT_EQ(held->lastArgs.openFoodPrice, 12.5);
    EXPECT_EQ(held->lastArgs.note, QStringLiteral("price to check"));
    EXPECT_EQ(held->lastArgs.ignoreGrouping, true);
    EXPECT_EQ(held->events,
              (QStringList{"compose", "before add", "raise d-1", "compose at 12.5", "before add", "add 7 x1"}));
}

TEST_F(AddItemRoads, TheEMenuOpensThePopupForChoicesButAStaffPricedItemIsAddedWithout)
{
    EXPECT_EQ(add(AddItemRoad::eMenu(), item(true)), AddItemOutcome::OptionsOpened);
    AddItemGiven staffPriced;
    staffPriced.price = 9.0;
    staffPriced.withoutChoices = true;
    EXPECT_EQ(add(AddItemRoad::eMenu(), item(true), staffPriced), AddItemOutcome::Added);
    EXPECT_EQ(held->events, (QStringList{"compose", "options", "compose at 9", "before add", "add 7 x1"}));
    EXPECT_EQ(held->checks, 0);
}

TEST_F(AddItemRoads, TheCounterChecksTheOrderAndAsksAboutASoldOutItem)
{
    // The item has choices and is sold out. The question about the stock comes first, so the
    // declined item is neither composed nor opened, and the order was checked once.
    EXPECT_EQ(add(AddItemRoad::counter(), item(true, true)), AddItemOutcome::SoldOutDeclined);
    EXPECT_EQ(held->checks, 1);
    EXPECT_EQ(held->events, (QStringList{"sold out?"}));
}

}  // namespace
