// The counter POS number popup: its keys by type, what it closes with, the minimum, the cancel
// icon and the hardware keyboard.
#include <stdexcept>

#include <QLineEdit>
#include <QWindow>

#include "entry_dialogs_fixture.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/number_input_popup.h"

using namespace entrytest;

namespace {

using Kind = NumberInputPopup::Kind;

// Every test opens its popups through open() and reads them back through shown, which holds the
// record of the popup opened last. Opening another popup replaces that record, so a test that
// opens several has to check how one closed before it opens the next.
class NumberInputPopupTest : public EntryDialogTest {
protected:
    // Shows the popup, then looks it up again by its object name, so a test goes on only with a
    // popup that really came up as an overlay. The result is null when none appears under that
    // name or it is of another class, which is why callers assert on it first.
    NumberInputPopup* open(Kind kind, NumberInputOptions options = {}, const QString& title = QStringLiteral("Amount"))
    {
        auto* popup = new NumberInputPopup(window->context(), title, kind, std::move(options));
        shown = show(popup);
        return qobject_cast<NumberInputPopup*>(waitForOverlay(QStringLiteral("NumberInputDialog")));
    }
    // Stops at the first key that cannot be tapped and returns false; the keys before it stay
    // typed, so the display is then partly filled.
    bool tapKeys(NumberInputPopup* popup, const QStringList& keys)
    {
        for (const QString& k : keys)
            if (!tapIn(popup, NumberInputPopup::keyName(k))) return false;
        return true;
    }
    QString display(NumberInputPopup* popup) const { return labelIn(popup, QStringLiteral("NumberInputDisplay")); }
    std::optional<NumberInputEntry> answered() { return answerOf<NumberInputPopup>(shown); }
    // A key as the hardware keyboard sends it: to the window first.
    void hardKey(Qt::Key key, const QString& text = {}, bool repeat = false)
    {
        // Sent to the native window rather than to a widget, so Qt itself routes the key to
        // whatever has the focus. sendEvent delivers at once, which lets the events live on the
        // stack and lets a test read the display on the next line.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, repeat);
        QCoreApplication::sendEvent(window->windowHandle(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text, repeat);
        QCoreApplication::sendEvent(window->windowHandle(), &release);
    }
    void hardText(const QString& text)
    {
        // For digits and Latin letters the Qt::Key value is the code of the upper-case character,
        // so 'a' becomes Key_A while the text sent along stays "a". Other characters may not map
        // this way.
        for (const QChar c : text) hardKey(Qt::Key(c.toUpper().unicode()), QString(c));
    }

    std::shared_ptr<Shown> shown;
};

// Keys on the keypad, type by type: the display after them and the value "Confirm" closes with.
TEST_F(NumberInputPopupTest, KeysByTypeAndTheValueConfirmed)
{
    // One run of the popup: what it opens with, the display after each key and the entry it closes
    // with. Both number and text are compared in every case, so the one a kind does not fill is
    // listed at its default, 0.0 or "".
    struct Case {
        const char* name;
        Kind kind;
        NumberInputValue init;
        QString start;
        QList<std::pair<QString, QString>> keys;  // key, display after it
        double number;
        QString text;
    };
    const QString back = QStringLiteral("backspace");
    // Money and Double push digits in from the right: 1, 2, 5 make $1.25, and "00" then moves two
    // places at once to $125.00. A start value takes part in the shift, so 1234.5 followed by 0
    // becomes $12,345.00. Int keeps its digits as typed and drops leading zeros only in the
    // confirmed number, "005" giving 5.
    const QList<Case> cases{
        {"money shifts cents in",
         Kind::Money,
         {},
         "$0.00",
         {{"1", "$0.01"}, {"2", "$0.12"}, {"5", "$1.25"}, {"00", "$125.00"}},
         125.0,
         ""},
        {"money back to zero and no further",
         Kind::Money,
         {},
         "$0.00",
         {{"1", "$0.01"},
          {"0", "$0.10"},
          {"0", "$1.00"},
          {back, "$0.10"},
          {back, "$0.01"},
          {back, "$0.00"},
          {back, "$0.00"}},
         0.0,
         ""},
        {"money from its start, US form", Kind::Money, 1234.5, "$1,234.50", {{"0", "$12,345.00"}}, 12345.0, ""},
        {"double from 0", Kind::Double, 0.0, "0.00", {{"7", "0.07"}, {"5", "0.75"}}, 0.75, ""},
        {"int empty confirms 0", Kind::Int, {}, "", {}, 0.0, ""},
        {"int keeps leading zeros on the display", Kind::Int, {}, "", {{"00", "00"}, {"5", "005"}}, 5.0, ""},
        {"int backspace", Kind::Int, 42, "42", {{back, "4"}, {back, ""}, {back, ""}}, 0.0, ""},
        {"phone fitted, ten digits at most",
         Kind::Phone,
         {},
         "",
         {{"1", "1"},
          {"2", "12"},
          {"3", "123"},
          {"4", "123-4"},
          {"5", "123-45"},
          {"6", "123-456"},
          {"7", "123-456-7"},
          {"8", "123-456-78"},
          {"9", "123-456-789"},
          {"0", "123-456-7890"},
          {"1", "123-456-7890"}},
         0.0,
         "123-456-7890"},
        {"phone backspace takes the hyphen too",
         Kind::Phone,
         QStringLiteral("1234"),
         "1234",
         {{back, "123"}},
         0.0,
         "123"},
        {"text keeps what is typed", Kind::Text, {}, "", {{"0", "0"}, {"4", "04"}, {"2", "042"}}, 0.0, "042"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh popup for each case, so no digits carry over. A failing ASSERT leaves the whole
        // test, not just this case, and the trace tells which case it was.
        NumberInputPopup* popup = open(c.kind, {.initValue = c.init});
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(display(popup), c.start);
        for (const auto& [key, after] : c.keys) {
            ASSERT_TRUE(tapKeys(popup, {key})) << key.toStdString();
            EXPECT_EQ(display(popup), after) << "after " << key.toStdString();
        }
        ASSERT_TRUE(tapIn(popup, QStringLiteral("NumberInputConfirmButton")));
        const auto entry = answered();
        ASSERT_TRUE(entry);
        // Compared with a tolerance of a few units in the last place, because amounts such as 0.75
        // or 4.99 come out of decimal text.
        EXPECT_DOUBLE_EQ(entry->number, c.number);
        EXPECT_EQ(entry->text, c.text);
        EXPECT_FALSE(entry->belowMinimum);
    }
}

TEST_F(NumberInputPopupTest, TheLayoutHasNoPointClearOrEnterKey)
{
    // The start of 0 is required here: a Double popup without a number to start from throws.
    NumberInputPopup* popup = open(Kind::Double, {.initValue = 0});
    ASSERT_NE(popup, nullptr);
    QStringList keys;
    // findChildren follows the order in which the keys were added to their parents, so this list
    // pins the set of keys and their creation order, not their places on the screen.
    for (auto* b : popup->findChildren<NumberInputButton*>()) keys << b->key();
    EXPECT_EQ(keys, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "00", "0", "backspace"}));
    // 500 design units wide at 2048: the keypad 160 narrower, the keys a third of it less 20.
    EXPECT_EQ(popup->width(), 500);
    EXPECT_EQ(popup->findChild<NumberInputPopupKeyboard*>()->width(), 340);
    // Integer division: 340 / 3 is 113, less 20 leaves keys 93 wide.
    EXPECT_EQ(popup->findChild<NumberInputButton*>(NumberInputPopup::keyName("5"))->width(), 340 / 3 - 20);
    EXPECT_EQ(labelIn(popup, QStringLiteral("NumberInputDialogTitle")), "Amount");
}

TEST_F(NumberInputPopupTest, ADoubleNeedsANumberToStartFrom)
{
    // Neither an absent value nor a text is accepted, not even a text that reads as a number. The
    // integer 2 below is, and is shown with two decimals.
    EXPECT_THROW(NumberInputPopup::getInitValue(Kind::Double, {}), std::invalid_argument);
    EXPECT_THROW(NumberInputPopup::getInitValue(Kind::Double, QStringLiteral("1")), std::invalid_argument);
    EXPECT_EQ(NumberInputPopup::getInitValue(Kind::Double, 2), "2.00");
    EXPECT_EQ(NumberInputPopup::kindOf("phone"), Kind::Phone);
    // A type name that is not known falls back to Text instead of failing.
    EXPECT_EQ(NumberInputPopup::kindOf("anything"), Kind::Text);
}

TEST_F(NumberInputPopupTest, UnreadableTextConfirmsZero)
{
    // Twenty nines exceed the largest 64-bit integer, which has at most twenty digits and starts
    // with 1. The result is 0, not a clipped or wrapped number.
    EXPECT_EQ(NumberInputPopup::getResult(Kind::Int, "99999999999999999999").number, 0.0) << "past 64 bits";
    EXPECT_EQ(NumberInputPopup::getResult(Kind::Int, "").number, 0.0);
    EXPECT_EQ(NumberInputPopup::getResult(Kind::Money, "$").number, 0.0);
    EXPECT_EQ(NumberInputPopup::getResult(Kind::Double, "x").number, 0.0);
}

// Under the minimum "Confirm" asks for a supervisor instead; Enter on the keyboard does the same.
TEST_F(NumberInputPopupTest, TheMinimumHoldsForConfirmAndForEnter)
{
    struct Case {
        const char* name;
        QStringList keys;
        bool byEnter;
        std::optional<double> below;  // the value of the failure, none: a plain value
        double number;
    };
    // With a minimum of 5.00, the keys 4, 9, 9 make $4.99 and fall below it, while 5 and "00" make
    // exactly $5.00 and pass: the limit itself is allowed.
    const QList<Case> cases{
        {"below by Confirm", {"4", "9", "9"}, false, 4.99, 0},
        {"equal passes", {"5", "00"}, false, std::nullopt, 5.0},
        {"below by Enter", {"4", "9", "9"}, true, 4.99, 0},
        {"above by Enter", {"6", "00"}, true, std::nullopt, 6.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The keyboard flag is set for all cases because Enter is heard only with it; the Confirm
        // button works either way.
        NumberInputPopup* popup = open(Kind::Money, {.keyboard = true, .minValue = 5.0});
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(tapKeys(popup, c.keys));
        if (c.byEnter)
            hardKey(Qt::Key_Return, QStringLiteral("\r"));
        else
            ASSERT_TRUE(tapIn(popup, QStringLiteral("NumberInputConfirmButton")));
        const auto entry = answered();
        ASSERT_TRUE(entry);
        if (c.below) {
            ASSERT_TRUE(entry->belowMinimum);
            // The failure carries the amount that was typed, so the 4.99 is not lost when the
            // popup closes. In these cases number is not looked at.
            EXPECT_DOUBLE_EQ(entry->belowMinimum->value.get<double>(), *c.below);
            EXPECT_EQ(entry->belowMinimum->message, Translator::tr("supervisorContext"));
        } else {
            EXPECT_FALSE(entry->belowMinimum);
            EXPECT_DOUBLE_EQ(entry->number, c.number);
        }
    }
}

TEST_F(NumberInputPopupTest, TheCancelIconGivesBackTheStartNotTheTyped)
{
    NumberInputPopup* popup = open(Kind::Money, {.initValue = 5});
    ASSERT_NE(popup, nullptr);
    // The start of $5.00 followed by 1 and 2 reads $500.12, so an answer of 5 can only come from
    // the start value.
    ASSERT_TRUE(tapKeys(popup, {"1", "2"}));
    ASSERT_TRUE(tapIn(popup, QStringLiteral("NumberInputDialogCloseButton")));
    auto entry = answered();
    ASSERT_TRUE(entry);
    EXPECT_DOUBLE_EQ(entry->number, 5.0);

    popup = open(Kind::Phone, {.initValue = QStringLiteral("555-0100")});
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(tapKeys(popup, {"9"}));
    ASSERT_TRUE(tapIn(popup, QStringLiteral("NumberInputDialogCloseButton")));
    entry = answered();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->text, "555-0100");

    // Nothing passed: nothing back.
    popup = open(Kind::Int);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(tapKeys(popup, {"3"}));
    ASSERT_TRUE(tapIn(popup, QStringLiteral("NumberInputDialogCloseButton")));
    // No entry at all, which differs from confirming an empty Int popup: that one closes with the
    // number 0.
    EXPECT_TRUE(closedWithNothing(shown));
}

// With the flag on the hardware keyboard types too, once per key, and the key goes on to others.
TEST_F(NumberInputPopupTest, TheHardwareKeyboardTypesOnlyWhenAsked)
{
    int seenByWindow = 0;
    struct Counter : QObject {
        int* seen;
        explicit Counter(int* s) : seen(s) {}
        // Returning false lets each event travel on; true would swallow the key and change what is
        // being measured.
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress) ++*seen;
            return false;
        }
    } counter(&seenByWindow);
    window->installEventFilter(&counter);

    NumberInputPopup* popup = open(Kind::Text, {.keyboard = true});
    ASSERT_NE(popup, nullptr);
    hardText(QStringLiteral("1A2"));
    EXPECT_EQ(display(popup), "12") << "a card reader's other characters are dropped, each key taken once";
    // Three presses for three characters: the "A" the popup drops and the digits it takes all
    // reach the window, once each.
    EXPECT_EQ(seenByWindow, 3) << "the keys went on to the window";
    hardKey(Qt::Key_3, QStringLiteral("3"), true);
    EXPECT_EQ(display(popup), "12") << "a key repeat is not typed";
    hardKey(Qt::Key_Return, QStringLiteral("\r"));
    auto entry = answered();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->text, "12");

    popup = open(Kind::Money, {.keyboard = true});
    ASSERT_NE(popup, nullptr);
    hardText(QStringLiteral("1A2"));
    EXPECT_EQ(display(popup), "$0.12");
    // Only the keypad's own backspace deletes. The hardware key changes nothing, even though it
    // carries a control character as its text.
    hardKey(Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(display(popup), "$0.12") << "keys without a character other than Enter are ignored";
    // Keys typed into the widget that has the focus count once as well.
    QTest::keyClicks(popup, QStringLiteral("3"));
    // $0.12 takes the 3 and becomes $1.23. Were the key counted twice, the display would read
    // $12.33.
    EXPECT_EQ(display(popup), "$1.23");
    // finish() without a value closes the popup with no answer, which settles shown before the
    // next open() replaces it.
    popup->finish();
    ASSERT_TRUE(closedWithNothing(shown));

    popup = open(Kind::Phone, {.keyboard = true});
    ASSERT_NE(popup, nullptr);
    hardText(QStringLiteral("5551234"));
    EXPECT_EQ(display(popup), "555-123-4");
    popup->finish();
    ASSERT_TRUE(closedWithNothing(shown));

    popup = open(Kind::Text);
    ASSERT_NE(popup, nullptr);
    hardText(QStringLiteral("12"));
    hardKey(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(display(popup), "") << "flag off: the keyboard does nothing";
    // Enter must not close the popup either; an empty display alone would not show that.
    EXPECT_FALSE(shown->closed);
    popup->finish();
    ASSERT_TRUE(closedWithNothing(shown));

    // Once closed the popup hears no more keys.
    window->removeEventFilter(&counter);
}

TEST_F(NumberInputPopupTest, AFooterButtonSitsUnderConfirm)
{
    // Created without a parent and handed over through the options. The popup becomes its parent,
    // as checked below, and so deletes it along with itself.
    auto* footer = new SimpleButton(QStringLiteral("Scan instead"), [] {});
    footer->setObjectName(QStringLiteral("GiftCardScanButton"));
    NumberInputPopup* popup = open(Kind::Text, {.footerButton = footer}, QStringLiteral("Gift Card Number"));
    ASSERT_NE(popup, nullptr);
    auto* confirm = buttonIn(popup, QStringLiteral("NumberInputConfirmButton"));
    ASSERT_EQ(footer->parentWidget(), popup);
    EXPECT_GT(footer->y(), confirm->y());
    ASSERT_TRUE(tapKeys(popup, {"6", "0", "1"}));
    screenshot(QStringLiteral("number_input_text_footer"));
}

TEST_F(NumberInputPopupTest, Screenshots)
{
    struct Shot {
        const char* file;
        Kind kind;
        NumberInputValue init;
        QStringList keys;
        QString title;
    };
    // Enough keys to show each format in the picture: $125.00, 1.25, 12 and 555-010-0.
    const QList<Shot> shots{
        {"number_input_money", Kind::Money, {}, {"1", "2", "5", "00"}, "Enter New Price"},
        {"number_input_double", Kind::Double, 0.0, {"1", "2", "5"}, "Enter Weight (lb)"},
        {"number_input_int", Kind::Int, {}, {"1", "2"}, "Enter Quantity"},
        {"number_input_phone", Kind::Phone, {}, {"5", "5", "5", "0", "1", "0", "0"}, "Enter Phone"},
    };
    for (const Shot& s : shots) {
        NumberInputPopup* popup = open(s.kind, {.initValue = s.init}, s.title);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(tapKeys(popup, s.keys));
        screenshot(QString::fromLatin1(s.file));
        popup->finish();
        ASSERT_TRUE(closedWithNothing(shown));
    }
}

}  // namespace
