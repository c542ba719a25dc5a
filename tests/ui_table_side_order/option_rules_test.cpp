// The options flow's rules without screens: page titles, the step window, the price parts and
// the line total as choices change it.

#include <gtest/gtest.h>

#include "models/general/menu/combo_section.h"
#include "models/general/menu/menu_item.h"
#include "models/general/menu/modifier_group.h"
#include "services/tablet_order/tablet_option_rules.h"

using namespace tabletoptions;

namespace {

// One group's bounds and type, with the part of the title that should stand between the two words.
// That part is empty when the group sets no bound at all.
struct RequirementCase {
    int min;
    int max;
    const char* type;
    const char* expected;
};

class Requirements : public ::testing::TestWithParam<RequirementCase> {};

// Each case is read twice. With index 1 and the two words given, the title starts with "2. ",
// because the index counts from zero. With no index and empty words, the number goes and the
// bounds follow the colon directly, so {1, 3} gives "Sauce:1 - 3".
TEST_P(Requirements, TitleCarriesTheBoundsOfTheGroup)
{
    const RequirementCase& c = GetParam();
    ModifierGroup group;
    group.minSelections = c.min;
    group.maxSelections = c.max;
    group.type = QLatin1String(c.type);
    group.nameList = {ModifierGroupName{}};
    // The language of the name has to match the language asked for in the call below, which is 1,
    // for "Sauce" to be found.
    group.nameList[0].languageID = 1;
    group.nameList[0].localName = QStringLiteral("Sauce");
    EXPECT_EQ(modifierGroupTitle(group, 1, 1, QStringLiteral(" pick "), QStringLiteral(" items")),
              QStringLiteral("2. Sauce: pick ") + QLatin1String(c.expected) + QStringLiteral(" items"));
    EXPECT_EQ(modifierGroupTitle(group, 1, std::nullopt, QString(), QString()),
              QStringLiteral("Sauce:") + QLatin1String(c.expected));
}

// A lower bound of 0 is left out, so {0, 3} reads "3". Equal bounds of 1 shrink to "1", yet {2, 2}
// keeps "2 - 2". Type "0" reads "1" whatever its bounds are, as {0, 5} and {2, 2} show.
INSTANTIATE_TEST_SUITE_P(Bounds, Requirements,
                         ::testing::Values(RequirementCase{1, 3, "1", "1 - 3"}, RequirementCase{0, 3, "1", "3"},
                                           RequirementCase{1, 1, "1", "1"}, RequirementCase{0, 0, "1", ""},
                                           RequirementCase{2, 2, "1", "2 - 2"}, RequirementCase{0, 5, "0", "1"},
                                           RequirementCase{2, 2, "0", "1"}));

// A section has one stored name and no language list, so no language is passed. The bounds 1 and 3
// are written as for a modifier group.
TEST(ComboSectionTitle, UsesTheStoredNameAndIgnoresTheType)
{
    ComboSection section;
    section.sectionName = QStringLiteral("Side");
    section.minSelections = 1;
    section.maxSelections = 3;
    EXPECT_EQ(comboSectionTitle(section, 0, QStringLiteral(" Select "), QStringLiteral(" item")),
              QStringLiteral("1. Side: Select 1 - 3 item"));
}

struct WindowCase {
    int current;
    int pages;
    int offset;
    int count;
};

class StepWindows : public ::testing::TestWithParam<WindowCase> {};

// Up to three steps show. Page 2 of 4 still starts at offset 0, page 3 moves the window to offset
// 1, and page 5 of 6 to offset 3, so the current page is then the last one shown. No pages give an
// empty window and not a negative offset.
TEST_P(StepWindows, ShowTheFirstThreeThenFollowTheCurrentPage)
{
    const WindowCase& c = GetParam();
    const StepWindow w = stepWindow(c.current, c.pages);
    EXPECT_EQ(w.offset, c.offset);
    EXPECT_EQ(w.count, c.count);
}

INSTANTIATE_TEST_SUITE_P(Pages, StepWindows,
                         ::testing::Values(WindowCase{0, 1, 0, 1}, WindowCase{0, 2, 0, 2}, WindowCase{2, 4, 0, 3},
                                           WindowCase{3, 4, 1, 3}, WindowCase{5, 6, 3, 3}, WindowCase{0, 0, 0, 0}));

// The total is for all units of the row together. It is optional, so a row can have no total,
// which is a different input from a total of 0.0.
OrderDetailReqBodyModifier modifierRow(int id, int quantity, std::optional<double> total)
{
    OrderDetailReqBodyModifier r;
    r.modifierId = id;
    r.quantity = quantity;
    r.total = total;
    return r;
}

// The base price is worked out per unit: a total of 3.0 for 2 units gives 1.5. The quantity must
// not be zero, since it is the divisor.
OrderDetailReqBodyComboDetail comboEntry(int itemId, int quantity, double total)
{
    OrderDetailReqBodyComboDetail d;
    d.menuItemId = itemId;
    d.quantity = quantity;
    d.total = total;
    d.basePrice = total / quantity;
    d.comboSectionId = QStringLiteral("s1");
    return d;
}

// Makes a page whose group offers the given ids. The options are marked for self order, because
// the rules leave hidden ones out of what the guest has chosen.
OptionPageData modifierPage(std::initializer_list<int> ids)
{
    ModifierGroup group;
    for (int id : ids) {
        ModifierItem item;
        item.id = id;
        item.isSelfOrder = true;
        group.modifierItems << item;
    }
    OptionPageData page;
    page.type = QStringLiteral("modifier");
    page.modifierGroup = group;
    return page;
}

struct SubtotalCase {
    const char* name;
    QList<OrderDetailReqBodyModifier> rows;
    QList<OrderDetailReqBodyComboDetail> combos;
    const char* expected;
};

class Subtotals : public ::testing::TestWithParam<SubtotalCase> {};

// The page passed in offers options 1 and 2, and only modifier rows for offered options are
// priced. That is why the row with id 9 leaves just "$8.00", although its total is 4.0.
TEST_P(Subtotals, ListEachUnitLastFirstAndTheBasePriceLast)
{
    const SubtotalCase& c = GetParam();
    OrderDetailReqBody line;
    line.basePrice = 8.0;
    line.modifierList = c.rows;
    line.comboDetailsList = c.combos;
    EXPECT_EQ(subtotalRow(line, {modifierPage({1, 2})}), QLatin1String(c.expected));
}

// A row's total is split over its units: 3.0 for 3 units prints "$1.00" three times. Rows at zero
// or without a total print nothing, and so does a free combo. The names become part of the test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, Subtotals,
    ::testing::Values(SubtotalCase{"twoUnits", {modifierRow(1, 2, 2.0)}, {}, "$1.00 + $1.00 + $8.00"},
                      SubtotalCase{"threeUnits", {modifierRow(1, 3, 3.0)}, {}, "$1.00 + $1.00 + $1.00 + $8.00"},
                      SubtotalCase{
                          "freeRowAddsNothing", {modifierRow(1, 1, 0.0), modifierRow(2, 1, std::nullopt)}, {}, "$8.00"},
                      SubtotalCase{"rowOfAnotherGroup", {modifierRow(9, 1, 4.0)}, {}, "$8.00"},
                      SubtotalCase{"comboUnits", {}, {comboEntry(110, 2, 3.0)}, "$1.50 + $1.50 + $8.00"},
                      SubtotalCase{"freeCombo", {modifierRow(2, 1, 1.5)}, {comboEntry(110, 1, 0.0)}, "$1.50 + $8.00"}),
    [](const auto& info) { return std::string(info.param.name); });

