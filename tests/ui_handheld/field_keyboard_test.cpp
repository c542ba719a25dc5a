// The handheld's sign-in fields on the program's own keyboard: a touch-only handheld has no other.

#include <gtest/gtest.h>

#include <QLineEdit>

#include "handheld_fixture.h"

using namespace handheldtest;

namespace {

class HandheldKeyboard : public HandheldTest {};

TEST_F(HandheldKeyboard, TheSignInFieldsAreTypedOnTheOnScreenKeyboard)
{
    openHandheld();
    ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
    // The fixture's terminal already has a store and so opens on the PIN page. The sign-in page is
    // put in its place directly.
    window->router().replaceAll(QStringLiteral("/login"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
    auto* user = waitFor<QLineEdit>(QStringLiteral("LoginUserFieldEdit"));
    auto* password = waitFor<QLineEdit>(QStringLiteral("LoginPasswordFieldEdit"));
    ASSERT_TRUE(user && password);
    QTest::mouseClick(user, Qt::LeftButton, {}, user->rect().center());
    QWidget* strip = waitFor(QStringLiteral("FieldKeyboardStrip"));
    ASSERT_NE(strip, nullptr) << "a tap on the user field brings the keyboard";
    EXPECT_EQ(strip->width(), window->width()) << "across the handheld";
    // The field's position is mapped into the window's coordinates before the two are compared:
    // the keyboard must not cover the field being typed in.
    EXPECT_FALSE(strip->geometry().intersects(QRect(user->mapTo(window.get(), QPoint()), user->size())));
    for (const char* key : {"d", "e", "m", "o"})
        ASSERT_TRUE(click(QStringLiteral("VirtualKeyboardKey-") + QLatin1String(key)));
    EXPECT_EQ(user->text(), QStringLiteral("demo"));
    screenshot(QStringLiteral("handheld_sign_in_keyboard"));
    QTest::mouseClick(password, Qt::LeftButton, {}, password->rect().center());
    // The next keys go to whichever field has the focus. Typing before it has moved would add
    // "907" to the user name.
    ASSERT_TRUE(testutil::waitUntil([&] { return password->hasFocus(); }));
    EXPECT_TRUE(strip->isVisible()) << "the keyboard goes on to the next field";
    for (const char* key : {"9", "0", "7"})
        ASSERT_TRUE(click(QStringLiteral("VirtualKeyboardKey-") + QLatin1String(key)));
    EXPECT_EQ(password->text(), QStringLiteral("907"));
    ASSERT_TRUE(click(QStringLiteral("LoginTitle")));
    EXPECT_FALSE(strip->isVisible()) << "a tap outside the fields closes it";
    // Closing the keyboard must leave both fields' text as typed.
    EXPECT_EQ(user->text(), QStringLiteral("demo"));
    EXPECT_EQ(password->text(), QStringLiteral("907"));
}

}  // namespace
