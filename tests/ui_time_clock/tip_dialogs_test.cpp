/*
 * Drives the recipient amount dialog and the staff picker on an opened home page, by taps on named
 * widgets, and checks label texts and the value a dialog closes with. Tests that show a dialog
 * keep its outcome in `shown` and wait for shown->closed before they read shown->result. Two
 * parameterised suites cover how keys build an amount and where the limit refuses it. The picker's
 * offered and filtered lists are also checked directly through static functions, without showing a
 * dialog.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "time_clock_fixture.h"
#include "ui/general/landscape_pos/widgets/tip_sharing/add_employee_dialog.h"
#include "ui/general/landscape_pos/widgets/tip_sharing/set_recipient_amount_dialog.h"

using timeclocktest::TimeClockTest;

class TipDialogsTest : public TimeClockTest {
protected:
    void SetUp() override
    {
        // The base puts the clock, the staff list and the answer handler in place, so it has to
        // run before the home page opens.
        TimeClockTest::SetUp();
        openStore();
    }

    // The total stays at 20 whatever `available` is, so a case can vary the limit alone. The
    // result is null when no such dialog comes up, which callers assert before they press keys.
    SetRecipientAmountDialog* openAmount(double current, double available)
    {
        SetRecipientAmountDialog::Figures f;
        f.title = QStringLiteral("Kitchen");
        f.totalAmount = 20;
        f.recipientName = QStringLiteral("Bo");
        f.currentAmount = current;
        f.availableAmount = available;
        shown = show(new SetRecipientAmountDialog(window->context(), f));
        return qobject_cast<SetRecipientAmountDialog*>(waitForOverlay("SetRecipientAmountDialog"));
    }
    void press(SetRecipientAmountDialog* dialog, const QString& key) { pressKeys(dialog, {key}); }
    QString field(SetRecipientAmountDialog* dialog) const
    {
        return dialog->findChild<QLineEdit*>("SetRecipientAmountField")->text();
    }

    // Outcome of the dialog shown last: whether it has closed and what it returned.
    std::shared_ptr<Shown> shown;
};

// ---- the amount keypad: digits shift in as cents ----

struct KeysCase {
    double current;
    QStringList keys;
    // Runs parallel to `keys`, one text per key; a shorter list would be read past its end.
    QStringList shownAfterEach;
};

class AmountKeysTest : public TipDialogsTest, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(AmountKeysTest, KeysShiftInAndBackspaceDropsTheLastCent)
{
    const KeysCase& c = GetParam();
    // A million available is far above the largest amount typed here, $99,999.99.
    auto* dialog = openAmount(c.current, 1e6);
    ASSERT_NE(dialog, nullptr);
    for (int i = 0; i < c.keys.size(); ++i) {
        press(dialog, c.keys[i]);
        EXPECT_EQ(field(dialog), c.shownAfterEach[i]) << "after key " << i << " " << c.keys[i].toStdString();
    }
}

// The amount behaves as a row of cent digits. From $7.50, backspace turns 750 into 75 and "0"
// makes it 750 again; "00" shifts two places, 125 to 12500. At zero, neither "00" nor backspace
// changes anything.
INSTANTIATE_TEST_SUITE_P(Keys, AmountKeysTest,
                         ::testing::Values(KeysCase{0, {"1", "2", "5", "00"}, {"$0.01", "$0.12", "$1.25", "$125.00"}},
                                           KeysCase{7.5, {"backspace", "0"}, {"$0.75", "$7.50"}},
                                           KeysCase{0, {"00", "backspace"}, {"$0.00", "$0.00"}},
                                           KeysCase{0.05, {"backspace"}, {"$0.00"}},
                                           KeysCase{1234.5, {"0"}, {"$12,345.00"}},
                                           KeysCase{999.99, {"9", "9"}, {"$9,999.99", "$99,999.99"}}));

TEST_F(TipDialogsTest, TheFieldOpensWithTheRecipientsAmount)
{
    auto* dialog = openAmount(1234.5, 2000);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(field(dialog), "$1,234.50");
    EXPECT_EQ(labelText("SetRecipientAmountDialogTitle"), "Kitchen");
    // The subtitle is the fixed total from openAmount(), not the 2000 available.
    EXPECT_EQ(labelText("SetRecipientAmountDialogSubtitle"), "$20.00");
    EXPECT_EQ(labelText("SetRecipientAmountName"), "Bo");
}

// ---- the limit: at most what is available, with half a cent of slack ----

struct LimitCase {
    double available;
    QStringList keys;
    std::optional<double> returned;  // none: refused
    const char* alert = "";
};

class AmountLimitTest : public TipDialogsTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(AmountLimitTest, SetReturnsTheAmountOnlyUpToWhatIsAvailable)
{
    const LimitCase& c = GetParam();
    auto* dialog = openAmount(0, c.available);
    ASSERT_NE(dialog, nullptr);
    for (const QString& k : c.keys) press(dialog, k);
    // Kept so that the refused case can show that the typed amount survives the alert.
    const QString typed = field(dialog);
    ASSERT_TRUE(answer("SetRecipientAmountDialog", "SetRecipientAmountSet"));
    if (c.returned) {
        ASSERT_TRUE(testutil::waitUntil([&] { return shown->closed; }));
        ASSERT_TRUE(shown->result.has_value());
        EXPECT_DOUBLE_EQ(shown->result->toDouble(), *c.returned);
        return;
    }
    // From here on the amount was refused: the alert names the limit and the dialog stays open
    // underneath.
    EXPECT_EQ(alertText("FailedAlert"), c.alert);
    EXPECT_FALSE(shown->closed);
    EXPECT_EQ(field(dialog), typed);
}

// Keys 1, 0, 0, 0 make $10.00, exactly the limit, and pass; $10.01 is one cent over and is
// refused. With no key pressed the amount is 0, which is accepted even when nothing is available.
INSTANTIATE_TEST_SUITE_P(
    Limits, AmountLimitTest,
    ::testing::Values(LimitCase{10, {"1", "0", "0", "0"}, 10.0},
                      LimitCase{
                          10, {"1", "0", "0", "1"}, std::nullopt, "The amount is more than what is available ($10.00)"},
                      LimitCase{0, {"1"}, std::nullopt, "The amount is more than what is available ($0.00)"},
                      LimitCase{0, {}, 0.0}, LimitCase{8.004, {"8", "0", "0"}, 8.0},
                      LimitCase{20, {"2", "0", "0", "0"}, 20.0}));

TEST_F(TipDialogsTest, TheCloseButtonReturnsNothing)
{
    auto* dialog = openAmount(3, 10);
    ASSERT_NE(dialog, nullptr);
    // Turns $3.00 into $30.05, more than the 10 available, yet closing raises no refusal and hands
    // nothing back.
    press(dialog, "5");
    ASSERT_TRUE(answer("SetRecipientAmountDialog", "SetRecipientAmountDialogCloseButton"));
    ASSERT_TRUE(testutil::waitUntil([&] { return shown->closed; }));
    EXPECT_FALSE(shown->result.has_value());
}

// ---- the staff picker ----

TEST_F(TipDialogsTest, ThePickerLeavesOutTheDeletedAndTheExcluded)
{
    // Ids 2 and 4 are Bo and Dan; Eve drops out because she is deleted, and the rest keep the
    // store's order.
    const QList<Staff> offered = AddEmployeeDialog::offered(currentStoreData()->staffs, {2, 4});
    QStringList nicks;
    for (const Staff& s : offered) nicks << s.nickName;
    EXPECT_EQ(nicks, (QStringList{"Anne", "Cy"}));
}

// The result holds positions in the list passed in, not nicknames: "an" is found in Anna, Dan,
// Jane and Ian, so 0, 2, 3 and 4. Text that is blank after trimming filters nothing out.
TEST(AddEmployeeSearch, TheTrimmedTextMatchesNicknamesInAnyCase)
{
    QList<Staff> all;
    for (const char* nick : {"Anna", "Bo", "Dan", "Jane", "Ian"}) {
        Staff s;
        s.nickName = nick;
        all << s;
    }
    EXPECT_EQ(AddEmployeeDialog::filtered(all, "  AN "), (QList<int>{0, 2, 3, 4}));
    EXPECT_EQ(AddEmployeeDialog::filtered(all, "bo"), (QList<int>{1}));
    EXPECT_EQ(AddEmployeeDialog::filtered(all, "   "), (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(AddEmployeeDialog::filtered(all, "zed").isEmpty());
}

TEST_F(TipDialogsTest, TicksComeBackInTheOrderMadeAndSurviveTheSearch)
{
    shown = show(new AddEmployeeDialog(window->context(), {}));
    ASSERT_NE(waitForOverlay("AddEmployeeDialog"), nullptr);
    // Anne 0, Bo 1, Cy 2, Dan 3 (Eve is deleted).
    EXPECT_EQ(find("AddEmployeeRow_4"), nullptr);
    // Anne is ticked, Bo is ticked, then Anne is unticked and ticked again, which moves her behind
    // Bo.
    for (const char* row : {"AddEmployeeRow_0", "AddEmployeeRow_1", "AddEmployeeRow_0", "AddEmployeeRow_0"})
        ASSERT_TRUE(answer("AddEmployeeDialog", row));
    ASSERT_TRUE(type("AddEmployeeSearch", "  DA"));
    // Searching hides a row without renumbering the others: Dan is still row 3. Bo's tick holds
    // while his row is hidden.
    EXPECT_FALSE(find("AddEmployeeRow_1")->isVisible());
    EXPECT_TRUE(find("AddEmployeeRow_3")->isVisible());
    ASSERT_TRUE(answer("AddEmployeeDialog", "AddEmployeeAddButton"));
    ASSERT_TRUE(testutil::waitUntil([&] { return shown->closed; }));
    const auto picked = AddEmployeeDialog::answerIn(shown->result);
    ASSERT_TRUE(picked.has_value());
    QStringList nicks;
    for (const Staff& s : *picked) nicks << s.nickName;
    EXPECT_EQ(nicks, (QStringList{"Bo", "Anne"}));
}

TEST_F(TipDialogsTest, ClosingThePickerReturnsNothing)
{
    shown = show(new AddEmployeeDialog(window->context(), {}));
    // A tick is made first, so that the missing answer shows that closing discards it.
    ASSERT_TRUE(answer("AddEmployeeDialog", "AddEmployeeRow_0"));
    ASSERT_TRUE(answer("AddEmployeeDialog", "AddEmployeeDialogCloseButton"));
    ASSERT_TRUE(testutil::waitUntil([&] { return shown->closed; }));
    EXPECT_FALSE(AddEmployeeDialog::answerIn(shown->result).has_value());
}