// The default line has no base price and no pages are given, yet the text still holds one part and
// is not empty.
TEST(SubtotalRow, ABaseThatIsAbsentCountsZero)
{
    OrderDetailReqBody line;
    EXPECT_EQ(subtotalRow(line, {}), QStringLiteral("$0.00"));
}

ModifierItem optionOf(int id, double price)
{
    ModifierItem item;
    item.id = id;
    item.price = price;
    item.isSelfOrder = true;
    return item;
}

// Base 8.00, option A at 1.50 chosen twice, a combo choice worth 2.00: 13.00; a variant at 9.00: 14.00.
TEST(LineTotal, FollowsEveryChoice)
{
    ModifierGroup group;
    group.type = QStringLiteral("1");
    group.allowSameOption = true;
    group.maxSelections = 3;
    group.modifierItems = {optionOf(1, 1.5), optionOf(2, 1.0)};
    OrderDetailReqBody line;
    line.basePrice = 8.0;
    line.comboDetailsList = {comboEntry(110, 1, 2.0)};
    // The rules return an optional: an empty one means that the tap changes nothing. The rows are
    // checked before use and then put in the line by withModifiers, which also brings the total up
    // to date.
    auto rows = toggleModifier(group, group.modifierItems[0], keepIfSelected(group), line.modifierList);
    ASSERT_TRUE(rows);
    line = withModifiers(line, *rows);
    rows = setModifierQty(group, group.modifierItems[0], true, line.modifierList);
    ASSERT_TRUE(rows);
    line = withModifiers(line, *rows);
    // 8.00 + 2 x 1.50 + 2.00 = 13.00. The second unit raises the quantity of the same row, so the
    // list still has one entry.
    EXPECT_DOUBLE_EQ(line.total, 13.0);
    EXPECT_EQ(line.modifierList.size(), 1);
    EXPECT_EQ(line.modifierList[0].quantity, 2);
    // The variant's price takes the place of the base and is not added to it: 9.00 + 3.00 + 2.00 =
    // 14.00.
    line = withVariant(line, 83, 9.0);
    EXPECT_DOUBLE_EQ(line.total, 14.0);
    EXPECT_EQ(line.variantId, 83);
}

