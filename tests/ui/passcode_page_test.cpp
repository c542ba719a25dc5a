/*
 * Drives the passcode page by its on-screen keys and checks what reaches the callback. open()
 * builds a window with a home route and the passcode route, pushes the latter and keeps the entry
 * field, so it has to run before press() or any look at the entry. Each call of the callback adds
 * the text of that moment to a list, which shows both when the page reports and what. The last
 * test builds its own routes, because its callback changes the entry instead of recording it.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "ui/shared_pages/passcode_page.h"
#include "ui_fixture.h"

namespace {

// A window whose home opens the passcode page as the table-side router does, with a callback
// that records every entry it is handed.
class PasscodePageTest : public UiTest {
protected:
    // No title means the page falls back on its own. The fatal checks here only leave this helper,
    // not the test that called it.
    void open(std::optional<QString> title)
    {
        std::vector<RouteEntry> routes{{QStringLiteral("/"),
                                        QStringLiteral("HomeRoute"),
                                        [](const RouteInfo&, const PageContext& c) -> Page* { return new HomePage(c); },
                                        {},
                                        true},
                                       {QStringLiteral("/password"),
                                        QStringLiteral("PasscodeRoute"),
                                        [this, title](const RouteInfo&, const PageContext& c) {
                                            // Copies the text out at once, so a later key press
                                            // can't alter what was recorded.
                                            return makePasscodePage(
                                                c, title, [this](QLineEdit* entry) { entries << entry->text(); });
                                        },
                                        {}}};
        openWindow<RoleWindow>(Role::TabletOrder, QSizeF(2048, 1536), routes, overlayUiFeedback);
        ASSERT_TRUE(window->router().push(QStringLiteral("/password")));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
        entry = waitFor<QLineEdit>(QStringLiteral("PasscodePageEntry"));
        ASSERT_NE(entry, nullptr);
    }
    void press(const QString& key, int times = 1)
    {
        // Keys are found by object name, the fixed prefix plus the key, such as
        // "PasscodePageButton-7" or "PasscodePageButton-enter".
        for (int i = 0; i < times; ++i) ASSERT_TRUE(click(QStringLiteral("PasscodePageButton-") + key));
    }
    QString title() const { return find<QLabel>(QStringLiteral("LandscapeModeSimpleHeaderTitle"))->text(); }

    // The page under it: any page will do.
    class HomePage : public Page {
    public:
        explicit HomePage(const PageContext& c) : Page(c) { setObjectName(QStringLiteral("HomePage")); }
    };

    // Owned by the page; this is only a pointer to it, set again whenever a window is opened.
    QLineEdit* entry = nullptr;
    QStringList entries;
};

TEST_F(PasscodePageTest, KeysFillAtMostFourDigits)
{
    open(std::nullopt);
    struct Case {
        const char* what;
        QStringList keys;
        QString text;
    };
    // In the last case 1234 is full, backspace leaves 123, 9 fills the fourth place, and 8 is
    // ignored again, giving 1239.
    const QList<Case> cases{
        {"a fifth digit is ignored", {"1", "1", "1", "1", "1"}, "1111"},
        {"backspace on an empty entry changes nothing", {"backspace"}, ""},
        {"backspace removes the last digit", {"7", "0", "backspace", "5"}, "75"},
        {"room again after a backspace", {"1", "2", "3", "4", "backspace", "9", "8"}, "1239"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one open page, so the entry is emptied before each.
        entry->clear();
        for (const auto& k : c.keys) press(k);
        EXPECT_EQ(entry->text(), c.text);
        EXPECT_FALSE(entry->hasSelectedText());
        // The cursor must sit behind the last digit, as after ordinary typing.
        EXPECT_EQ(entry->cursorPosition(), c.text.size());
    }
    EXPECT_TRUE(entries.isEmpty()) << "only enter hands the entry over";
    EXPECT_TRUE(entry->isReadOnly());
    EXPECT_EQ(entry->echoMode(), QLineEdit::Password) << "the digits show as dots";
    EXPECT_EQ(entry->focusPolicy(), Qt::NoFocus) << "no system keyboard";
}

TEST_F(PasscodePageTest, EnterHandsTheEntryOverAndStays)
{
    open(std::nullopt);
    // Enter is pressed on the empty entry first, which accounts for the empty string at the head
    // of the list.
    press(QStringLiteral("enter"));
    press(QStringLiteral("4"));
    press(QStringLiteral("2"));
    press(QStringLiteral("enter"));
    EXPECT_EQ(entries, (QStringList{"", "42"})) << "an empty or short code is sent as well";
    EXPECT_EQ(currentPath(), QStringLiteral("/password")) << "the page never closes itself";
    // Enter leaves the digits in place; emptying them is up to the callback.
    EXPECT_EQ(entry->text(), QStringLiteral("42"));
    EXPECT_EQ(title(), QStringLiteral("Passcode"));
    screenshot(QStringLiteral("passcode_page"));
}

// Leaving by the arrow must not count as an entry, even with a digit already typed.
TEST_F(PasscodePageTest, BackArrowClosesWithoutTheCallback)
{
    open(QStringLiteral("Staff only"));
    EXPECT_EQ(title(), QStringLiteral("Staff only"));
    press(QStringLiteral("1"));
    ASSERT_TRUE(click(QStringLiteral("LandscapeModeSimpleHeaderBack")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/")));
    EXPECT_TRUE(entries.isEmpty());
}

TEST_F(PasscodePageTest, TheCallbackMayClearTheEntry)
{
    // The passcode page is the home route here, so it shows without a push.
    std::vector<RouteEntry> routes{{QStringLiteral("/"),
                                    QStringLiteral("PasscodeRoute"),
                                    [](const RouteInfo&, const PageContext& c) {
                                        return makePasscodePage(c, std::nullopt, [](QLineEdit* e) { e->clear(); });
                                    },
                                    {},
                                    true}};
    openWindow<RoleWindow>(Role::TabletOrder, QSizeF(2048, 1536), routes, overlayUiFeedback);
    entry = waitFor<QLineEdit>(QStringLiteral("PasscodePageEntry"));
    ASSERT_NE(entry, nullptr);
    press(QStringLiteral("3"), 3);
    press(QStringLiteral("enter"));
    EXPECT_EQ(entry->text(), QString());
    press(QStringLiteral("6"));
    // Had the three old digits survived inside the page, the text would now read 3336 instead of
    // 6.
    EXPECT_EQ(entry->text(), QStringLiteral("6"));
}

}  // namespace
