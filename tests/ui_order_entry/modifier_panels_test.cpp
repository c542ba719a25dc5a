/*
 * Checks which modifier panel a selected order line opens, the mini strip or the full-screen one,
 * what it offers, and what a tap sends to the server. A test sets the order lines and the config,
 * opens the host, holds the order and then selects a line; openWith does all of this but the
 * selection. Tiles are found by object names that carry the modifier or variant id, and the
 * requests caused by taps are read from `edits`.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "menu_panel_fixture.h"

using namespace menutest;

namespace {

// Lines of Chicken Lo Mein (1017: groups 1 and 2 need a choice, 3 does not), Garlic Bok Choy
// (1040: only the optional group 3) and Spring Rolls (1001: no groups) in the held order.
class ModifierPanelsTest : public ServerMenuTest {
protected:
    // The order of steps matters: the lines and the config are set before the host opens, and the
    // order is held once there is a window to hold it. `edit` can change the store data first.
    void openWith(const std::function<void(QJsonObject&)>& edit = {})
    {
        lines = QJsonArray{menuLine("d-1", 1017, 1), menuLine("d-2", 1040, 1), menuLine("d-3", 1001, 1)};
        applyConfig(edit);
        openHost();
        holdOrder();
    }
    // isVisibleTo asks whether the view would show if the window did, so a hidden parent in
    // between counts as not shown.
    bool miniShown() const { return right()->miniModifierView()->isVisibleTo(window.get()); }
    bool fullShown() const { return right()->fullScreenModifierView()->isVisibleTo(window.get()); }
};

TEST_F(ModifierPanelsTest, TheMiniStripOffersTheLinesModifiersAndSendsEachTap)
{
    openWith();
    selectLine(QStringLiteral("d-1"));
    ASSERT_TRUE(miniShown());
    EXPECT_TRUE(visible(QStringLiteral("MiniModifierDivider")));
    EXPECT_FALSE(fullShown());
    // Samples from the line's three groups, the optional one included.
    for (const char* name : {"MiniModifier_101", "MiniModifier_204", "MiniModifier_304"})
        EXPECT_TRUE(visible(name)) << name;
    ASSERT_TRUE(tap(QStringLiteral("MiniModifier_202")));
    // The request leaves some time after the tap, so edits[0] may only be read once the list is no
    // longer empty.
    ASSERT_TRUE(testutil::waitUntil([&] { return !edits.isEmpty(); }));
    EXPECT_TRUE(edits[0].startsWith(QStringLiteral("/api/modifier/toggle?")));
    EXPECT_TRUE(edits[0].contains(QStringLiteral("d-1")));
    EXPECT_TRUE(edits[0].contains(QStringLiteral("202")));

    // No groups: no strip.
    selectLine(QStringLiteral("d-3"));
    EXPECT_FALSE(miniShown());
    EXPECT_FALSE(visible(QStringLiteral("MiniModifierDivider")));
    // Two lines selected: neither panel.
    selection()->setSelectionMode(SelectionMode::MULTI);
    // In MULTI mode d-1 joins the selected d-3 instead of replacing it, which makes two lines.
    selection()->addToSelection(SelectedOrderItem::fromOrderDetail(0, *held()->getDetail(QStringLiteral("d-1"))));
    settle();
    EXPECT_FALSE(miniShown());
    EXPECT_FALSE(fullShown());
}

TEST_F(ModifierPanelsTest, ChosenModifiersAreMarkedAndDisabledOnesLeftOut)
{
    // The line already carries modifier 103, so its tile has to be drawn as chosen from the start.
    lines = QJsonArray{
        menuLine("d-1", 1017, 1, {{"modifierList", QJsonArray{QJsonObject{{"id", "m-1"}, {"modifierItemID", 103}}}}})};
    applyConfig([](QJsonObject& data) {
        // Each toArray and toObject gives a copy, so the change to one option is written back
        // through the options, the group and the group list.
        QJsonArray groups = data["modificationGroups"].toArray();
        QJsonObject spice = groups[0].toObject();
        QJsonArray options = spice["modifierItems"].toArray();
        // Index 3 is the fourth spice option, modifier 104, whose tile is expected to be missing
        // below.
        QJsonObject notSpicy = options[3].toObject();
        notSpicy["enabled"] = false;
        options[3] = notSpicy;
        spice["modifierItems"] = options;
        groups[0] = spice;
        data["modificationGroups"] = groups;
    });
    openHost();
    holdOrder();
    selectLine(QStringLiteral("d-1"));
    auto* chosen = right()->findChild<MenuTile*>(QStringLiteral("MiniModifier_103"));
    auto* other = right()->findChild<MenuTile*>(QStringLiteral("MiniModifier_102"));
    ASSERT_TRUE(chosen && other);
    EXPECT_EQ(chosen->look().fill, right()->theme().primary);
    EXPECT_EQ(chosen->look().textColor, QColor(Qt::white));
    EXPECT_EQ(other->look().fill, QColor(Qt::white));
    // Looked up by existence and not by visibility: a disabled modifier gets no tile at all.
    EXPECT_FALSE(right()->findChild<MenuTile*>(QStringLiteral("MiniModifier_104")));
}

TEST_F(ModifierPanelsTest, AnItemWithOnlyOtherGroupTypesShowsAnEmptyStrip)
{
    openWith([](QJsonObject& data) {
        editItem(data, 1040, [](QJsonObject& i) {
            // Replaces the item's groups with group 4 alone, which yields no tiles in the strip.
            i["modifierGroups"] =
                QJsonArray{QJsonObject{{"menuItemID", 1040}, {"modifierGroupID", 4}, {"orderIndex", 0}}};
        });
    });
    selectLine(QStringLiteral("d-2"));
    // Having a group is enough to open the strip, even one without tiles. Spring Rolls, with no
    // groups, leave it closed.
    EXPECT_TRUE(miniShown());
    EXPECT_TRUE(visible(QStringLiteral("MiniModifierDivider")));
    EXPECT_TRUE(right()->miniModifierView()->findChildren<MenuTile*>().isEmpty());
}

TEST_F(ModifierPanelsTest, FullScreenItemsGetThePanelWithRuleTextsUntilDone)
{
    openWith(
        [](QJsonObject& data) { editItem(data, 1017, [](QJsonObject& i) { i["isFullScreenModifiers"] = true; }); });
    selectLine(QStringLiteral("d-1"));
    ASSERT_TRUE(fullShown());
    EXPECT_FALSE(miniShown());
    // A missing header gives an empty string, so the comparison fails with a readable message
    // instead of a null access.
    auto header = [&](int id) {
        auto* l = right()->findChild<QLabel*>(QStringLiteral("FullScreenGroupHeader_%1").arg(id));
        return l ? l->text() : QString();
    };
    // The text follows the group's rule: group 1 needs exactly one choice, group 3 allows none and
    // at most three.
    EXPECT_EQ(header(1), QStringLiteral("Spice Level (Choose 1)"));
    EXPECT_EQ(header(3), QStringLiteral("Add-ons (Choose up to 3)"));
    ASSERT_TRUE(tap(QStringLiteral("FullScreenModifier_301")));
    ASSERT_TRUE(testutil::waitUntil([&] { return !edits.isEmpty(); }));
    EXPECT_TRUE(edits[0].contains(QStringLiteral("301")));

    ASSERT_TRUE(tap(QStringLiteral("FullScreenModifierDone")));
    settle();
    EXPECT_FALSE(fullShown());
    EXPECT_TRUE(visible(QStringLiteral("MenuViewWidget")));
    // Another line and back again: the panel returns.
    selectLine(QStringLiteral("d-3"));
    // Leaving d-1 and choosing it again counts as a new selection, so the earlier Done no longer
    // keeps the panel closed.
    selectLine(QStringLiteral("d-1"));
    EXPECT_TRUE(fullShown());
}

TEST_F(ModifierPanelsTest, WithTheModifierActionOnlyItemsNeedingAChoiceOpenByThemselves)
{
    openWith();
    // With Modifier among the active actions, a line opens the strip by itself only when one of
    // its groups needs a choice. In the other tests here, optional groups open it too.
    setMenuSettings(
        [](PosTerminalSetting& s) { s.customizationSetting.activeOrderActions = QStringLiteral("Delete,Modifier"); });
    selectLine(QStringLiteral("d-1"));
    EXPECT_TRUE(miniShown()) << "required groups open the strip";
    selectLine(QStringLiteral("d-2"));
    EXPECT_FALSE(miniShown()) << "optional groups wait for the Modifier action";
    // Sets the toggle directly, in place of a press on the Modifier action.
    window->container().set(modifierToggleProvider, true);
    settle();
    EXPECT_TRUE(miniShown());
}

TEST_F(ModifierPanelsTest, VariantsAreOfferedByTheirPriceRowsAndSentOnTap)
{
    // Hot and Sour Soup (1009, sizes 11 and 12): size 12 is enabled but not activated.
    auto prices = [](QJsonObject& data) {
        // Walks down to the soup as the first item of the second category of the first menu, then
        // writes each copy back on the way up.
        QJsonArray menus = data["menus"].toArray();
        QJsonObject allDay = menus[0].toObject();
        QJsonArray categories = allDay["menuCategories"].toArray();
        QJsonObject soups = categories[1].toObject();
        QJsonArray items = soups["items"].toArray();
        QJsonObject soup = items[0].toObject();
        // Size 11 is activated and has no enabled flag, while size 12 is enabled but not
        // activated. That tells apart a panel that looks at one flag from a panel that accepts
        // either.
        soup["prices"] = QJsonArray{
            QJsonObject{{"menuId", 1}, {"menuItemId", 1009}, {"variantId", 11}, {"price", 5.5}, {"isActived", true}},
            QJsonObject{{"menuId", 1},
                        {"menuItemId", 1009},
                        {"variantId", 12},
                        {"price", 7.5},
                        {"isActived", false},
                        {"enabled", true}}};
        items[0] = soup;
        soups["items"] = items;
        categories[1] = soups;
        allDay["menuCategories"] = categories;
        menus[0] = allDay;
        data["menus"] = menus;
    };
    lines = QJsonArray{menuLine("d-1", 1009, 1, {{"variantID", 11}})};
    applyConfig(prices);
    openHost();
    holdOrder();
    selectLine(QStringLiteral("d-1"));
    EXPECT_TRUE(visible(QStringLiteral("MiniVariant_11")));
    // The strip offers activated rows only, so size 12 has no widget here.
    EXPECT_FALSE(right()->findChild<QWidget*>(QStringLiteral("MiniVariant_12")));
    ASSERT_TRUE(tap(QStringLiteral("MiniVariant_11")));
    ASSERT_TRUE(testutil::waitUntil([&] { return !edits.isEmpty(); }));
    EXPECT_TRUE(edits[0].startsWith(QStringLiteral("/api/details/variant?")));

    // The full-screen panel also counts enabled rows.
    window.reset();
    // The price rows are set again along with the new flag, because this config does not build on
    // the previous one.
    applyConfig([&](QJsonObject& data) {
        prices(data);
        editItem(data, 1009, [](QJsonObject& i) { i["isFullScreenModifiers"] = true; });
    });
    openHost();
    holdOrder();
    selectLine(QStringLiteral("d-1"));
    EXPECT_TRUE(visible(QStringLiteral("FullScreenVariant_11")));
    EXPECT_TRUE(visible(QStringLiteral("FullScreenVariant_12")));
    auto* title = right()->findChild<QLabel*>(QStringLiteral("FullScreenVariantTitle"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), QStringLiteral("Size"));
}

}  // namespace
