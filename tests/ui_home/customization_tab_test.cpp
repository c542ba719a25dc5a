/*
 * Checks how action tiles are split between an active and an inactive list, first on plain values
 * and then on the real settings page. The value tests turn comma-separated text into the two lists
 * and move items between them, and hold that the total never changes: 18 order actions or 10 more
 * actions. The page tests drag a tile with mouse events and press switches, then read the outcome
 * from the live settings, so each opens the customization tab first.
 */
#include <gtest/gtest.h>

#include "terminal_fixture.h"
#include "ui/general/landscape_pos/pages/terminal_page/widgets/terminal_page_tabs.h"

using hometest::TerminalTest;
using Right = TerminalPageCustomizationSettingMenuRight;

namespace {

QStringList names(const ActionItems& items)
{
    QStringList out;
    for (const auto& i : items) out << i.action;
    return out;
}

// Looks an order action up by name and gives a default item, with an empty action, when there is
// none. The move test uses that empty action to tell that a name isn't an order action.
TerminalPageActionItem orderItem(const QString& action)
{
    for (const auto& i : Right::_getAllOrderActions())
        if (i.action == action) return i;
    return {};
}

struct ListCase {
    const char* what;
    const char* text;
    // True reads the text as order actions, false as more actions; the expected total, 18 or 10,
    // follows from it.
    bool order;
    // Compared as a prefix, so a row may name just the first entries, while inactive is compared
    // whole.
    QStringList active;
    QStringList inactive;  // checked when given
};

class ActionListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(ActionListTest, TheStoredTextGivesTheLists)
{
    const ListCase& c = GetParam();
    const ActionLists lists = c.order ? Right::_buildInitialOrderActionLists(QString::fromLatin1(c.text))
                                      : Right::_buildInitialMoreActionLists(QString::fromLatin1(c.text));
    if (!c.active.isEmpty() || QString::fromLatin1(c.text).trimmed().size())
        EXPECT_EQ(names(lists.active).mid(0, c.active.size()), c.active) << c.what;
    if (!c.inactive.isEmpty()) EXPECT_EQ(names(lists.inactive), c.inactive) << c.what;
    // The total stays the same whatever the text says: a repeated name doesn't count twice and an
    // unknown one adds nothing.
    EXPECT_EQ(lists.active.size() + lists.inactive.size(), c.order ? 18 : 10) << c.what;
}

// Text of nothing but spaces counts as blank and gives the default split, which leaves Modifier
// and Search out of the active order list and TipPool out of the active more list.
INSTANTIATE_TEST_SUITE_P(
    Texts, ActionListTest,
    ::testing::Values(
        ListCase{"blank order text", "  ", true, {"SpecialRequest", "QuantityUp"}, {"Modifier", "Search"}},
        ListCase{"blank more text", "", false, {"GiftCard"}, {"TipPool"}},
        ListCase{
            "names with blanks, repeats and strangers", " Note ,Delete,Note,Teleport", true, {"Note", "Delete"}, {}},
        ListCase{"no valid name", "Teleport,,", true, {}, {}}));

// Shares its suite name with the parameterized tests but not their fixture. That works because
// gtest registers those under their prefix, as Texts/ActionListTest.
TEST(ActionListTest, RepeatsAndStrangersLeaveTheRestInactiveInTableOrder)
{
    const ActionLists lists = Right::_buildInitialOrderActionLists(QStringLiteral(" Note ,Delete,Note,Teleport"));
    EXPECT_EQ(names(lists.active), (QStringList{"Note", "Delete"}));
    // Note and Delete take two of the 18, which leaves 16. SpecialRequest, active by default, now
    // leads the inactive ones, because nonblank text replaces the default list instead of adding
    // to it.
    ASSERT_EQ(lists.inactive.size(), 16);
    EXPECT_EQ(lists.inactive.first().action, QStringLiteral("SpecialRequest"));
    EXPECT_EQ(lists.inactive.last().action, QStringLiteral("Search"));
    EXPECT_TRUE(Right::_buildInitialOrderActionLists(QStringLiteral("Teleport")).active.isEmpty());
}

struct MoveCase {
    const char* what;
    const char* item;
    bool toActive;
    // Position in the target list as it stands before the move. QuantityUp going from 1 to index 3
    // therefore ends at 2, just ahead of Delete, since taking it out shifts the later tiles up by
    // one.
    int index;
    QStringList active;  // the first entries of the active list after the move
    // False when the move must be refused, which shows as an empty optional; the expected active
    // names aren't looked at then.
    bool changes = true;
};

class ActionMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ActionMoveTest, AMovePutsTheItemBeforeTheTileItWasDroppedOn)
{
    const MoveCase& c = GetParam();
    const ActionLists start = Right::_buildInitialOrderActionLists(QString());
    TerminalPageActionItem item = orderItem(QString::fromLatin1(c.item));
    // GiftCard isn't an order action, so the lookup came back empty and the first more action is
    // used as the foreign item.
    if (item.action.isEmpty()) item = Right::_getAllMoreActions().first();
    const auto moved = Right::move(start, c.toActive, item, c.index);
    if (!c.changes) {
        EXPECT_FALSE(moved.has_value()) << c.what;
        return;
    }
    ASSERT_TRUE(moved.has_value()) << c.what;
    EXPECT_EQ(names(moved->active).mid(0, c.active.size()), c.active) << c.what;
    // Index 99 lies past the end of the list, yet the move is accepted and the count must still
    // come to 18.
    EXPECT_EQ(moved->active.size() + moved->inactive.size(), 18) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ActionMoveTest,
    ::testing::Values(
        MoveCase{
            "down within the list", "QuantityUp", true, 3, {"SpecialRequest", "QuantityDown", "QuantityUp", "Delete"}},
        MoveCase{"up within the list", "Delete", true, 0, {"Delete", "SpecialRequest"}},
        MoveCase{"from inactive to the front", "Search", true, 0, {"Search", "SpecialRequest"}},
        MoveCase{"past the end", "Modifier", true, 99, {"SpecialRequest"}},
        MoveCase{"a more action into order lists", "GiftCard", true, 0, {}, false}));

