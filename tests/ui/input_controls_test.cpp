/*
 * Drives the point-of-sale input controls with synthetic mouse and key events and checks what they
 * report and how they look. Plain controls are built on the fixture's window and report through
 * callbacks that fill local variables. Dialogs are opened with show(), operated by tapping
 * children found by object name, and leave their outcome in `shown`, where a missing result means
 * the dialog was dismissed and differs from an empty or zero one.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "controls_fixture.h"
#include "ui/general/landscape_pos/widgets/input/input_dialogs.h"
#include "ui/general/landscape_pos/widgets/input/keypad.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/input/number_keys.h"
#include "utils/math_utils.h"

namespace {

using Keys = QList<VirtualNumberKey>;

class InputControlsTest : public ControlsTest {};

TEST_F(InputControlsTest, NumberKeyPadHandsEveryPressAsAFreshKey)
{
    Keys pressed;
    NumberKeyPad pad([&](const VirtualNumberKey& key) { pressed.append(key); }, window.get());
    pad.resize(2048, pad.height());
    pad.show();
    // Lets pending layout and show events run, so the keys have their final places before they are
    // tapped.
    QCoreApplication::processEvents();
    ASSERT_TRUE(tap(&pad, QStringLiteral("PinpadNumber-1")));
    ASSERT_TRUE(tap(&pad, QStringLiteral("PinpadNumber-1")));
    // The cells beside "0" are empty room.
    auto* zero = pad.findChild<QWidget*>(QStringLiteral("PinpadNumber-0"));
    // One key width to the left and to the right of "0". The clicks go to the pad itself, and
    // neither may add a key: five clicks in this test, three keys in `pressed`.
    for (int dx : {-zero->width(), zero->width()}) {
        const QPoint inPad = zero->mapTo(&pad, zero->rect().center() + QPoint(dx, 0));
        QTest::mouseClick(&pad, Qt::LeftButton, {}, inPad);
    }
    ASSERT_TRUE(tap(&pad, QStringLiteral("BackSpaceButton")));
    EXPECT_EQ(pressed,
              (Keys{VirtualNumberKey::digit(QStringLiteral("1")), VirtualNumberKey::digit(QStringLiteral("1")),
                    VirtualNumberKey{std::nullopt, VirtualNumberKeyType::action, VirtualNumberKeyAction::backspace}}));
    EXPECT_EQ(pad.findChildren<PinpadNumber*>().size(), 10);
    // The keys have to show their faces without label or line-edit children.
    EXPECT_EQ(pad.findChildren<QLineEdit*>().size() + pad.findChildren<QLabel*>().size(), 0);
}

TEST_F(InputControlsTest, SingleKeysHandTheirOwnValuesAndDefaults)
{
    QStringList digits;
    Keys actions;
    // A digit key hands over its text, while backspace and enter hand over a whole key, hence the
    // two lists. The empty options here are what the default checks below rely on.
    PinpadNumber seven(
        VirtualNumberKey::digit(QStringLiteral("7")), [&](const QString& t) { digits << t; }, 80, 80, {}, window.get());
    BackSpaceButton back([&](const VirtualNumberKey& k) { actions << k; }, 80, 80, {}, window.get());
    EnterButton enter([&](const VirtualNumberKey& k) { actions << k; }, 80, 80, 30, 0, window.get());
    // The casts give the list one element type; pointers to three different classes would not
    // deduce.
    for (QWidget* w : {static_cast<QWidget*>(&seven), static_cast<QWidget*>(&back), static_cast<QWidget*>(&enter)}) {
        w->show();
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    EXPECT_EQ(seven.objectName(), QStringLiteral("PinpadNumber-7"));
    EXPECT_EQ(digits, QStringList{QStringLiteral("7")});
    EXPECT_EQ(actions, (Keys{VirtualNumberKey::action(VirtualNumberKeyAction::backspace),
                             VirtualNumberKey::action(VirtualNumberKeyAction::enter)}));
    EXPECT_FALSE(actions[0].text.has_value());
    // Without options: radius 8, the theme's primary face, no border.
    EXPECT_EQ(seven.options().radius, 8);
    EXPECT_EQ(seven.background(), currentTheme().primary);
    EXPECT_FALSE(seven.options().borderColor.has_value());
    const QImage face = seven.grab().toImage();
    // Halfway across the 80-pixel key and near its top, so the sample is clear of the rounded
    // corners.
    EXPECT_EQ(face.pixelColor(40, 8), currentTheme().primary);
}

TEST_F(InputControlsTest, KeypadReportsEachKeyOnce)
{
    QStringList typed;
    int backspaces = 0;
    Keypad keypad([&] { ++backspaces; }, [&](const QString& t) { typed << t; }, 1.3, 8, window.get());
    keypad.resize(400, keypad.heightForWidth(400));
    keypad.show();
    // "00" is a key of its own and must arrive as one report, not as two zeros.
    for (const char* name : {"NumberKeyPad_00", "NumberKeyPad_9", "NumberKeyPad_0", "NumberKeyPad_backspace"})
        ASSERT_TRUE(tap(&keypad, QString::fromLatin1(name)));
    EXPECT_EQ(typed, (QStringList{QStringLiteral("00"), QStringLiteral("9"), QStringLiteral("0")}));
    EXPECT_EQ(backspaces, 1);
    // Keys of the given shape: 128 wide, 128 / 1.3 high.
    auto* one = keypad.findChild<QWidget*>(QStringLiteral("NumberKeyPad_1"));
    // Three columns with two gaps of 8 in a width of 400: (400 - 16) / 3 = 128, and 128 / 1.3 =
    // 98.46, taken as 98.
    EXPECT_EQ(one->size(), QSize(128, 98));
}

TEST_F(InputControlsTest, NumberInputBoxReportsNumbersOnly)
{
    struct Case {
        const char* typed;
        QString shown;
        std::optional<double> reported;
        bool reports;
    };
    // A refused character leaves the text alone and reports nothing: "2a" stays "2" and its last
    // report is 2.0. A lone "." is accepted as the start of a number, so the callback does run,
    // but with no number.
    const QList<Case> cases{
        {"1.5", "1.5", 1.5, true},
        {"x", "", std::nullopt, false},
        {"2a", "2", 2.0, true},
        {".", ".", std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The outer optional tells whether the callback ran at all, the inner one whether it was
        // given a number.
        std::optional<std::optional<double>> last;
        auto* field = new QLineEdit;
        NumberInputBox box(
            field, [&](std::optional<double> v) { last = v; }, QStringLiteral("Inch"), 200, 50, 4, window.get());
        box.show();
        field->setFocus();
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        EXPECT_EQ(field->text(), c.shown);
        EXPECT_EQ(last.has_value(), c.reports);
        if (last) EXPECT_EQ(*last, c.reported);
    }
    // Clearing the text reports no number.
    std::optional<std::optional<double>> last;
    // Starts with text so that clear() is a change. The text is set before the box exists, so the
    // only report can come from the clearing.
    auto* field = new QLineEdit(QStringLiteral("3"));
    NumberInputBox box(
        field, [&](std::optional<double> v) { last = v; }, QStringLiteral("Inch"), 200, 50, 4, window.get());
    field->clear();
    ASSERT_TRUE(last.has_value());
    EXPECT_FALSE(last->has_value());
    EXPECT_EQ(readNumberEntry(QStringLiteral("1.2.3")), std::nullopt);
}

TEST_F(InputControlsTest, ToggleRowSelectsTheTappedButton)
{
    QList<int> reported;
    IndividualToggleButtons row(
        {QStringLiteral("Cash"), QStringLiteral("Card"), QStringLiteral("Other")}, [&](int i) { reported << i; },
        Qt::darkBlue, Qt::black, 50, 160, window.get());
    row.show();
    // Three buttons of 160 each.
    EXPECT_EQ(row.width(), 480);
    // The first button is selected from the start without a report; `reported` below holds only
    // the taps.
    EXPECT_EQ(row.selectedIndex(), 0);
    ASSERT_TRUE(tap(&row, QStringLiteral("IndividualToggleButton_1")));
    ASSERT_TRUE(tap(&row, QStringLiteral("IndividualToggleButton_1")));
    EXPECT_EQ(row.selectedIndex(), 1);
    // Tapping the button that is already selected reports it again.
    EXPECT_EQ(reported, (QList<int>{1, 1}));
    QCoreApplication::processEvents();
    const QImage picture = row.grab().toImage();
    // x = 240 is the middle of the second button and x = 80 that of the first; y = 10 stays near
    // the top edge, away from the middle where a caption would sit. The selected button has the
    // given colour, the other is white.
    EXPECT_EQ(picture.pixelColor(160 + 80, 10), QColor(Qt::darkBlue));
    EXPECT_EQ(picture.pixelColor(80, 10), QColor(Qt::white));
}

TEST_F(InputControlsTest, AmountKeypadTypesCentsFromTheRight)
{
    struct Case {
        const char* what;
        QStringList keys;  // "$20" quick amounts, "<" delete, else keypad keys
        QString shown;
        double result;
    };
    // Typed digits push the amount left by one place: 1, 2, 3 gives 0.01, 0.12, 1.23, and "00"
    // pushes by two, so 1, 00 gives 1.00. Nine ones make 1111111.11; a tenth would make
    // 11111111.11, so the amount stops at 9999999.99, and deleting from there drops the last digit
    // to 999999.99. After a quick amount the next key does not build on it: $20 then 5 is 0.05,
    // and $20 then delete is 0.
    const QList<Case> cases{
        {"digits shift in", {"1", "2", "3"}, MathUtils::currencyFormat(1.23), 1.23},
        {"a key after a quick amount starts afresh", {"$20", "5"}, MathUtils::currencyFormat(0.05), 0.05},
        {"delete after a quick amount", {"$20", "<"}, MathUtils::currencyFormat(0), 0},
        {"quick amount alone", {"$50"}, MathUtils::currencyFormat(50), 50},
        {"double zero", {"1", "00"}, MathUtils::currencyFormat(1), 1},
        {"ten digits stop at the cap", QStringList(11, QStringLiteral("1")), MathUtils::currencyFormat(9999999.99),
         9999999.99},
        {"delete from the cap", QStringList(10, QStringLiteral("1")) << QStringLiteral("<"),
         MathUtils::currencyFormat(999999.99), 999999.99},
        {"nothing typed", {}, MathUtils::currencyFormat(0), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* dialog = show(new AmountKeypadDialog(context(), QStringLiteral("Load Card")));
        for (const QString& key : c.keys) {
            // Quick-amount buttons carry the label in their object name, so "$20" is appended
            // whole, dollar sign included.
            const QString name = key.startsWith(QLatin1Char('$'))
                                     ? QStringLiteral("AmountKeypadDialogSuggestion_") + key
                                 : key == QLatin1String("<") ? QStringLiteral("NumberKeyPad_backspace")
                                                             : QStringLiteral("NumberKeyPad_") + key;
            ASSERT_TRUE(tap(dialog, name)) << name.toStdString();
        }
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("AmountKeypadDialogAmount"))->text(), c.shown);
        ASSERT_TRUE(tap(dialog, QStringLiteral("AmountKeypadDialogConfirmButton")));
        ASSERT_TRUE(waitClosed());
        ASSERT_TRUE(shown->result.has_value());
        // Compared with a tolerance because the result is a double.
        EXPECT_NEAR(shown->result->toDouble(), c.result, 1e-9);
    }
    // Closing gives no result at all, unlike confirming with nothing typed, which gives 0.
    auto* dialog = show(new AmountKeypadDialog(context(), QStringLiteral("Load Card")));
    ASSERT_TRUE(tap(dialog, QStringLiteral("AmountKeypadDialogCloseButton")));
    ASSERT_TRUE(waitClosed());
    EXPECT_FALSE(shown->result.has_value());
    // A whole amount is labelled without decimals, any other in the currency format.
    EXPECT_EQ(AmountKeypadDialog::suggestionLabel(20), QStringLiteral("$20"));
    EXPECT_EQ(AmountKeypadDialog::suggestionLabel(2.5), MathUtils::currencyFormat(2.5));
}

// An amount given to the keypad shows as the order holds it: taken to the cent by the one cents
// rule, never cut.
TEST_F(InputControlsTest, AmountKeypadShowsAGivenAmountToTheCent)
{
    // Several of these have no exact binary form: 1.005 and 2.675 are stored slightly below the
    // written value, so rounding the stored number would give 1.00 and 2.67. 2.30 times 100 comes
    // out just under 230, so cutting there would give 2.29.
    const std::pair<double, double> cases[] = {{0.285, 0.29},     {2.675, 2.68},   {1.005, 1.01}, {2.30, 2.30},
                                               {0.1 + 0.2, 0.30}, {19.999, 20.00}, {0, 0}};
    for (const auto& [given, expected] : cases) {
        SCOPED_TRACE(given);
        auto* dialog = show(new AmountKeypadDialog(context(), QStringLiteral("Load Card")));
        dialog->setInput(given);
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("AmountKeypadDialogAmount"))->text(),
                  MathUtils::currencyFormat(expected));
        ASSERT_TRUE(tap(dialog, QStringLiteral("AmountKeypadDialogConfirmButton")));
        ASSERT_TRUE(waitClosed());
        ASSERT_TRUE(shown->result.has_value());
        EXPECT_NEAR(shown->result->toDouble(), expected, 1e-9);
    }
}

TEST_F(InputControlsTest, SelectionDialogNeedsASelection)
{
    struct Case {
        const char* what;
        QStringList taps;
        bool closes;
        RouteResult result;
    };
    // The result is the index of the option tapped last: 0 and then 2 gives 2. The close icon
    // discards a selection already made.
    const QList<Case> cases{
        {"OK without a selection stays open", {"SelectionDialogOkButton"}, false, std::nullopt},
        {"the last tile tapped",
         {"SelectionDialogOption_0", "SelectionDialogOption_2", "SelectionDialogOkButton"},
         true,
         QVariant(2)},
        {"close icon after a selection", {"SelectionDialogOption_1", "SelectionDialogCloseButton"}, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* dialog = show(new SelectionDialog(context(), QStringLiteral("Server"),
                                                {QStringLiteral("Ann"), QStringLiteral("Bo"), QStringLiteral("Cy")}));
        for (const QString& name : c.taps) ASSERT_TRUE(tap(dialog, name)) << name.toStdString();
        QCoreApplication::processEvents();
        // waitClosed() is not used here, because in the first row the dialog has to stay open.
        EXPECT_EQ(shown->closed, c.closes);
        // A dialog that stayed open is finished by hand, so the next row starts without it.
        if (c.closes)
            EXPECT_EQ(shown->result, c.result);
        else
            dialog->finish();
    }
}

TEST_F(InputControlsTest, TextInputDialogClosesWithTheText)
{
    // Typing goes to the focused field, and a field gets focus only in the active window.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    struct Case {
        const char* what;
        QString initial;
        QString typed;
        QString button;  // none: the keyboard's submit key
        RouteResult result;
    };
    // Confirming an empty field gives a result that holds an empty string, while cancel gives no
    // result even after typing. Typing after the initial "T" extends it to "T12", so the initial
    // text must not be replaced by the first key.
    const QList<Case> cases{
        {"empty confirm is the empty text", "", "", "TextInputDialogConfirmButton", QVariant(QString())},
        {"typed after the initial text", "T", "12", "TextInputDialogConfirmButton", QVariant(QStringLiteral("T12"))},
        {"submit key", "", "A7", "", QVariant(QStringLiteral("A7"))},
        {"cancel", "", "A7", "TextInputDialogCancelButton", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* dialog = show(new TextInputDialog(
            context(), {QStringLiteral("Table"), QStringLiteral("Name it"), c.initial, QStringLiteral("Name")}));
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("TextInputField"));
        // The test does not set the focus: the dialog has to give it to the field by itself.
        ASSERT_TRUE(testutil::waitUntil([&] { return field->hasFocus(); }, 2000));
        QTest::keyClicks(field, c.typed);
        if (c.button.isEmpty())
            QTest::keyClick(field, Qt::Key_Return);
        else
            ASSERT_TRUE(tap(dialog, c.button));
        ASSERT_TRUE(waitClosed());
        EXPECT_EQ(shown->result, c.result);
    }
}

TEST_F(InputControlsTest, TextInputDialogRisesWhileTheFieldHasFocus)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* dialog = show(new TextInputDialog(context(), {QStringLiteral("Note"), QString(), QString(), QString()}));
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("TextInputField"));
    // Waited for, not read at once, since the dialog need not be at its full lift of 200 when the
    // focus arrives; the same goes for the way back to 0.
    ASSERT_TRUE(testutil::waitUntil([&] { return dialog->lift() == 200; }, 2000));
    EXPECT_TRUE(field->hasFocus());
    field->clearFocus();
    ASSERT_TRUE(testutil::waitUntil([&] { return dialog->lift() == 0; }, 2000));
    dialog->finish();
}

TEST_F(InputControlsTest, InputTextFieldLosesFocusOnATapElsewhere)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QStringList changes;
    // Made a child of the current page, so the later click on that page falls outside the field
    // but inside its parent.
    auto* field =
        new InputTextField({.onChanged = [&](const QString& t) { changes << t; }, .hint = QStringLiteral("Name")},
                           window->router().currentPage());
    field->setGeometry(10, 10, 300, 50);
    field->show();
    field->setFocus();
    ASSERT_TRUE(testutil::waitUntil([&] { return field->hasFocus(); }, 2000));
    QTest::keyClicks(field, QStringLiteral("Al"));
    // One report for each key, each with the whole text so far.
    EXPECT_EQ(changes, (QStringList{QStringLiteral("A"), QStringLiteral("Al")}));
    // A tap inside keeps the focus; one on the page takes it away.
    QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
    EXPECT_TRUE(field->hasFocus());
    // The field covers x from 10 to 310 and y from 10 to 60, so (600, 600) is well outside it.
    QTest::mouseClick(window->router().currentPage(), Qt::LeftButton, {}, QPoint(600, 600));
    EXPECT_FALSE(field->hasFocus());
}

}  // namespace
