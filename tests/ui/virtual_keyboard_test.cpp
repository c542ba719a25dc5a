/*
 * Drives the on-screen keyboard with real mouse clicks on its key buttons and checks what arrives
 * in the line edit it types into. Most tests share a fixture that installs a manual clock, so
 * long-press and repeat times pass when a test advances them. Keys reach the field through a
 * VirtualKeyboardTarget, which can be pointed at another field while the keyboard stays. One test
 * reads the layouts as plain data, and the last puts the keyboard on a page in a role window,
 * types through it and saves a picture.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QVBoxLayout>

#include "support/manual_event_clock.h"
#include "ui/kit/page.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/input/virtual_keyboard.h"
#include "ui_fixture.h"

namespace {

// A field and the keyboard under it, shown, driven by real clicks on the keys.
class VirtualKeyboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock goes in before the keyboard is built, so the holds run on manual time whenever
        // the keyboard picks its clock up.
        setUiClock(clock);
        auto* column = new QVBoxLayout(&host);
        field = new QLineEdit(&host);
        column->addWidget(field);
        keyboard = new VirtualKeyboard(&target, {VirtualKeyboardType::Alphanumeric, 300, Qt::black, 30}, field, &host);
        column->addWidget(keyboard);
        // The keyboard was given the address of a target that had no field yet. The field must be
        // set before the first tap.
        target.setField(field);
        host.resize(1200, 400);
        host.show();
    }
    // Takes the manual clock out again so that the next test does not inherit it. The members, and
    // with them the keyboard, are still alive at this point.
    void TearDown() override { setUiClock(nullptr); }

    // Finds a key by object name and gives null when the current layout lacks it, which one test
    // relies on. The alphanumeric layout has two Shift keys; this returns just one of them.
    QAbstractButton* key(const QString& name) const
    {
        return keyboard->findChild<QAbstractButton*>(QStringLiteral("VirtualKeyboardKey-") + name);
    }
    // A failed ASSERT leaves this helper only: the calling test is marked failed but runs on.
    void tap(const QString& name)
    {
        auto* button = key(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    std::shared_ptr<ManualEventClock> clock = std::make_shared<ManualEventClock>();
    QWidget host;
    VirtualKeyboardTarget target;
    // `host` owns the field and the keyboard as child widgets; these pointers are just for access.
    QLineEdit* field = nullptr;
    VirtualKeyboard* keyboard = nullptr;
};

// Edits ignore the cursor: with "abc" and the cursor at 1, the key x gives "abcx" and leaves the
// cursor at 4, the new end.
TEST_F(VirtualKeyboardTest, KeysEditTheEndOfTheTarget)
{
    struct Case {
        const char* what;
        QString start;
        int cursor;  // where the cursor is put before the keys
        QStringList keys;
        QString text;
        int cursorAfter;
    };
    const QList<Case> cases{
        {"backspace on an empty field", "", 0, {"Backspace"}, "", 0},
        {"backspace removes the last character", "abc", 3, {"Backspace", "Backspace"}, "a", 1},
        {"shift types capitals, also for a several-letter key", "", 0, {"Shift", "a", ".com"}, "A.COM", 5},
        {"shift again is lower case; typed text stays", "", 0, {"Shift", "a", "Shift", "a"}, "Aa", 2},
        {"typing a letter does not clear shift", "", 0, {"Shift", "a", "b"}, "AB", 2},
        {"return adds no line break", "ab", 2, {"Return"}, "ab", 2},
        {"space appends one space, also after a space", "a ", 2, {"Space"}, "a  ", 3},
        {"a key in the middle still appends at the end", "abc", 1, {"x"}, "abcx", 4},
        {"backspace in the middle removes the last character", "abc", 1, {"Backspace"}, "ab", 2},
        {"signs are the same with shift on", "", 0, {"Shift", "1", ";", "'", ".", "-", "@", "_"}, "1;'.-@_", 7},
        {"signs are the same with shift off", "", 0, {"1", ";", "'", ".", "-", "@", "_"}, "1;'.-@_", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Shift is a toggle that outlives a case, as one keyboard serves the whole table. Without
        // this, the case after "A.COM" would start in capitals and its first Shift would switch
        // them off.
        if (keyboard->isUpperCase()) tap(QStringLiteral("Shift"));
        field->setText(c.start);
        // Comes after setText, which moves the cursor to the end.
        field->setCursorPosition(c.cursor);
        for (const auto& k : c.keys) tap(k);
        EXPECT_EQ(field->text(), c.text);
        EXPECT_EQ(field->cursorPosition(), c.cursorAfter);
        EXPECT_FALSE(field->hasSelectedText());
    }
}

TEST_F(VirtualKeyboardTest, ShiftRelabelsTheKeys)
{
    // Keys are looked up by a name that shift does not change: "a" still finds the key once its
    // label reads "A".
    EXPECT_EQ(key(QStringLiteral("a"))->text(), QStringLiteral("a"));
    EXPECT_EQ(key(QStringLiteral(".com"))->text(), QStringLiteral(".com"));
    tap(QStringLiteral("Shift"));
    EXPECT_TRUE(keyboard->isUpperCase());
    EXPECT_EQ(key(QStringLiteral("a"))->text(), QStringLiteral("A"));
    EXPECT_EQ(key(QStringLiteral(".com"))->text(), QStringLiteral(".COM"));
    EXPECT_EQ(key(QStringLiteral("1"))->text(), QStringLiteral("1"));
    tap(QStringLiteral("Shift"));
    EXPECT_EQ(key(QStringLiteral("a"))->text(), QStringLiteral("a"));
}

TEST_F(VirtualKeyboardTest, HoldingBackspaceRepeatsEvery250MsUntilReleased)
{
    field->setText(QStringLiteral("abcdefgh"));
    auto* backspace = key(QStringLiteral("Backspace"));
    QTest::mousePress(backspace, Qt::LeftButton, {}, backspace->rect().center());
    // Ends the long-press wait exactly. From here the hold counts as a repeat, but the first
    // removal is still one interval away.
    clock->advance(VirtualKeyboard::kLongPressMs);
    EXPECT_TRUE(keyboard->isBackspaceHeld());
    EXPECT_EQ(field->text(), QStringLiteral("abcdefgh")) << "recognising the long press removes nothing";
    clock->advance(249);
    EXPECT_EQ(field->text(), QStringLiteral("abcdefgh"));
    // 249 + 1 completes the 250 ms interval, so the first character goes now and not a millisecond
    // earlier.
    clock->advance(1);
    EXPECT_EQ(field->text(), QStringLiteral("abcdefg"));
    // Two more intervals remove two characters: "abcdefg" becomes "abcde".
    clock->advance(2 * VirtualKeyboard::kRepeatMs);
    EXPECT_EQ(field->text(), QStringLiteral("abcde"));
    EXPECT_EQ(clock->intervals(QStringLiteral("keyboardBackspaceRepeat")), QList<int>{VirtualKeyboard::kRepeatMs});

    QTest::mouseRelease(backspace, Qt::LeftButton, {}, backspace->rect().center());
    EXPECT_FALSE(keyboard->isBackspaceHeld());
    EXPECT_EQ(field->text(), QStringLiteral("abcde")) << "the release of a long press is no tap";
    // The release leaves the repeat timer running. Its next tick finds the key no longer held and
    // ends the timer without removing anything.
    clock->advance(VirtualKeyboard::kRepeatMs);
    EXPECT_EQ(clock->activeCount(QStringLiteral("keyboardBackspaceRepeat")), 0) << "stopped at its next tick";
    clock->advance(10 * VirtualKeyboard::kRepeatMs);
    EXPECT_EQ(field->text(), QStringLiteral("abcde"));

    // A short tap is one backspace, and starts no repeat.
    tap(QStringLiteral("Backspace"));
    // Enough time for ten repeats, yet just the one character of the tap is gone: "abcde" to
    // "abcd".
    clock->advance(10 * VirtualKeyboard::kRepeatMs);
    EXPECT_EQ(field->text(), QStringLiteral("abcd"));
}

// Deletes the keyboard while Backspace is held. The repeat must end with it, or a later tick would
// still edit the field.
TEST_F(VirtualKeyboardTest, AHoldEndsWithTheKeyboard)
{
    field->setText(QStringLiteral("abc"));
    auto* backspace = key(QStringLiteral("Backspace"));
    QTest::mousePress(backspace, Qt::LeftButton, {}, backspace->rect().center());
    clock->advance(VirtualKeyboard::kLongPressMs);
    // Deleting a child widget also takes it off its parent, so `host` does not delete it again.
    // The `backspace` pointer is invalid from here on.
    delete keyboard;
    keyboard = nullptr;
    clock->advance(10 * VirtualKeyboard::kRepeatMs);
    EXPECT_EQ(field->text(), QStringLiteral("abc"));
}

TEST_F(VirtualKeyboardTest, NewArgumentsKeepTheTargetAndShift)
{
    tap(QStringLiteral("Shift"));
    // Swaps the layout in place: the letter keys go and the height becomes 200, while the shift
    // state and the target stay.
    keyboard->setOptions({VirtualKeyboardType::Numeric, 200, Qt::red, 20});
    EXPECT_TRUE(keyboard->isUpperCase());
    EXPECT_EQ(keyboard->height(), 200);
    EXPECT_EQ(key(QStringLiteral("q")), nullptr);
    tap(QStringLiteral("7"));
    tap(QStringLiteral("."));
    EXPECT_EQ(field->text(), QStringLiteral("7."));

    // The owner swaps the field: keys go to the new one.
    QLineEdit other(&host);
    // The keyboard reads the field through the target, so it needs no call of its own: "0" lands
    // in `other` and the first field keeps "7.".
    target.setField(&other);
    tap(QStringLiteral("0"));
    EXPECT_EQ(other.text(), QStringLiteral("0"));
    EXPECT_EQ(field->text(), QStringLiteral("7."));
}

TEST(VirtualKeyboardLayout, RowsAsLaidOut)
{
    // Turns a layout into one string per row, cutting the shared object-name prefix from each key,
    // so that order and row breaks can be compared at once.
    auto names = [](VirtualKeyboardType type) {
        QStringList rows;
        for (const auto& row : VirtualKeyboard::layoutOf(type)) {
            QStringList keys;
            for (const auto& k : row)
                keys << VirtualKeyboard::keyName(k).mid(QStringLiteral("VirtualKeyboardKey-").size());
            rows << keys.join(QLatin1Char(' '));
        }
        return rows;
    };
    EXPECT_EQ(names(VirtualKeyboardType::Alphanumeric),
              (QStringList{"1 2 3 4 5 6 7 8 9 0", "q w e r t y u i o p Backspace", "a s d f g h j k l ; ' Return",
                           "Shift z x c v b n m .com . - Shift", "@ Space _"}));
    EXPECT_EQ(names(VirtualKeyboardType::Numeric), (QStringList{"1 2 3", "4 5 6", "7 8 9", ". 0 Backspace"}));
    EXPECT_EQ(names(VirtualKeyboardType::Phone), (QStringList{"1 2 3", "4 5 6", "7 8 9", "- 0 Backspace"}));
    // The middle key of the last row, "@ Space _". It is named Space but carries a single blank as
    // its text, and it counts as an action key.
    const auto space = VirtualKeyboard::layoutOf(VirtualKeyboardType::Alphanumeric)[4][1];
    EXPECT_EQ(space.text, QStringLiteral(" "));
    EXPECT_EQ(space.keyType, VirtualKeyboardKeyType::Action);
}

// The kiosk's place for it: a light grey band at the bottom of the page.
class KeyboardScreen : public Page {
public:
    explicit KeyboardScreen(const PageContext& context) : Page(context)
    {
        setObjectName(QStringLiteral("KeyboardScreen"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        auto* field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("KeyboardScreenField"));
        field->setText(QStringLiteral("ann@example.com"));
        field->setFixedWidth(w(900));
        // Equal stretches above and below centre the field in the room the band leaves.
        column->addStretch(1);
        column->addWidget(field, 0, Qt::AlignHCenter);
        column->addStretch(1);
        auto* band = new QWidget(this);
        band->setObjectName(QStringLiteral("KeyboardBand"));
        band->setFixedHeight(h(400));
        auto* inBand = new QVBoxLayout(band);
        // Built with its field, so no setField is needed; the page owns it.
        m_target = new VirtualKeyboardTarget(field, this);
        inBand->addWidget(new VirtualKeyboard(
            m_target, {VirtualKeyboardType::Alphanumeric, h(330), QColor(0xFF1E88E5), 30}, field, band));
        column->addWidget(band);
        // The selectors match the object names set above, so a renamed widget would lose its
        // background.
        setStyleSheet(
            QStringLiteral("#KeyboardScreen{background:white;} #KeyboardBand{background:#E8E8E8;}"
                           "QLineEdit{font-size:40px;}"));
    }

private:
    VirtualKeyboardTarget* m_target;
};

class VirtualKeyboardScreenTest : public UiTest {};

TEST_F(VirtualKeyboardScreenTest, Screenshot)
{
    std::vector<RouteEntry> routes{
        {QStringLiteral("/"),
         QStringLiteral("KeyboardRoute"),
         [](const RouteInfo&, const PageContext& c) -> Page* { return new KeyboardScreen(c); },
         {},
         true}};
    // `windowSize` is left empty, so the window opens at its design size, and its start opens the
    // "/" route.
    openWindow<RoleWindow>(Role::Kiosk, QSizeF(2048, 1536), routes, overlayUiFeedback);
    ASSERT_TRUE(click(QStringLiteral("VirtualKeyboardKey-Shift")));
    // The key keeps its lower-case name under shift but types a capital K at the end of the preset
    // text.
    ASSERT_TRUE(click(QStringLiteral("VirtualKeyboardKey-k")));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("KeyboardScreenField"))->text(), QStringLiteral("ann@example.comK"));
    screenshot(QStringLiteral("virtual_keyboard"));
}

}  // namespace
