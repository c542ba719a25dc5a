/*
 * Drives the combo panel of the order page with taps and checks what it shows, what the held order
 * gains and what is sent out. The first group runs in demo mode on a demo order, with the menu
 * JSON edited before the host opens where a test needs other bounds or item states. The second
 * group runs against a test server and checks how its verdict on the order decides whether the
 * panel may close. Taps take effect later through the event loop, so most tests wait for a state
 * before they check it.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "menu_panel_fixture.h"
#include "ui/shared_widgets/status_alerts.h"

using namespace menutest;

namespace {

// The Lunch Combo (1059 in Chef's Specials, category 5): a main (min 1, max 1), a soup (1, 1)
// and a drink (0, 1).
class ComboDemoTest : public MenuPanelTest {
protected:
    // The edit runs on the menu data before the host opens, so the panel is built from the changed
    // menu. The function returns void because ASSERT_TRUE can only be used in such functions.
    void openDemo(const std::function<void(QJsonObject&)>& edit = {})
    {
        LocalStorage::setIsDemoMode(true);
        applyConfig(edit);
        openHost();
        ASSERT_TRUE(testutil::runTask(order()->createDemoOrder()));
    }
    ComboSectionView* combo() const { return right()->comboView(); }
    bool comboShown() const { return combo()->isVisibleTo(window.get()); }
    QString rule(const QString& section) const
    {
        auto* l = combo()->findChild<QLabel*>(QStringLiteral("ComboSectionRule_") + section);
        return l ? l->text() : QStringLiteral("<none>");
    }
};

TEST_F(ComboDemoTest, AComboLineOpensItsSectionsAndAChoiceStaysChosen)
{
    openDemo();
    ASSERT_TRUE(tapItem(5, 1059));
    ASSERT_TRUE(testutil::waitUntil([&] { return comboShown(); }));
    EXPECT_EQ(rule(QStringLiteral("combo-1059-1")), QStringLiteral("(Choose 1)"));
    EXPECT_EQ(rule(QStringLiteral("combo-1059-3")), QStringLiteral("(Choose up to 1)"));
    auto* name = combo()->findChild<QLabel*>(QStringLiteral("ComboSectionName_combo-1059-2"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), QStringLiteral("Choose a Soup"));

    ASSERT_TRUE(tap(QStringLiteral("ComboItem_combo-1059-1_1034")));
    // value(0) gives a default line while the list is empty, so the poll simply stays false until
    // the choice has arrived.
    ASSERT_TRUE(testutil::waitUntil([&] { return held()->detailList().value(0).comboDetailsList.size() == 1; }));
    // The new choice is the selection; the panel stays for its line and marks the choice.
    ASSERT_EQ(selection()->state().size(), 1);
    EXPECT_EQ(selection()->state().first().type, QStringLiteral("combo_detail"));
    // The selection has just moved from the line to its choice. Settling first means a panel that
    // closes late in response would be caught by the next check.
    settle();
    EXPECT_TRUE(comboShown());
    auto* tile = combo()->findChild<ItemButton*>(QStringLiteral("ComboItem_combo-1059-1_1034"));
    ASSERT_TRUE(tile);
    EXPECT_TRUE(tile->isChosen());
    EXPECT_TRUE(tile->hasCheckBadge());
    EXPECT_FALSE(combo()->findChild<ItemButton*>(QStringLiteral("ComboItem_combo-1059-1_1030"))->isChosen());
    // Orange Chicken needs a choice of its own: the strip opens for the choice.
    EXPECT_TRUE(right()->miniModifierView()->isVisibleTo(window.get()));
}

TEST_F(ComboDemoTest, RuleTextsFollowTheBoundsAndInactiveChoicesAreLeftOut)
{
    openDemo([](QJsonObject& data) {
        editItem(data, 1059, [](QJsonObject& i) {
            QJsonArray sections = i["comboSections"].toArray();
            // toObject() returns a copy, so the changed section has to be put back into the array,
            // and the array back into the item below.
            auto bounds = [&](int index, int min, int max) {
                QJsonObject s = sections[index].toObject();
                s["minSelections"] = min;
                s["maxSelections"] = max;
                sections[index] = s;
            };
            bounds(0, 1, 3);
            bounds(1, 0, 0);
            bounds(2, 2, 0);
            i["comboSections"] = sections;
        });
        editItem(data, 1031, [](QJsonObject& i) { i["active"] = false; });
    });
    ASSERT_TRUE(tapItem(5, 1059));
    ASSERT_TRUE(testutil::waitUntil([&] { return comboShown(); }));
    // A maximum of 0 means no upper limit: bounds (2, 0) read "at least 2", while (0, 0) restrict
    // nothing and leave the text empty.
    EXPECT_EQ(rule(QStringLiteral("combo-1059-1")), QStringLiteral("(Choose 1 - 3)"));
    EXPECT_EQ(rule(QStringLiteral("combo-1059-2")), QString());
    EXPECT_EQ(rule(QStringLiteral("combo-1059-3")), QStringLiteral("(Choose at least 2)"));
    EXPECT_FALSE(combo()->findChild<QWidget*>(QStringLiteral("ComboItem_combo-1059-1_1031")));
    // The neighbour that is still active proves that the section was built, so the missing tile
    // above is due to the inactive flag.
    EXPECT_TRUE(combo()->findChild<QWidget*>(QStringLiteral("ComboItem_combo-1059-1_1035")));
}

TEST_F(ComboDemoTest, ASoldOutChoiceIsAddedOnlyAfterYes)
{
    openDemo([](QJsonObject& data) { editItem(data, 1030, [](QJsonObject& i) { i["isSoldOut"] = true; }); });
    ASSERT_TRUE(tapItem(5, 1059));
    ASSERT_TRUE(tap(QStringLiteral("ComboItem_combo-1059-1_1030")));
    ASSERT_TRUE(answer(QStringLiteral("ConfirmDialog"), QStringLiteral("ConfirmDialogNoButton")));
    // After No, the test waits for the dialog to go and the page to settle. Checking at once could
    // pass before a wrongly added choice had time to appear.
    EXPECT_TRUE(testutil::waitUntil([&] { return window->overlays().top() == nullptr; }));
    settle();
    EXPECT_TRUE(held()->detailList().value(0).comboDetailsList.isEmpty());
    ASSERT_TRUE(tap(QStringLiteral("ComboItem_combo-1059-1_1030")));
    ASSERT_TRUE(answer(QStringLiteral("ConfirmDialog"), QStringLiteral("ConfirmDialogYesButton")));
    EXPECT_TRUE(testutil::waitUntil([&] { return held()->detailList().value(0).comboDetailsList.size() == 1; }));
}

// "back" against the order server: an invalid order keeps the panel and marks the line.
class ComboBackTest : public ServerMenuTest {};

TEST_F(ComboBackTest, BackChecksTheOrderFirst)
{
    lines = QJsonArray{menuLine("d-1", 1059, 1)};
    applyConfig();
    openHost();
    holdOrder();
    selectLine(QStringLiteral("d-1"));
    ComboSectionView* combo = right()->comboView();
    ASSERT_TRUE(combo->isVisibleTo(window.get()));

    // This is the verdict the server will give: detailID names the line to mark and reason becomes
    // the text of the alert.
    invalid = QJsonObject{{"detailID", "d-1"}, {"reason", "Choose a Soup"}};
    ASSERT_TRUE(tap(QStringLiteral("ComboSectionBack")));
    auto* alert = qobject_cast<StatusAlert*>(waitForOverlay(QStringLiteral("InfoAlert")));
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), QStringLiteral("Choose a Soup"));
    EXPECT_EQ(state()->invalidDetailId(), QStringLiteral("d-1"));
    EXPECT_TRUE(combo->isVisibleTo(window.get()));
    // The alert has to be gone before the back button is tapped again below.
    alert->finish();

    // An empty object stands for a valid order. The same tap now closes the panel and also clears
    // the mark left by the refused attempt.
    invalid = {};
    ASSERT_TRUE(tap(QStringLiteral("ComboSectionBack")));
    ASSERT_TRUE(testutil::waitUntil([&] { return !combo->isVisibleTo(window.get()); }));
    EXPECT_EQ(state()->invalidDetailId(), QString());
    // A choice tap sends the line, the section and the item.
    selectLine(QStringLiteral("d-1"));
    ASSERT_TRUE(combo->isVisibleTo(window.get()));
    ASSERT_TRUE(tap(QStringLiteral("ComboItem_combo-1059-2_1010")));
    ASSERT_TRUE(testutil::waitUntil([&] { return !edits.isEmpty(); }));
    // The path and each parameter are checked separately, so the order of the parameters in the
    // query doesn't matter.
    EXPECT_TRUE(edits[0].startsWith(QStringLiteral("/api/combodetail?")));
    EXPECT_TRUE(edits[0].contains(QStringLiteral("detail_id=d-1")));
    EXPECT_TRUE(edits[0].contains(QStringLiteral("combo_section_id=combo-1059-2")));
    EXPECT_TRUE(edits[0].contains(QStringLiteral("item_id=1010")));
}

}  // namespace