TEST(ModifierChoices, AGroupOfThreeAllowingTheSameOptionStopsAtItsMaximum)
{
    ModifierGroup group;
    group.type = QStringLiteral("1");
    group.allowSameOption = true;
    group.maxSelections = 3;
    group.modifierItems = {optionOf(1, 1.0), optionOf(2, 1.0)};
    const ModifierItem a = group.modifierItems[0];
    const ModifierItem b = group.modifierItems[1];
    // The results are dereferenced directly, which holds because the group has room for each of
    // these three steps: one tap and two pluses make 3 of 3.
    QList<OrderDetailReqBodyModifier> rows = *toggleModifier(group, a, keepIfSelected(group), {});
    rows = *setModifierQty(group, a, true, rows);
    rows = *setModifierQty(group, a, true, rows);
    EXPECT_EQ(quantityOf(rows, 1), 3);
    EXPECT_TRUE(reachMax(group, rows));
    EXPECT_FALSE(setModifierQty(group, a, true, rows));                       // plus at the maximum
    // Two kinds of refusal differ here. The plus at the maximum and the tap on the chosen A return
    // nothing, while a tap on B returns the rows unchanged.
    EXPECT_EQ(*toggleModifier(group, b, keepIfSelected(group), rows), rows);  // B is not added
    EXPECT_FALSE(toggleModifier(group, a, keepIfSelected(group), rows));      // a tap on A keeps it
    // A minus is still allowed at the maximum. It takes A from 3 to 2, and the group can accept a
    // choice again.
    rows = *setModifierQty(group, a, false, rows);
    EXPECT_EQ(quantityOf(rows, 1), 2);
    EXPECT_FALSE(reachMax(group, rows));
}

TEST(ModifierChoices, ASingleChoiceGroupReplacesThePickAndLeavesHiddenDefaults)
{
    ModifierGroup group;
    group.type = QStringLiteral("1");
    group.maxSelections = 1;
    group.modifierItems = {optionOf(1, 1.0), optionOf(2, 1.5)};
    ModifierItem hidden = optionOf(3, 0);
    hidden.isSelfOrder = false;
    group.modifierItems << hidden;
    // The line starts with a row for option 3, which the group holds but does not offer for self
    // order.
    QList<OrderDetailReqBodyModifier> rows{modifierRow(3, 1, 0.0)};
    rows = *toggleModifier(group, group.modifierItems[0], false, rows);
    rows = *toggleModifier(group, group.modifierItems[1], false, rows);
    // Replacing the pick removes the row of option 1 only. The hidden row keeps its first place
    // and the new pick comes after it, so there are two rows while the selected quantity is 1.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].modifierId, 3);
    EXPECT_EQ(rows[1].modifierId, 2);
    EXPECT_EQ(selectedModifierQty(group, rows), 1);
    // With keeping turned off, a second tap on the chosen option takes it away. The hidden row is
    // not counted, so the quantity is 0.
    rows = *toggleModifier(group, group.modifierItems[1], false, rows);
    EXPECT_EQ(selectedModifierQty(group, rows), 0);
}

TEST(ModifierChoices, MoreDefaultsThanTheMaximumDoNotSetTheFlag)
{
    ModifierGroup group;
    group.maxSelections = 1;
    group.modifierItems = {optionOf(1, 1.0), optionOf(2, 1.0)};
    const QList<OrderDetailReqBodyModifier> rows{modifierRow(1, 1, 1.0), modifierRow(2, 1, 1.0)};
    // Two chosen against a maximum of 1 is past the bound, and the flag stays false there. It is
    // true when the count equals the maximum, as with 3 of 3 above.
    EXPECT_FALSE(reachMax(group, rows));
}

TEST(ComboChoices, AComboChoiceWithdrawnLowersTheTotalByItsPrice)
{
    OrderDetailReqBody line;
    line.basePrice = 8.0;
    // The second entry's 3.0 already covers both of its units, so the total is 8.00 + 2.00 + 3.00
    // = 13.00, and withdrawing that entry takes off 3.00, not 6.00.
    line.comboDetailsList = {comboEntry(110, 1, 2.0), comboEntry(111, 2, 3.0)};
    line.total = line.calculateTotal();
    EXPECT_DOUBLE_EQ(line.total, 13.0);
    const OrderDetailReqBody without = withoutLastCombo(line);
    EXPECT_EQ(without.comboDetailsList.size(), 1);
    EXPECT_DOUBLE_EQ(without.total, 10.0);
    // Both withdrawals start from the same line, which the first one left as it was: without the
    // first entry, 8.00 + 3.00 = 11.00 remains.
    const OrderDetailReqBody first = withoutComboDetail(line, line.comboDetailsList.first());
    EXPECT_DOUBLE_EQ(first.total, 11.0);
}

}  // namespace
