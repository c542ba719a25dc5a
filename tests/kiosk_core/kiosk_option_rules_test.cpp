/*
 * Checks the rules behind the kiosk's option pages: how headings are worded, which steps an item
 * needs, which variant is preselected, and when a choice falls short of its minimum. Tables cover
 * the wording, and small builders make groups, prices and variants for the rest. The step tests
 * start from one fixture object that each test creates for itself and then alters, so changes do
 * not carry over. The last test covers the alert after a validity check.
 */
#include <gtest/gtest.h>

#include "models/general/menu/menu_item.h"
#include "models/temporary/menu_menu_item_price.h"
#include "services/kiosk/kiosk_option_rules.h"

using namespace kioskoptions;

namespace {

// The trailing spaces are part of the texts: headings are joined from these pieces, and "Select up
// to 2 Sauce" gets its spacing from here.
const HeadingTexts kTexts{QStringLiteral("Select "), QStringLiteral("up to ")};

ModifierGroup group(int id, const char* type, int min, int max)
{
    ModifierGroup g;
    g.id = id;
    g.type = QString::fromLatin1(type);
    g.minSelections = min;
    g.maxSelections = max;
    return g;
}

// One heading case. The two expected texts are kept apart because two functions produce them,
// although they agree in all the rows below.
struct HeadingRow {
    const char* type;
    int min;
    int max;
    const char* step;   // the option step's heading
    const char* combo;  // the combo-item page's modifier heading
};

class Headings : public ::testing::TestWithParam<HeadingRow> {};

// The marker depends on the minimum alone: below 1 the group is optional, from 1 on it is
// required.
TEST_P(Headings, ModifierGroupForms)
{
    const auto row = GetParam();
    const ModifierGroup g = group(1, row.type, row.min, row.max);
    EXPECT_EQ(modifierStepHeading(g, "Sauce", kTexts), QString::fromUtf8(row.step));
    EXPECT_EQ(comboModifierHeading(g, "Sauce", kTexts), QString::fromUtf8(row.combo));
    EXPECT_EQ(markerKey(row.min), row.min < 1 ? "kiosk.option.optional" : "kiosk.option.required");
}

// For type "1", a minimum of 0 gives "up to" and a higher one gives a range, even when both ends
// are equal ("2-2"). A maximum of 0 is left out together with its space, hence "Select 2-Sauce".
// Type "0" shows no numbers.
INSTANTIATE_TEST_SUITE_P(Kiosk, Headings,
                         ::testing::Values(HeadingRow{"1", 1, 3, "Select 1-3 Sauce", "Select 1-3 Sauce"},
                                           HeadingRow{"1", 0, 2, "Select up to 2 Sauce", "Select up to 2 Sauce"},
                                           HeadingRow{"1", 0, 0, "Select up to Sauce", "Select up to Sauce"},
                                           HeadingRow{"1", 2, 0, "Select 2-Sauce", "Select 2-Sauce"},
                                           HeadingRow{"1", 2, 2, "Select 2-2 Sauce", "Select 2-2 Sauce"},
                                           HeadingRow{"0", 1, 1, "Select Sauce", "Select Sauce"}));

struct SectionRow {
    int min;
    int max;
    const char* heading;
};

class SectionHeadings : public ::testing::TestWithParam<SectionRow> {};

TEST_P(SectionHeadings, ComboSectionForms)
{
    ComboSection s;
    s.sectionName = QStringLiteral("Side");
    s.minSelections = GetParam().min;
    s.maxSelections = GetParam().max;
    EXPECT_EQ(comboSectionHeading(s, kTexts), QString::fromUtf8(GetParam().heading));
}

// Sections differ from modifier groups in two ways: equal limits shrink to one number ("Select
// 2"), and a range has spaces around its dash. A maximum of 0 leaves its place blank, as in "2 -
// )".
INSTANTIATE_TEST_SUITE_P(Kiosk, SectionHeadings,
                         ::testing::Values(SectionRow{0, 3, "Side (Select up to 3)"},
                                           SectionRow{0, 0, "Side (Select up to )"},
                                           SectionRow{2, 2, "Side (Select 2)"}, SectionRow{1, 3, "Side (Select 1 - 3)"},
                                           SectionRow{2, 0, "Side (Select 2 - )"}));

// A price row ties a variant to an amount. Whether a variant is offered and whether it is the
// default are both set here, not on the variant itself.
MenuMenuItemPricePtr price(int variant, double amount, bool active, bool isDefault = false)
{
    auto p = std::make_shared<MenuMenuItemPrice>();
    p->variantId = variant;
    p->price = amount;
    p->isActived = active;
    p->isDefault = isDefault;
    return p;
}

// The variants carry only ids, so what is shown for them has to come from the item's price rows.
VariantGroupPtr variants(int id, QList<int> ids)
{
    auto g = std::make_shared<VariantGroup>();
    g->id = id;
    for (int v : ids) {
        auto item = std::make_shared<VariantItem>();
        item->id = v;
        g->variantList << item;
    }
    return g;
}

// A combo item, multi-priced, with two variant groups and two self-order modifier groups.
struct OptionsFixture {
    MenuMenuItem row;
    OptionSubjects subjects;
    OptionsFixture()
    {
        row.multiPrice = true;
        // Variant 1 is active and the default, 2 is inactive, 3 is active. Variant 4 of the second
        // group has no price row at all.
        row.prices = {price(1, 5, true, true), price(2, 6, false), price(3, 7, true)};
        subjects.comboSections = {std::make_shared<ComboSection>()};
        subjects.variantGroups = {variants(8, {1, 2, 3}), variants(9, {4})};
        subjects.modifierGroups = {group(50, "1", 0, 2), group(51, "0", 1, 1)};
    }
};

// Steps come in a fixed order: combo, variant, then one for each modifier group. The two variant
// groups here yield a single variant step.
TEST(OptionSteps, ComboVariantAndTwoGroupsMakeFourSteps)
{
    OptionsFixture f;
    const auto s = steps(f.row, f.subjects);
    ASSERT_EQ(s.size(), 4);
    EXPECT_EQ(s[0].kind, StepKind::Combo);
    EXPECT_EQ(s[1].kind, StepKind::Variant);
    // The number is the group's position in the list, not its id of 50.
    EXPECT_EQ(s[2], (Step{StepKind::Modifier, 0}));
    EXPECT_EQ(s[3], (Step{StepKind::Modifier, 1}));
    QStringList labels;
    // Pages count from 0, so with four steps page 3 is the last and the only one to add to the
    // cart.
    for (int page = 0; page < 4; ++page) labels << mainButtonKey(page, 4, false);
    EXPECT_EQ(labels,
              (QStringList{"kiosk.option.next", "kiosk.option.next", "kiosk.option.next", "kiosk.option.addToCart"}));
    EXPECT_EQ(mainButtonKey(3, 4, true), "kiosk.option.updateItem");
    // Without steps there is no last page, and the button keeps the "next" text.
    EXPECT_EQ(mainButtonKey(0, 0, false), "kiosk.option.next");
    // Only variants whose first row price is active are shown, in list order.
    const auto shown = shownVariants(f.row, *f.subjects.variantGroups.first());
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0]->id, 1);
    EXPECT_EQ(shown[1]->id, 3);
    EXPECT_EQ(activeVariantPrice(f.row, 3), 7.0);
    // Variant 2 has a price of 6, but its row is inactive, so no price is returned.
    EXPECT_EQ(activeVariantPrice(f.row, 2), std::nullopt);
}

