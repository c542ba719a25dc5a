#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "support/test_util.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_text_input.h"
#include "ui/shared_widgets/input/virtual_keyboard.h"

namespace {

// A screen-sized host for the frame, as the kiosk's overlay host gives it.
class KioskTextInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(1080, 1920);
        host.show();
        QApplication::setActiveWindow(&host);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    }

    struct Card : QLabel {
        using QLabel::QLabel;
        QSize sizeHint() const override { return {600, 400}; }
    };

    QWidget host;
};

TEST_F(KioskTextInput, ADialogOfFixedWidthStaysWholeInTheMiddle)
{
    // The card's own hint is narrower than the width it is held to, as with a laid-out card.
    auto* card = new Card(QStringLiteral("card"));
    card->setFixedWidth(900);
    KeyboardShownFlag shown(true);
    auto* frame = new DialogWithKeyboard(card, &shown, nullptr, &host);
    frame->setGeometry(host.rect());
    frame->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(card->geometry().width(), 900);
    EXPECT_EQ(card->geometry().center().x(), host.rect().center().x());
    EXPECT_TRUE(host.rect().contains(card->geometry()));
}

TEST_F(KioskTextInput, TheKeyboardStripFollowsTheFlagAndTypesIntoTheField)
{
    auto* field = new QLineEdit(&host);
    VirtualKeyboardTarget target(field);
    KeyboardShownFlag shown(false);
    auto* card = new Card(QStringLiteral("card"));
    auto* frame = new DialogWithKeyboard(card, &shown, &target, &host);
    frame->setGeometry(host.rect());
    frame->show();
    QCoreApplication::processEvents();

    EXPECT_FALSE(frame->keyboardStrip()->isVisible());
    EXPECT_EQ(card->geometry(), QRect(240, 760, 600, 400));  // the middle of the whole screen

    shown.set(true);
    QCoreApplication::processEvents();
    ASSERT_TRUE(frame->keyboardStrip()->isVisible());
    // The bottom fifth, the keyboard 80 % of it; the dialog in the middle of the rest.
    EXPECT_EQ(frame->keyboardStrip()->geometry(), QRect(0, 1536, 1080, 384));
    EXPECT_EQ(frame->keyboard()->height(), qRound(384 * 0.8));
    EXPECT_EQ(card->geometry().center().y(), QRect(0, 0, 1080, 1536).center().y());

    for (const QString key : {"VirtualKeyboardKey-a", "VirtualKeyboardKey-7", "VirtualKeyboardKey-Space"}) {
        auto* button = frame->findChild<QWidget*>(key);
        ASSERT_NE(button, nullptr) << key.toStdString();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    EXPECT_EQ(field->text(), "a7 ");
    // Typing never turns the keyboard off: the owner does.
    EXPECT_TRUE(shown.isOn());

    shown.set(false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame->keyboardStrip()->isVisible());
    EXPECT_EQ(card->geometry(), QRect(240, 760, 600, 400));
}

TEST_F(KioskTextInput, TheScannerFieldTakesTheFocusAndKeysButNoInputMethod)
{
    KioskTextController text;
    NoKeyboardEditableTextFocusNode focus;
    QStringList changes;
    QObject::connect(&text, &KioskTextController::textChanged, &text, [&](const QString& t) { changes << t; });
    int focusSignals = 0;
    QObject::connect(&focus, &NoKeyboardEditableTextFocusNode::focusChanged, &focus, [&](bool) { ++focusSignals; });

    auto* other = new QLineEdit(&host);
    other->show();
    other->setFocus();
    auto* field = new NoKeyboardEditableText(&text, &focus, &host);
    field->show();
    ASSERT_TRUE(testutil::waitUntil([&] { return focus.hasFocus(); }));
    EXPECT_GE(focusSignals, 1);

    // The platform's input panel opens only for widgets that answer ImEnabled with true.
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(field, &query);
    EXPECT_FALSE(query.value(Qt::ImEnabled).toBool());

    // A scanner types like a keyboard, ending in Return.
    QTest::keyClicks(field, QStringLiteral("PAY-123"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(text.text(), "PAY-123");
    EXPECT_EQ(changes.last(), "PAY-123");

    // The page clears the holder; the field follows, and can ask for the focus again.
    text.clear();
    EXPECT_EQ(field->text(), "");
    other->setFocus();
    ASSERT_TRUE(testutil::waitUntil([&] { return !focus.hasFocus(); }));
    focus.requestFocus();
    EXPECT_TRUE(testutil::waitUntil([&] { return focus.hasFocus(); }));
    QTest::keyClicks(field, QStringLiteral("9"));
    EXPECT_EQ(text.text(), "9");
}

}  // namespace