TEST(ActionMoveTest, EmptyingTheActiveListStoresAnEmptyTextThatReadsAsTheDefault)
{
    // Starts from 16 active and 2 inactive tiles. Each pass moves the first active tile to the
    // front of the inactive list, so the loop ends after 16 moves, and each must succeed because
    // its optional is dereferenced at once.
    ActionLists lists = Right::_buildInitialOrderActionLists(QString());
    while (!lists.active.isEmpty()) lists = *Right::move(lists, false, lists.active.first(), 0);
    EXPECT_EQ(Right::activeText(lists), QString());
    // Two inactive tiles mean the default split is back: an emptied list doesn't survive being
    // written as text and read again.
    EXPECT_EQ(Right::_buildInitialOrderActionLists(Right::activeText(lists)).inactive.size(), 2);
}

class CustomizationTabTest : public TerminalTest {
protected:
    TerminalPageCustomizationSetting* openTab()
    {
        openTerminal();
        if (!selectTab(1)) return nullptr;
        TerminalPageCustomizationSetting* tab = nullptr;
        // The widget is looked up again on each try, as it need not exist or be visible right
        // after the tab is selected.
        testutil::waitUntil([&] {
            tab = page()->findChild<TerminalPageCustomizationSetting*>(
                QStringLiteral("TerminalPageCustomizationSetting"));
            return tab && tab->isVisible();
        });
        return tab;
    }
};

TEST_F(CustomizationTabTest, ALongPressDragsATileIntoAnotherList)
{
    auto* tab = openTab();
    ASSERT_NE(tab, nullptr);
    Right* right = tab->rightColumn();
    auto* inactive =
        right->findChild<TerminalPageDragAndDrop*>(QStringLiteral("TerminalPageDragAndDrop_OrderInactive"));
    auto* active = right->findChild<TerminalPageDragAndDrop*>(QStringLiteral("TerminalPageDragAndDrop_OrderActive"));
    ASSERT_NE(inactive, nullptr);
    ASSERT_NE(active, nullptr);
    // In the default split, tile 1 is Search in the inactive list and QuantityUp in the active
    // one.
    QWidget* search = inactive->tile(1);
    QWidget* target = active->tile(1);
    ASSERT_NE(search, nullptr);
    ASSERT_NE(target, nullptr);
    QTest::mousePress(search, Qt::LeftButton, {}, search->rect().center());
    // The drag starts once the press has been held.
    ASSERT_TRUE(testutil::waitUntil(
        [&] { return window->findChild<QWidget*>(QStringLiteral("TerminalPageDragImage")) != nullptr; }, 3000));
    // QTest takes positions relative to the widget it is given, and the events keep going to the
    // pressed tile, so the target's centre is converted through global coordinates into that
    // tile's own.
    const QPoint over = search->mapFromGlobal(target->mapToGlobal(target->rect().center()));
    QTest::mouseMove(search, over);
    QTest::mouseRelease(search, Qt::LeftButton, {}, over);
    ASSERT_TRUE(testutil::waitUntil([&] { return right->orderActions().active.size() == 17; }));
    // Dropped on QuantityUp, Search takes the place before it, and the 16 active tiles become 17.
    EXPECT_EQ(names(right->orderActions().active).mid(0, 3), (QStringList{"SpecialRequest", "Search", "QuantityUp"}));
    EXPECT_TRUE(
        live().customizationSetting.activeOrderActions.startsWith(QStringLiteral("SpecialRequest,Search,QuantityUp")));
    screenshot(QStringLiteral("counter_terminal_customization"));
}

TEST_F(CustomizationTabTest, TheItemFontSizeWaitsForImagesOffAndTheOrderSliceKeepsItsOtherFields)
{
    // Stored before the tab is opened, so that the page starts with item images on and the send
    // time shown.
    PosTerminalSetting stored = PosTerminalSettings::getPosTerminalSetting();
    stored.generalSetting.order.showSendTime = true;
    stored.generalSetting.menu.showItemImages = true;
    LocalStorage::setPosTerminalSetting(stored);
    auto* tab = openTab();
    ASSERT_NE(tab, nullptr);
    // Searches by name at each call instead of keeping pointers, so a row that was redrawn after a
    // change is still found.
    auto find = [tab](const char* name) { return tab->findChild<TerminalPageRow*>(QString::fromLatin1(name)); };
    EXPECT_FALSE(static_cast<TerminalPageDropdown*>(find("TerminalPageItemFontSize"))->box()->isEnabled());
    static_cast<TerminalPageSwitch*>(find("TerminalPageShowItemImages"))->box()->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(static_cast<TerminalPageDropdown*>(find("TerminalPageItemFontSize"))->box()->isEnabled());
    static_cast<TerminalPageSwitch*>(find("TerminalPagePrintCheckAfterSendAll"))->box()->click();
    EXPECT_TRUE(live().generalSetting.order.printCheckAfterSendAll);
    // Both flags sit in the same order settings, so writing the print flag must not reset the send
    // time set at the start.
    EXPECT_TRUE(live().generalSetting.order.showSendTime);
}

}  // namespace