TEST(OptionSteps, NoVariantStepWithoutMultiPriceOrShownVariant)
{
    OptionsFixture f;
    f.row.multiPrice = false;
    // Three steps remain, the combo and the two modifier groups, although two prices are still
    // active.
    EXPECT_EQ(steps(f.row, f.subjects).size(), 3);
    f.row.multiPrice = true;
    // Multi-price is on again, but with no active price there is no variant to show, and the step
    // disappears for that reason instead.
    f.row.prices = {price(1, 5, false), price(3, 7, false)};
    EXPECT_EQ(steps(f.row, f.subjects).size(), 3);
    f.subjects = {};
    EXPECT_TRUE(steps(f.row, f.subjects).isEmpty());
}

// A default is returned only if the line has no variant yet and the default price's variant
// belongs to one of the item's groups. The three checks below take these conditions in turn.
TEST(OptionSteps, DefaultVariantOnlyForALineWithoutOne)
{
    OptionsFixture f;
    OrderDetail line;
    EXPECT_EQ(defaultVariant(f.row, f.subjects.variantGroups, line), 1);
    line.variantID = 3;
    EXPECT_EQ(defaultVariant(f.row, f.subjects.variantGroups, line), std::nullopt);
    // Cleared so that the next result depends on the group membership alone.
    line.variantID.reset();
    f.row.prices = {price(7, 5, true, true)};  // a variant of no group of the item
    EXPECT_EQ(defaultVariant(f.row, f.subjects.variantGroups, line), std::nullopt);
}

