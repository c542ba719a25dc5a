/*
 * Tests the text input, switch and dropdown on their own, each built from an Options struct whose
 * onChanged records what is reported. The switch and dropdown report a choice but go on showing
 * the value their caller gave them. The text input holds its own text and delays its report until
 * typing pauses.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>

#include "../ui/ui_fixture.h"
#include "support/test_util.h"
#include "ui/general/landscape_pos/pages/terminal_page/widgets/terminal_page_controls.h"
#include "ui/kit/debounce.h"

namespace {

class TerminalControlsTest : public PreferenceTest {};

TEST_F(TerminalControlsTest, ATextInputReportsAfterItsPauseOrAtOnceWhenCleared)
{
    QStringList reported;
    TerminalPageTextInput::Options o;
    o.title = QStringLiteral("Pause Probe");
    o.value = QStringLiteral("ab");
    o.onChanged = [&](const QString& t) { reported << t; };
    TerminalPageTextInput input(o);
    input.show();
    EXPECT_EQ(input.text(), QStringLiteral("ab"));
    input.field()->setFocus();
    // Puts the cursor behind "ab" without selecting it, so the typing appends.
    input.field()->end(false);
    QTest::keyClicks(input.field(), QStringLiteral("cd"));
    EXPECT_TRUE(reported.isEmpty());
    EXPECT_TRUE(input.pending());
    ASSERT_TRUE(testutil::waitUntil([&] { return !reported.isEmpty(); }, 3000));
    // Two keystrokes make one report, carrying the whole text; the initial "ab" was not reported.
    EXPECT_EQ(reported, QStringList{QStringLiteral("abcd")});

    auto* clear = input.findChild<QAbstractButton*>(QStringLiteral("TerminalPageTextInputClear"));
    ASSERT_NE(clear, nullptr);
    EXPECT_TRUE(clear->isVisible());
    // Leaves a report waiting, so the clear has something to cancel.
    QTest::keyClicks(input.field(), QStringLiteral("e"));
    clear->click();
    // The clear reports the empty text at once, and the typing before it never arrives.
    EXPECT_EQ(reported, (QStringList{QStringLiteral("abcd"), QString()}));
    EXPECT_FALSE(input.pending());
    EXPECT_FALSE(clear->isVisible());
}

TEST_F(TerminalControlsTest, AReadOnlyInputNeverReports)
{
    bool called = false;
    TerminalPageTextInput::Options o;
    o.title = QStringLiteral("Device ID");
    o.value = QStringLiteral("till-7");
    o.readOnly = true;
    o.onChanged = [&](const QString&) { called = true; };
    TerminalPageTextInput input(o);
    input.show();
    EXPECT_EQ(input.findChild<QAbstractButton*>(QStringLiteral("TerminalPageTextInputClear")), nullptr);
    QTest::keyClicks(input.field(), QStringLiteral("x"));
    // Forces out any waiting report, so the check below need not sit through the pause.
    input.flush();
    EXPECT_FALSE(called);
    EXPECT_EQ(input.text(), QStringLiteral("till-7"));
}

TEST_F(TerminalControlsTest, ASwitchReportsTheOppositeAndKeepsNoState)
{
    QList<bool> reported;
    TerminalPageSwitch::Options o;
    o.title = QStringLiteral("Request Tip");
    o.value = false;
    o.onChanged = [&](bool v) { reported << v; };
    TerminalPageSwitch on(o);
    EXPECT_EQ(on.shownText(), QStringLiteral("Off"));
    on.box()->click();
    on.box()->click();
    // Both clicks report true because the value stays false until the caller changes it.
    EXPECT_EQ(reported, (QList<bool>{true, true}));
    EXPECT_EQ(on.shownText(), QStringLiteral("Off"));

    // The options still hold the first onChanged, so a report from the disabled switch would land
    // in the same list and raise its size above 2.
    o.disabled = true;
    o.value = true;
    o.onText = QStringLiteral("Stay on Order");
    TerminalPageSwitch off(o);
    EXPECT_EQ(off.shownText(), QStringLiteral("Stay on Order"));
    off.box()->click();
    EXPECT_EQ(reported.size(), 2);
}

TEST_F(TerminalControlsTest, ADropdownShowsItsChoiceOrItsHint)
{
    QList<QVariant> chosen;
    TerminalPageDropdown::Options o;
    o.title = QStringLiteral("Beep Times");
    for (int i = 0; i <= 3; ++i) o.items.append(i);
    o.value = 0;
    o.hint = QStringLiteral("Port");
    o.onChanged = [&](const QVariant& item, int) { chosen << item; };
    TerminalPageDropdown beeps(o);
    EXPECT_EQ(beeps.shownText(), QStringLiteral("No Beep"));
    beeps.choose(2);
    EXPECT_EQ(chosen, QList<QVariant>{2});
    // The caller shows the new value; the control keeps none.
    EXPECT_EQ(beeps.shownText(), QStringLiteral("No Beep"));
    // 12 is not among the items 0 to 3, so nothing is selected and the hint is shown.
    beeps.setValue(12);
    EXPECT_EQ(beeps.selectedIndex(), std::nullopt);
    EXPECT_EQ(beeps.shownText(), QStringLiteral("Port"));

    // A finder takes the place of the comparison with value: it returns index 3, so "3" is shown
    // although value is still 0.
    o.selectedFinder = [](const QList<QVariant>& items, const QVariant&) -> std::optional<int> {
        return int(items.size()) - 1;
    };
    TerminalPageDropdown found(o);
    EXPECT_EQ(found.shownText(), QStringLiteral("3"));
}

}  // namespace
