/*
 * Shows a line edit under three input-method hints and checks which on-screen keyboard comes up
 * and whether "." and "-" are on it. Each row of the parameterized test builds its own window,
 * installs the keyboard on it, focuses the field and then looks up the visible keys by object
 * name.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

#include "support/test_util.h"
#include "ui/shared_widgets/input/field_keyboard.h"
#include "ui/shared_widgets/input/virtual_keyboard.h"

namespace {

struct FieldRow {
    const char* name;
    Qt::InputMethodHints hints;
    const char* keyboard;  // the object name of the keys that show
    bool point, hyphen;    // whether "." and "-" are among them
};
// GoogleTest picks this up by argument-dependent lookup, so a failing row is printed by its name
// instead of as raw bytes.
void PrintTo(const FieldRow& row, std::ostream* out)
{
    *out << row.name;
}

class FieldKeyboardKeys : public ::testing::TestWithParam<FieldRow> {};

// Each kind of field gets the keys it can take: a telephone number has no decimal point.
TEST_P(FieldKeyboardKeys, AFieldGetsTheKeysItTakes)
{
    QWidget window;
    window.resize(800, 1280);
    auto* column = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    field->setInputMethodHints(GetParam().hints);
    column->addWidget(field);
    column->addStretch(1);
    FieldKeyboard* keyboard = FieldKeyboard::install(&window, FieldKeyboard::Fields::Every);
    window.show();
    // The window is made active first because a widget gets keyboard focus only in the active
    // window.
    QApplication::setActiveWindow(&window);
    field->setFocus();
    ASSERT_TRUE(testutil::waitUntil([&] { return keyboard->strip()->isVisible(); })) << "no keyboard for the field";
    QWidget* shown = nullptr;
    // The strip can hold more than one keyboard, so the visible one is picked; `shown` stays null
    // when none is.
    for (auto* keys : keyboard->strip()->findChildren<VirtualKeyboard*>())
        if (keys->isVisible()) shown = keys;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->objectName(), QString::fromLatin1(GetParam().keyboard));
    // A key that does not exist and one that exists but is hidden both count as absent.
    const auto has = [&](const char* key) {
        auto* button = shown->findChild<QWidget*>(QStringLiteral("VirtualKeyboardKey-") + QLatin1String(key));
        return button && button->isVisible();
    };
    EXPECT_EQ(has("."), GetParam().point);
    EXPECT_EQ(has("-"), GetParam().hyphen);
    EXPECT_TRUE(has("0"));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FieldKeyboardKeys,
    ::testing::Values(FieldRow{"Money", Qt::ImhFormattedNumbersOnly, "FieldKeyboardNumbers", true, false},
                      FieldRow{"Phone", Qt::ImhDialableCharactersOnly, "FieldKeyboardNumbers", false, true},
                      FieldRow{"Name", Qt::ImhNone, "FieldKeyboardLetters", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
