// The popup's rules without screens: hint and price texts, a tap on an option in a selection,
// the footer's page state and taking back an opened combo choice.

#include <gtest/gtest.h>

#include "models/general/menu/combo_section.h"
#include "models/general/menu/modifier_group.h"
#include "services/tablet_order/emenu_option_rules.h"
#include "utils/translator.h"

using namespace emenuoptions;

namespace {

// Selection bounds with the text expected for a modifier group and for a combo section, which
// differ for some bounds.
struct HintCase {
    int min;
    int max;
    const char* group;
    const char* section;
};

class Hints : public ::testing::TestWithParam<HintCase> {
protected:
    // The hints come from the translations, so the language is fixed before the English texts are
    // compared.
    void SetUp() override { Translator::setLanguage(QStringLiteral("en_US")); }
};

TEST_P(Hints, GroupsAndSectionsReadTheirBounds)
{
    const HintCase& c = GetParam();
    EXPECT_EQ(groupHint(c.min, c.max), QString::fromUtf8(c.group));
    EXPECT_EQ(comboRequirement(c.min, c.max), QString::fromUtf8(c.section));
}

// A group stays silent for exactly 1 and for 0 to 0, where a section says "Choose 1" and
// "Optional". A maximum below the minimum, as in 3 to 1, gives no text for either.
INSTANTIATE_TEST_SUITE_P(Bounds, Hints,
                         ::testing::Values(HintCase{2, 2, "Choose 2", "Choose 2"},
                                           HintCase{1, 3, "Choose 1 - 3", "Choose 1 - 3"},
                                           HintCase{0, 3, "Choose up to 3", "Choose up to 3"},
                                           HintCase{1, 1, "", "Choose 1"}, HintCase{0, 0, "", "Optional"},
                                           HintCase{3, 1, "", ""}));

TEST(ExtraPriceText, ChargesAndDiscountsCarryTheirSignAndNothingShowsNoText)
{
    // The leading space lets the text follow an option's name directly. Discounts use the minus
    // sign U+2212, not a hyphen, and 0.004 either way rounds to zero cents and so shows nothing.
    const std::pair<double, const char*> cases[] = {
        {1.0, " +$1.00"}, {-1.0, " \u2212$1.00"}, {1234.5, " +$1,234.50"}, {0.0, ""}, {0.004, ""}, {-0.004, ""}};
    for (const auto& [amount, text] : cases) EXPECT_EQ(extraPriceText(amount), QString::fromUtf8(text)) << amount;
}

ModifierGroup toppings(bool allowSame)
{
    ModifierGroup g;
    g.id = 20;
    g.minSelections = 2;
    g.maxSelections = 3;
    g.allowSameOption = allowSame;
    for (int id : {201, 202}) {
        ModifierItem o;
        o.id = id;
        o.price = id == 201 ? 0.5 : 1.0;
        o.isSelfOrder = true;
        g.modifierItems << o;
    }
    return g;
}

// orderIndex holds the selection the option was picked for, counted from 0.
OrderDetailReqBodyModifier rowOf(int id, int selection, double total)
{
    OrderDetailReqBodyModifier r;
    r.modifierId = id;
    r.quantity = 1;
    r.total = total;
    r.orderIndex = selection;
    return r;
}

TEST(TapOption, TakesThePlaceOfTheSelectionsOptionAndLeavesOtherGroupsAlone)
{
    const ModifierGroup g = toppings(false);
    const Rows start{rowOf(999, 0, 3.0), rowOf(201, 0, 0.5)};  // 999 belongs to another group
    // Option 202 takes selection 0 from 201. Row 999 has the same selection number but stays,
    // because its id is not one of this group's options.
    const Rows replaced = tapOption(g, start, g.modifierItems[1], 0);
    EXPECT_EQ(replaced, (Rows{rowOf(999, 0, 3.0), rowOf(202, 0, 1.0)}));
    // Two rows are held but just one is from this group, which needs 2, so the other group's row
    // must not count.
    EXPECT_FALSE(groupComplete(g, replaced));
    const Rows second = tapOption(g, replaced, g.modifierItems[0], 1);
    EXPECT_TRUE(groupComplete(g, second));
    // 202 sits in selection 0, so with repeats off it is blocked for selection 1 but not for its
    // own, where a tap can still take it out.
    EXPECT_TRUE(isUnavailable(g, second, 202, 1));
    EXPECT_FALSE(isUnavailable(g, second, 202, 0));
    // The chosen option again takes it out.
    EXPECT_EQ(tapOption(g, second, g.modifierItems[0], 1), replaced);
    // The same rows with repeats allowed block nothing.
    EXPECT_FALSE(isUnavailable(toppings(true), second, 202, 1));
}

TEST(PopupModel, AnOpenChoiceWalksItsOwnPagesBeforeThePopupMovesOn)
{
    PopupModel m(2, false);
    EXPECT_EQ(m.buttonKey(), QStringLiteral("tabletOrder.menuPage.next"));
    EXPECT_TRUE(m.buttonDisabled());
    // The button's look and the model agree: next() itself refuses to leave an incomplete page.
    EXPECT_FALSE(m.next());
    m.setPageStatus(0, true);
    ASSERT_TRUE(m.next());
    EXPECT_EQ(m.buttonKey(), QStringLiteral("tabletOrder.menuPage.add"));
    EXPECT_TRUE(m.addsNow());

    m.setPageStatus(1, true);
    m.openChoiceWith(std::make_shared<ComboItem>(), 1, 2);
    // The popup's last page is complete, but a press now belongs to the open choice and must not
    // add the line.
    EXPECT_FALSE(m.addsNow());
    EXPECT_TRUE(m.buttonDisabled());  // the choice's page is not complete yet
    EXPECT_FALSE(m.next());
    EXPECT_EQ(m.pageIndex(), 1);
    m.setChoicePageStatus(0, true);
    ASSERT_TRUE(m.next());
    EXPECT_EQ(m.buttonKey(), QStringLiteral("tabletOrder.menuPage.add"));
    // Going back undoes the steps in reverse: the choice's second page, then the choice itself,
    // then the popup's page 1 to 0, and then nothing is left.
    EXPECT_EQ(m.previous(), PopupModel::Back::ChoicePage);
    EXPECT_EQ(m.previous(), PopupModel::Back::ChoiceCancelled);
    EXPECT_FALSE(m.openChoice());
    EXPECT_EQ(m.previous(), PopupModel::Back::Page);
    EXPECT_EQ(m.previous(), PopupModel::Back::None);
}

TEST(PopupModel, PreviousShowsOnTheFirstPageOnlyWhileAChoiceIsOnALaterPage)
{
    PopupModel m(1, true);
    EXPECT_FALSE(m.showsPrevious());
    // The second constructor argument turns the last button from add to update.
    EXPECT_EQ(m.buttonKey(), QStringLiteral("tabletOrder.menuPage.update"));
    m.openChoiceWith(std::make_shared<ComboItem>(), 0, 2);
    EXPECT_FALSE(m.showsPrevious());
    m.setChoicePageStatus(0, true);
    ASSERT_TRUE(m.next());
    EXPECT_TRUE(m.showsPrevious());
    m.setChoicePageStatus(1, true);
    ASSERT_TRUE(m.next());  // the last choice page closes the choice
    EXPECT_FALSE(m.openChoice());
    EXPECT_FALSE(m.showsPrevious());
    // Without pages there is nothing to complete, so the button is usable at once.
    EXPECT_EQ(PopupModel(0, false).buttonDisabled(), false);
}

TEST(WithoutOpenedChoice, KeepsThePricesOfTheLinesOwnOptions)
{
    // A request from the defaults carries its rows but no modifier total of its own.
    OrderDetailReqBody body;
    body.basePrice = 8.0;
    body.modifierList = {rowOf(61, 0, 1.0)};
    OrderDetailReqBodyComboDetail kept, opened;
    kept.menuItemId = 110;
    kept.total = 2.0;
    opened.menuItemId = 111;
    opened.total = 3.0;
    body.comboDetailsList = {kept, opened};
    // 8 base + 1 modifier + 2 kept + 3 opened = 14. Taking back the last combo row must leave 11;
    // a result of 10 would mean that the modifier row's price was lost because the body has no
    // modifier total.
    body.total = 14.0;
    const OrderDetailReqBody back = withoutOpenedChoice(body);
    EXPECT_EQ(back.comboDetailsList, (Combos{kept}));
    EXPECT_DOUBLE_EQ(back.total, 11.0);
}

}  // namespace
