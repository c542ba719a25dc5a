/*
 * Tests the handheld keypads from two sides: static helpers for key sizes, gaps and key lists are
 * called directly, while pads, dialogs and a sheet are driven through a live window. The fixture
 * cases open that window first, because pads take it as parent and overlays take its context.
 * Buttons are found by object name, so a renamed button breaks these tests. Overlay results are
 * read from the holder that show() returns, once its closed flag is set.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "handheld_fixture.h"
#include "services/theme/theme_utils.h"
#include "ui/general/portrait_pos/widgets/number_pads.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/passcode_widget.h"
#include "ui/shell/overlay_of.h"

using namespace handheldtest;

namespace {

TEST(HandposSecondaryNumberPadSizes, KeyDiameterAndRowGap)
{
    struct Case {
        std::optional<double> width, height;
        double size;
    } cases[] = {
        {std::nullopt, std::nullopt, 80},
        {std::nullopt, 436, 100},
        {324, std::nullopt, 100},
        {648, 436, 100},  // the height decides
        {324, 872, 100},  // the width decides
    };
    // A side that is not given sets no limit. 324 wide or 436 high each give 100 alone; with both
    // given the tighter side wins, so the doubled width in 648 by 436 does not enlarge the key.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ConfirmNumberPad::resolveButtonSize(c.width, c.height), c.size);
    // The numbers fit three keys side by side: 400 less 3 x 100 leaves 100 for two gaps of 50. At
    // 250 the same sum is negative and the result is held at 0.
    EXPECT_DOUBLE_EQ(ConfirmNumberPad::rowGap(400, 100), 50);
    EXPECT_DOUBLE_EQ(ConfirmNumberPad::rowGap(250, 100), 0);  // touching, never overlapping
}

TEST(HandposNumberPadKeys, TwelveKeysInRowsOfThree)
{
    const QList<VirtualNumberKey> keys = NumberPad::genNumberPads();
    ASSERT_EQ(keys.size(), 12);
    QStringList texts;
    // Stops before the last key, which is an action and carries no text.
    for (int i = 0; i < 11; ++i) texts << keys[i].text.value_or(QString());
    EXPECT_EQ(texts, QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "00", "0"}));
    EXPECT_EQ(keys[11], VirtualNumberKey::action(VirtualNumberKeyAction::backspace));
    EXPECT_FALSE(keys[11].text);
    // Both sides agree with gaps of 4: 308 less two gaps is 300 for three columns, and 180 less
    // three gaps is 168 for four rows.
    const QSizeF key = NumberPad::keySize(308, 180);
    EXPECT_DOUBLE_EQ(key.height(), 42);
    EXPECT_DOUBLE_EQ(key.width(), 100);
}

TEST(StyleTokens, AColourAtAnOpacity)
{
    const AppTheme theme = ThemeUtils::getPosTheme();
    // Half of 255 is 127.5, which comes out as 128.
    EXPECT_EQ(expandStyleTokens(QStringLiteral("color: $black@50;"), theme), "color: rgba(0,0,0,128);");
    EXPECT_EQ(expandStyleTokens(QStringLiteral("color: $white;"), theme), "color: #ffffff;");
    // An unknown colour name leaves the whole token as it was, opacity included.
    EXPECT_EQ(expandStyleTokens(QStringLiteral("color: $nothing@50;"), theme), "color: $nothing@50;");
}

class HandheldControls : public HandheldTest {};

TEST_F(HandheldControls, KeypadsReportTheirKeysAndADimmedConfirmStillPresses)
{
    openHandheld();
    QStringList pressed;
    NumberPad::Options amount;
    amount.width = 308;
    amount.height = 180;
    // Backspace has no text, so a marker stands for it and the order of presses can be compared as
    // one list.
    amount.onKey = [&](const VirtualNumberKey& k) { pressed << (k.text ? *k.text : QStringLiteral("<backspace>")); };
    auto* pad = new NumberPad(amount, window.get());
    pad->show();
    for (const char* name : {"PinpadNumber-00", "PinpadNumber-7", "BackSpaceButton"}) {
        auto* key = pad->findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(key, nullptr) << name;
        QTest::mouseClick(key, Qt::LeftButton, {}, key->rect().center());
    }
    EXPECT_EQ(pressed, QStringList({"00", "7", "<backspace>"}));

    int confirmed = 0;
    ConfirmNumberPad::Options round;
    round.height = 436;
    round.onConfirm = [&] { ++confirmed; };
    round.dimmed = true;
    auto* second = new ConfirmNumberPad(round, window.get());
    second->resize(400, 436);
    second->show();
    auto* confirm = second->findChild<QAbstractButton*>(QStringLiteral("HandposSecondaryNumberPadConfirm"));
    QTest::mouseClick(confirm, Qt::LeftButton, {}, confirm->rect().center());
    EXPECT_EQ(confirmed, 1);
    EXPECT_DOUBLE_EQ(second->keySize(), 100);
}

TEST_F(HandheldControls, PasscodePanelCollectsDigitsOnly)
{
    openHandheld();
    struct Case {
        QStringList keys;
        QString typed;
    } cases[] = {
        {{}, ""},
        {{"backspace"}, ""},
        {{"1", "2", "backspace"}, "1"},
        {{"9", "0", "0", "1"}, "9001"},
    };
    for (const auto& c : cases) {
        auto* dialog = new PasscodeDialog(window->context(), PasscodeDialog::Form::Panel);
        auto shown = show(dialog);
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("PasscodeWidgetField"));
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->isReadOnly());
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
        for (const QString& key : c.keys)
            ASSERT_TRUE(click(key == "backspace" ? QStringLiteral("PasscodeWidgetBackspace")
                                                 : QStringLiteral("PinpadNumber-") + key));
        EXPECT_EQ(field->text(), c.typed);
        ASSERT_TRUE(click(QStringLiteral("PasscodeWidgetEnter")));
        ASSERT_TRUE(testutil::waitUntil([&] { return shown->closed; }));
        // Enter on an empty field still yields a result, an empty string, which differs from the
        // missing result after the close button.
        ASSERT_TRUE(shown->result);
        EXPECT_EQ(shown->result->toString(), c.typed);
    }
    // Closed any other way: nothing.
    auto* dialog = new PasscodeDialog(window->context(), PasscodeDialog::Form::Panel);
    auto shown = show(dialog);
    ASSERT_TRUE(click(QStringLiteral("PasscodeDialogClose")));
    ASSERT_TRUE(testutil::waitUntil([&] { return shown->closed; }));
    EXPECT_FALSE(shown->result);
}

// An overlay that stays with its page hides while a page is pushed over it.
TEST_F(HandheldControls, ASheetHidesUnderAPageOpenedFromIt)
{
    openHandheld();
    ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
    class Sheet : public OverlayOf<bool> {
    public:
        using OverlayOf::OverlayOf;
    };
    auto* sheet = new Sheet(window->context());
    sheet->setStaysWithPage(true);
    sheet->resize(100, 100);
    auto shown = show(sheet);
    ASSERT_TRUE(testutil::waitUntil([&] { return sheet->isVisible(); }));
    ASSERT_TRUE(window->router().push(GuestNumInputRoute(QStringLiteral("A1"))));
    // Checked without waiting: the sheet has to be hidden by the time push() returns, and back by
    // the time pop() does.
    EXPECT_FALSE(sheet->isVisible());
    ASSERT_TRUE(window->router().pop());
    EXPECT_TRUE(sheet->isVisible());
    sheet->finish();
    ASSERT_TRUE(testutil::waitUntil([&] { return shown->closed; }));
}

}  // namespace