OrderModifierDetail modifier(int item, int group, int quantity)
{
    OrderModifierDetail m;
    m.modifierItemID = item;
    m.modifierGroupID = group;
    m.quantity = quantity;
    return m;
}

// Quantities within the group are added up: one option taken twice meets a minimum of 2, and so do
// two options taken once.
TEST(OptionMinimums, GroupMinimumCountsQuantities)
{
    const ModifierGroup two = group(50, "1", 2, 0);
    OrderDetail line;
    line.modifierList = {modifier(501, 50, 2)};
    EXPECT_FALSE(modifierGroupShort(two, line));
    line.modifierList = {modifier(501, 50, 1), modifier(502, 50, 1)};
    EXPECT_FALSE(modifierGroupShort(two, line));
    // The 3 taken from group 60 do not count for group 50, which has 1 of its 2.
    line.modifierList = {modifier(501, 50, 1), modifier(601, 60, 3)};
    EXPECT_TRUE(modifierGroupShort(two, line));
    // Groups of other types are never held to a minimum.
    EXPECT_FALSE(modifierGroupShort(group(50, "2", 2, 0), line));
}

TEST(OptionMinimums, ComboSectionsShortOfTheirMinimum)
{
    auto side = std::make_shared<ComboSection>();
    side->id = QStringLiteral("s1");
    side->minSelections = 1;
    auto drink = std::make_shared<ComboSection>();
    drink->id = QStringLiteral("s2");
    drink->minSelections = 0;
    OrderDetail line;
    // The drink section has a minimum of 0, so an empty line does not make it short.
    EXPECT_EQ(unmetComboSections({side, drink}, line), QList<ComboSectionPtr>{side});
    OrderComboDetail chosen;
    chosen.comboSectionID = QStringLiteral("s1");
    chosen.menuItemID = 7;
    chosen.quantity = 1;
    // The same choice as two separate entries of quantity 1. They are counted together, so both
    // counts below give 2.
    line.comboDetailsList = {chosen, chosen};
    EXPECT_TRUE(unmetComboSections({side, drink}, line).isEmpty());
    // A choice is identified by its section and item together.
    ComboItem choice;
    choice.sectionId = QStringLiteral("s1");
    choice.menuItemId = 7;
    EXPECT_EQ(comboChoiceCount(line, choice), 2);
    EXPECT_EQ(comboSectionCount(line, "s1"), 2);
}

// An answer without a reason, or with an empty one, raises no alert; a given reason is passed on
// unchanged. No answer at all gives a fixed text, worded differently from the one at checkout.
TEST(OptionValidity, AnswersCloseOrAlert)
{
    EXPECT_EQ(validityAlert(OrderInvalidResponse{}), std::nullopt);  // 204: no reason
    OrderInvalidResponse empty;
    empty.reason = QString();
    EXPECT_EQ(validityAlert(empty), std::nullopt);
    OrderInvalidResponse reason;
    reason.reason = QStringLiteral("Drink is sold out");
    EXPECT_EQ(validityAlert(reason), "Drink is sold out");
    EXPECT_EQ(validityAlert(std::nullopt),
              "An error occurred during the operation. Please return to the start and place your order again.");
}

}  // namespace
